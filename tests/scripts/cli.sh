#!/usr/bin/env bash
# The marble-elements command line end to end: the options, replays of the demo scene on the headless
# and the window backend (offscreen) with a screenshot and a dump each, a recording replayed, and
# replays that must fail with the number of the bad line.
# Usage: cli.sh BUILD_DIR SOURCE_DIR (as CTest calls it). The screenshots stay in BUILD_DIR/test-output.
set -u

BUILD=${1:?build directory}
APP="$BUILD/marble-elements"
OUT="$BUILD/test-output"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"
export SDL_AUDIODRIVER=dummy

failures=0
pass() { echo "ok: $1"; }
fail() {
    echo "FAIL: $1" >&2
    failures=$((failures + 1))
}

# run NAME ARGS...: runs the program, keeping its exit code, stdout and stderr under $WORK/NAME.*
run() {
    local name=$1
    shift
    "$APP" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err"
    echo $? >"$WORK/$name.rc"
}
rc() { cat "$WORK/$1.rc"; }
lines() { wc -l <"$WORK/$1.$2" | tr -d ' '; }

# expect_error NAME FRAGMENT ARGS...: a non-zero exit, nothing on stdout, one line on stderr naming FRAGMENT.
expect_error() {
    local name=$1 fragment=$2
    shift 2
    run "$name" "$@"
    if [ "$(rc "$name")" -ne 0 ] && [ "$(lines "$name" out)" -eq 0 ] && [ "$(lines "$name" err)" -eq 1 ] &&
        grep -qF -- "$fragment" "$WORK/$name.err"; then
        pass "$name: exit $(rc "$name"): $(cat "$WORK/$name.err")"
    else
        fail "$name: want a non-zero exit and one line with '$fragment', got exit $(rc "$name"), stdout:
$(cat "$WORK/$name.out")
stderr:
$(cat "$WORK/$name.err")"
    fi
}

# check_png FILE WIDTH HEIGHT
check_png() {
    python3 - "$1" "$2" "$3" <<'EOF'
import struct, sys
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
size = struct.unpack(">II", data[16:24])
assert size == (w, h), f"size {size}, want {(w, h)}"
EOF
}

# check_dump FILE FRAME BUTTON_RECT: scene 100 (the demo), the frame count and the demo button's rect.
check_dump() {
    python3 - "$1" "$2" "$3" <<'EOF'
import json, sys
dump = json.load(open(sys.argv[1]))
frame, rect = int(sys.argv[2]), json.loads(sys.argv[3])
assert dump["scene"] == 100, f"scene {dump['scene']}"
assert dump["frame"] == frame, f"frame {dump['frame']}, want {frame}"
ui = dump["ui"]
assert isinstance(ui, list) and len(ui) == 1, f"ui {ui}"
button = ui[0]
assert button["name"] == "Demo.Jump", button
assert button["interactable"] is True, button
assert len(button["rect"]) == 4 and all(isinstance(v, (int, float)) for v in button["rect"]), button
assert button["rect"] == rect, f"rect {button['rect']}, want {rect}"
EOF
}

# --- options ---------------------------------------------------------------------------------------
run help --help
missing=""
for option in --help --version --data-dir --size --seed --headless --replay --record --frames --level \
    --ads=local --demo; do
    grep -qF -- "$option" "$WORK/help.out" || missing="$missing $option"
done
if [ "$(rc help)" -eq 0 ] && [ -z "$missing" ] && [ "$(lines help err)" -eq 0 ]; then
    pass "--help lists every option"
else
    fail "--help: exit $(rc help), missing:$missing"
fi

run version --version
if [ "$(rc version)" -eq 0 ] && grep -qE '^marble-elements [0-9]+\.[0-9]+\.[0-9]+$' "$WORK/version.out" &&
    [ "$(lines version out)" -eq 1 ]; then
    pass "--version: $(cat "$WORK/version.out")"
else
    fail "--version: exit $(rc version), '$(cat "$WORK/version.out")'"
fi

expect_error bad-option "--bogus" --bogus
expect_error bad-size-number "--size" --size 12
expect_error bad-size-height "--size" --size 540x
expect_error bad-size-small "--size" --size 10x10
expect_error bad-seed "--seed" --seed -3
expect_error missing-value "--data-dir" --headless --data-dir
expect_error bad-renderer "--renderer" --renderer opengl

# --- the demo scene replayed headless ----------------------------------------------------------------
# 5 + 2 (press, release) + 3 + 2 + 20 frames; screenshot and dump see the state after the last one.
demo_script() {
    cat <<EOF
seed 7
# the demo button, twice
wait 5
click Demo.Jump
wait 3
click Demo.Jump
wait 20
screenshot $1
dump $2
EOF
}
DEMO_FRAMES=32
DEMO_RECT='[165.0, 815.0, 210.0, 65.0]'

demo_script "$OUT/demo-headless.png" "$WORK/headless.json" >"$WORK/demo-headless.txt"
run headless --headless --demo --data-dir "$WORK/data" --replay "$WORK/demo-headless.txt"
if [ "$(rc headless)" -eq 0 ] && check_png "$OUT/demo-headless.png" 540 960 &&
    check_dump "$WORK/headless.json" $DEMO_FRAMES "$DEMO_RECT"; then
    pass "headless demo replay: screenshot $OUT/demo-headless.png and dump"
else
    fail "headless demo replay: exit $(rc headless): $(cat "$WORK/headless.err")"
fi
if [ -d "$WORK/data" ]; then pass "--data-dir is created"; else fail "--data-dir $WORK/data was not created"; fi

# --size sets the headless screen; the canvas keeps the button at the same place relative to it.
demo_script "$WORK/small.png" "$WORK/small.json" >"$WORK/demo-small.txt"
run small --headless --demo --size 270x480 --data-dir "$WORK/data" --replay "$WORK/demo-small.txt"
if [ "$(rc small)" -eq 0 ] && check_png "$WORK/small.png" 270 480 &&
    check_dump "$WORK/small.json" $DEMO_FRAMES '[82.5, 407.5, 105.0, 32.5]'; then
    pass "--size 270x480"
else
    fail "--size 270x480: exit $(rc small): $(cat "$WORK/small.err")"
fi

# --- the same replay on the window backend, offscreen ------------------------------------------------
# Under the sanitizers, the video driver's libraries are unloaded at SDL_Quit with memory only they
# pointed to, which the leak checker then reports as ours; it stays on for every other run.
demo_script "$OUT/demo-sdl.png" "$WORK/sdl.json" >"$WORK/demo-sdl.txt"
SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    run sdl --demo --data-dir "$WORK/data" --replay "$WORK/demo-sdl.txt"
if [ "$(rc sdl)" -eq 0 ] && check_png "$OUT/demo-sdl.png" 540 960 &&
    check_dump "$WORK/sdl.json" $DEMO_FRAMES "$DEMO_RECT"; then
    pass "window backend (offscreen) demo replay: screenshot $OUT/demo-sdl.png and dump"
else
    fail "window backend demo replay: exit $(rc sdl): $(cat "$WORK/sdl.err")"
fi

# --- --seed and --record, then the recording replayed -------------------------------------------------
run record --headless --demo --seed 42 --data-dir "$WORK/data" --record "$WORK/recorded.txt" --frames 30
if [ "$(rc record)" -eq 0 ] && [ "$(head -n 1 "$WORK/recorded.txt")" = "seed 42" ] &&
    [ "$(tail -n 1 "$WORK/recorded.txt")" = "wait 30" ]; then
    pass "--seed 42 --record writes the seed and the frames played"
else
    fail "--record: exit $(rc record), file:
$(cat "$WORK/recorded.txt" 2>/dev/null)"
fi
{
    cat "$WORK/recorded.txt"
    echo "dump $WORK/recorded.json"
} >"$WORK/replay-recorded.txt"
run replay-recorded --headless --demo --data-dir "$WORK/data" --replay "$WORK/replay-recorded.txt"
if [ "$(rc replay-recorded)" -eq 0 ] && check_dump "$WORK/recorded.json" 30 "$DEMO_RECT"; then
    pass "the recording replays to the same frame"
else
    fail "replaying the recording: exit $(rc replay-recorded): $(cat "$WORK/replay-recorded.err")"
fi

# --- replays that fail ---------------------------------------------------------------------------------
printf 'wait 2\n\nfly 1 2\nwait 5\n' >"$WORK/bad-parse.txt"
expect_error bad-replay-line "line 3" --headless --demo --data-dir "$WORK/data" --replay "$WORK/bad-parse.txt"
printf 'wait 2\nclick Nowhere\nwait 500\n' >"$WORK/bad-button.txt"
expect_error bad-replay-button "line 2" --headless --demo --data-dir "$WORK/data" --replay "$WORK/bad-button.txt"
expect_error missing-replay "$WORK/none.txt" --headless --demo --replay "$WORK/none.txt"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all command-line checks passed"
