#!/usr/bin/env bash
# Plays Earth level 0 from launch through the menus by pointer events alone and checks the result:
# the tutorial's OK button was up when pressed, level 0 is COMPLETED and level 1 CURRENT.
# $1: build dir, $2: source dir.
set -euo pipefail
build="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/marble-elements" --headless --data-dir "$work/data" --replay "$src/tests/e2e/earth0_through_menus.replay"
python3 - <<'PY'
import json, sys
tutorial = json.load(open("earth0_tutorial.json"))
done = json.load(open("earth0_done.json"))
faults = []
if not tutorial.get("tutorial", {}).get("okShown"):
    faults.append("the tutorial's OK button was not shown when pressed: %s" % tutorial.get("tutorial"))
if done.get("scene") != 7:
    faults.append("expected the game screen (7), got scene %s" % done.get("scene"))
earth = done.get("progress", {}).get("LevelStatusesEarth", [])
if earth[:2] != [2, 1]:
    faults.append("expected Earth levels 0, 1 COMPLETED (2), CURRENT (1), got %s" % earth[:2])
if done.get("popup", {}).get("open") != "complete":
    faults.append("expected the complete popup, got %s" % done.get("popup"))
for f in faults:
    print("FAIL:", f)
sys.exit(1 if faults else 0)
PY
echo "menus replay: Earth 0 solved through the menus"
