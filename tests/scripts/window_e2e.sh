#!/usr/bin/env bash
# The real game in a real X window (Xvfb), driven by real pointer events from xdotool: splash, home,
# element selection, the Earth menu, Earth 0 with its first-run tutorial, one marble dragged onto the
# ring and launched. Positions come from the game's own state dump, asked for with SIGUSR1
# (MARBLE_DUMP_ON_SIGNAL); the screen is saved with SIGUSR2 (MARBLE_SCREENSHOT_ON_SIGNAL). Afterwards
# the saved progress is read back by a fresh headless run, and the screenshot is checked.
# $1: build dir, $2: source dir. KEEP_SHOTS=DIR keeps the screenshot.
set -euo pipefail
# The X libraries and their D-Bus helper keep allocations to the end of the process; under the
# sanitizer build they are not ours to report (leaks are checked by the soak and unit tests).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  "$src/scripts/install-deps"
fi
work="$(mktemp -d)"
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "FAIL: no free X display"; exit 1; }
Xvfb "$display" -screen 0 540x960x24 -nolisten tcp >xvfb.log 2>&1 &
xvfb=$!
export DISPLAY="$display"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export MARBLE_DUMP_ON_SIGNAL="$work/state.json" MARBLE_SCREENSHOT_ON_SIGNAL="$work/screen.png"
"$build/marble-elements" --data-dir "$work/data" --seed 7 --size 540x960 >game.log 2>&1 &
game=$!

fail() {
  echo "FAIL: $*"
  tail -20 game.log || true
  exit 1
}
# Fresh state dump into state.json.
dump() {
  rm -f state.json
  kill -USR1 "$game" 2>/dev/null || fail "the game is gone"
  for _ in $(seq 100); do [ -s state.json ] && return 0; sleep 0.05; done
  fail "no state dump"
}
# Python over the current dump: query 'EXPR' prints eval(EXPR) with d = the dump.
query() { python3 -c "import json,sys; d=json.load(open('state.json')); print($1)"; }
# Waits (up to $2 s, default 20) until the dump satisfies the Python condition $1.
wait_for() {
  local tries=$(( ${2:-20} * 5 ))
  for _ in $(seq "$tries"); do
    dump
    [ "$(query "bool($1)")" = True ] && return 0
    sleep 0.2
  done
  fail "timed out waiting for: $1 (scene $(query "d['scene']"), queue $(query "d.get('queue')"), hud $(query "d.get('hud')"))"
}
# Screen centre of the active button named $1.
centre() { query "' '.join(str(int(r[0]+r[2]/2)) + ' ' + str(int(r[1]+r[3]/2)) for r in [next(u['rect'] for u in d['ui'] if u['name']=='$1')])"; }
has_button() { echo "any(u['name']=='$1' and u['interactable'] for u in d['ui'])"; }
# Screen pixel of world point ($1, $2) by the camera in the dump.
world() { query "' '.join(str(int(v)) for v in (d['camera']['origin'][0]+$1*d['camera']['unit'][0], d['camera']['origin'][1]+$2*d['camera']['unit'][1]))"; }
tap() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.05
  xdotool mousedown 1
  sleep 0.08
  xdotool mouseup 1
}
press_button() {
  wait_for "$(has_button "$1")"
  # shellcheck disable=SC2046
  tap $(centre "$1")
}

window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -1) || true
[ -n "$window" ] || fail "no game window"

wait_for "d['scene'] == 0"
# No renderer asked for: on Xvfb's OpenGL (Mesa on the CPU, or none) the window gets the software one.
[ "$(query "d['video']['driver'] + ' ' + d['video']['renderer']")" = "x11 software" ] ||
  fail "video $(query "d['video']"): expected the software renderer on x11"
sleep 0.5
tap 270 480  # a tap ends the splash
wait_for "d['scene'] == 1"
press_button PanelMenuHome.MenuSelectElementShow
wait_for "d['scene'] == 2"
press_button "PanelMenuSelectElement.SelectElement 0"
wait_for "d['scene'] == 3"
press_button "ButtonLevel.PlayLevel 0"
wait_for "d['scene'] == 7"
# The tutorial demonstrates the move once before its OK button shows.
wait_for "d.get('tutorial', {}).get('okShown')" 30
press_button TutorialControl.TutorialEnd
wait_for "not d.get('tutorial', {}).get('running') and not (d.get('board') or {}).get('inputDisabled', True)"

# The blue marble from row slot 0 to the edge cell (0, 5), in small steps like a hand.
read -r x0 y0 < <(world -1.68 1.02)
read -r x1 y1 < <(world -2.156 -2.007)
# First a marble picked up and the window hidden under the hand: the button comes up while the window
# is away, so its release never reaches the game. The drag is called off, and the next drag must work.
xdotool mousemove --window "$window" "$x0" "$y0"
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mousemove --window "$window" $(( x0 + 20 )) $(( y0 + 40 ))
sleep 0.2
xdotool windowunmap --sync "$window"
sleep 0.2
xdotool mouseup 1
sleep 0.2
xdotool windowmap --sync "$window"
sleep 0.5
# Each step is given a few frames, so press, moves and release land in frames of their own.
xdotool mousemove --window "$window" "$x0" "$y0"
sleep 0.2
xdotool mousedown 1
sleep 0.2
for i in $(seq 1 20); do
  xdotool mousemove --window "$window" $(( x0 + (x1 - x0) * i / 20 )) $(( y0 + (y1 - y0) * i / 20 ))
  sleep 0.05
done
sleep 0.2
xdotool mouseup 1
wait_for "d.get('playEnabled')"
press_button PanelHUD.Play
wait_for "d.get('popup', {}).get('open') == 'complete'" 30
sleep 1

rm -f screen.png
kill -USR2 "$game"
for _ in $(seq 100); do [ -s screen.png ] && break; sleep 0.05; done
[ -s screen.png ] || fail "no screenshot"
[ -n "${KEEP_SHOTS:-}" ] && cp screen.png "$KEEP_SHOTS/window_e2e.png"

# Closing the window ends the game normally.
xdotool windowclose "$window" 2>/dev/null || kill "$game"
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.05; done
wait "$game" 2>/dev/null || true
game=""

# The saved progress, read by the game itself in a fresh headless run.
printf 'seed 1\nwait 5\ndump %s\n' "$work/saved.json" >read.replay
SDL_VIDEODRIVER=dummy "$build/marble-elements" --headless --data-dir "$work/data" --level Earth/1 \
  --replay read.replay >read.log 2>&1 || { cat read.log; fail "reading the saved progress failed"; }
[ -f data/plyr.dat ] || fail "no plyr.dat was written"
python3 - "$work/saved.json" "$work/screen.png" <<'PY'
import json, struct, sys, zlib
faults = []
saved = json.load(open(sys.argv[1]))
earth = saved.get("progress", {}).get("LevelStatusesEarth", [])
if earth[:2] != [2, 1]:
    faults.append("saved Earth levels 0, 1 should be COMPLETED (2), CURRENT (1), got %s" % earth[:2])
# The screenshot: a 540x960 PNG of a real picture, not one flat colour.
png = open(sys.argv[2], "rb").read()
if png[:8] != b"\x89PNG\r\n\x1a\n":
    faults.append("the screenshot is not a PNG")
else:
    w, h, depth, ctype = struct.unpack(">IIBB", png[16:26])
    if (w, h) != (540, 960):
        faults.append("screenshot is %dx%d, expected 540x960" % (w, h))
    data, at = b"", 8
    while at < len(png):
        n, kind = struct.unpack(">I4s", png[at:at + 8])
        if kind == b"IDAT":
            data += png[at + 8:at + 8 + n]
        at += 12 + n
    raw = zlib.decompress(data)
    stride = 1 + w * (4 if ctype == 6 else 3)
    rows = [raw[y * stride + 1:(y + 1) * stride] for y in range(0, h, 97)]
    if len({bytes(r[i:i + 3]) for r in rows for i in range(0, len(r), 4 * 37)}) < 8:
        faults.append("the screenshot is nearly one colour")
for f in faults:
    print("FAIL:", f)
sys.exit(1 if faults else 0)
PY
echo "window e2e: Earth 0 solved in a real window; progress saved; screenshot taken"
