#!/usr/bin/env bash
# Share codes end to end: marble-levels code and decode give back the level's board (and an old code
# of the placed form the file itself), --puzzle CODE shows
# the same board as --level on the game screen with the code in the dump, and a bad code starts the
# game as usual with its reason on the home menu.
# Usage: puzzle_code.sh BUILD_DIR SOURCE_DIR (as CTest calls it).
set -euo pipefail

BUILD=${1:?build directory}
SOURCE=${2:?source directory}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy
LEVELS="$SOURCE/assets/Levels"

code=$("$BUILD/marble-levels" --levels "$LEVELS" code Water/5)
# The board comes back with the solver's placement: the same code, and a stored solution that plays.
"$BUILD/marble-levels" decode "$code" "$WORK/decoded.json"
[ "$("$BUILD/marble-levels" code "$WORK/decoded.json")" = "$code" ]
"$BUILD/marble-levels" check "$WORK/decoded.json" >/dev/null
# A code of the placed form, as shared before, gives back the file itself.
"$BUILD/marble-levels" decode 12JW8K2CBD4JF21WDFS40HX "$WORK/placed.json"
cmp "$WORK/placed.json" "$LEVELS/Water/5.json"

printf 'seed 1\nwait 30\ndump %s\n' "$WORK/level.json" >"$WORK/level.replay"
printf 'seed 1\nwait 30\ndump %s\n' "$WORK/code.json" >"$WORK/code.replay"
printf 'seed 1\nwait 200\ndump %s\n' "$WORK/bad.json" >"$WORK/bad.replay"
"$BUILD/marble-elements" --headless --data-dir "$WORK/a" --level Water/5 --replay "$WORK/level.replay" 2>/dev/null
"$BUILD/marble-elements" --headless --data-dir "$WORK/b" --puzzle "$code" --replay "$WORK/code.replay" 2>/dev/null
"$BUILD/marble-elements" --headless --data-dir "$WORK/c" --puzzle "${code%?}$([ "${code: -1}" = 0 ] && echo 1 || echo 0)" --replay "$WORK/bad.replay" \
    2>"$WORK/bad.err"

python3 - "$WORK" "$code" <<'PY'
import json, sys
work, code = sys.argv[1], sys.argv[2]
level, shared, bad = (json.load(open(f"{work}/{n}.json")) for n in ("level", "code", "bad"))
assert shared["board"] == level["board"], "the code's board differs from the level's"
assert {k: shared["puzzle"][k] for k in ("kind", "code", "seed")} == {"kind": "code", "code": code, "seed": None}, shared["puzzle"]
# The code leaves the marbles' places out: the game holds the solution the reader's solver found, the
# one marble-levels decode writes.
decoded = json.load(open(f"{work}/decoded.json"))["areaValue"]["rows"]
marbles = sorted((v % 10, v // 10, x, 9 - r) for r, row in enumerate(decoded) for x, v in enumerate(row["row"]) if v >= 400)
assert shared["puzzle"]["solution"] == [[c, x, y] for _, c, x, y in marbles], (shared["puzzle"]["solution"], marbles)
assert level["puzzle"]["kind"] == "level" and level["puzzle"]["code"] == code, level["puzzle"]
assert bad["puzzle"] is None, bad["puzzle"]
notices = [l["text"] for l in bad["labels"] if l["name"] == "Level Refused Notice Text"]
assert notices and "check character" in notices[0], notices
PY
grep -q "Puzzle code refused: Bad code: its check character" "$WORK/bad.err"
echo "ok: $code"
