#!/usr/bin/env bash
# Two copies of the game on one data directory: while the first plays (it solves Earth 0 through the
# menus), a second one started on the same directory says so in one line on stderr, exits with status 1
# and writes nothing; the first's progress is all there afterwards, and once the first is gone (killed,
# here) a new copy starts on the directory and reads that progress.
# $1: build dir, $2: source dir.
set -u
build="$1"
src="$2"
app="$build/marble-elements"
work="$(mktemp -d)"
first=""
trap '[ -n "$first" ] && kill -9 "$first" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
cd "$work"

failures=0
fail() {
    echo "FAIL: $1" >&2
    failures=$((failures + 1))
}

# Every file of the directory with its size, time and checksum.
snapshot() { (cd "$1" && find . -type f -printf '%p %s %T@ ' -exec md5sum {} \; | sort); }

# The first copy: Earth 0 solved through the menus, then it stays running.
{ cat "$src/tests/e2e/earth0_through_menus.replay"; echo "wait 100000000"; } >first.replay
"$app" --headless --data-dir "$work/data" --replay first.replay >first.out 2>first.err &
first=$!
for _ in $(seq 600); do
    [ -s earth0_done.json ] && break
    kill -0 "$first" 2>/dev/null || break
    sleep 0.1
done
[ -s earth0_done.json ] || { fail "the first copy did not solve Earth 0: $(cat first.err)"; exit 1; }
before="$(snapshot "$work/data")"

# Were it let in, this copy would write the settings file with the sound switched off.
printf 'seed 1\nwait 30\npress 270 480\nrelease 270 480\nwait 90\nclick PanelMenuHome.SoundOnOff\nwait 5\n' \
    >second.replay
"$app" --headless --data-dir "$work/data" --replay second.replay >second.out 2>second.err
status=$?
after="$(snapshot "$work/data")"
if [ "$status" -eq 1 ] && [ ! -s second.out ] && [ "$(wc -l <second.err)" -eq 1 ] &&
    grep -qF "the game is already running with the data directory $work/data" second.err; then
    echo "ok: the second copy is refused: $(cat second.err)"
else
    fail "the second copy: want status 1 and one line on stderr, got status $status, stderr:
$(cat second.err)"
fi
[ "$before" == "$after" ] && echo "ok: the second copy wrote nothing" ||
    fail "the second copy changed the data directory:
$(diff <(echo "$before") <(echo "$after"))"
kill -0 "$first" 2>/dev/null && echo "ok: the first copy plays on" || fail "the first copy stopped"

kill -9 "$first"
wait "$first" 2>/dev/null
first=""
printf 'seed 1\nwait 5\ndump third.json\n' >third.replay
"$app" --headless --data-dir "$work/data" --replay third.replay >third.out 2>third.err
status=$?
earth="$(python3 -c 'import json; print(json.load(open("third.json"))["progress"]["LevelStatusesEarth"][:2])' 2>&1)"
if [ "$status" -eq 0 ] && [ "$earth" == "[2, 1]" ]; then
    echo "ok: after the first copy, a new one starts and reads its progress"
else
    fail "the copy after the first: status $status, Earth levels $earth, stderr:
$(cat third.err)"
fi
exit $((failures > 0))
