#!/usr/bin/env bash
# The programs that work on level files alone link the rules layer alone: level-gen and marble-levels
# load no SDL library (ldd), and a marble-levels check of the packaged levels runs as such a program.
# Usage: rules_link.sh BUILD_DIR SOURCE_DIR (as CTest calls it).
set -u

BUILD=${1:?build directory}
SRC=${2:?source directory}
failures=0
fail() {
    echo "FAIL: $1" >&2
    failures=$((failures + 1))
}

for tool in level-gen marble-levels; do
    if ! libs=$(ldd "$BUILD/$tool" 2>&1); then
        fail "ldd $tool: $libs"
        continue
    fi
    if sdl=$(echo "$libs" | grep -i 'libSDL'); then
        fail "$tool loads SDL: $(echo "$sdl" | awk '{print $1}' | tr '\n' ' ')"
    else
        echo "ok: $tool loads no SDL library"
    fi
done

if out=$(env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER LD_DEBUG=libs "$BUILD/marble-levels" check \
    --levels "$SRC/assets/Levels" 2>&1 >/dev/null); then
    if echo "$out" | grep -qi 'libSDL'; then
        fail "marble-levels check loaded SDL"
    else
        echo "ok: marble-levels check runs without SDL"
    fi
else
    fail "marble-levels check failed: $(echo "$out" | tail -3)"
fi

[ "$failures" -eq 0 ] || exit 1
