#!/usr/bin/env bash
# The game's start-up pays for every shared library it loads: sound goes through its own mixer and PNG
# files through libpng, so neither SDL2_mixer nor SDL2_image (and their codec chains) may come back
# into its link set (ldd).
# Usage: game_link.sh BUILD_DIR SOURCE_DIR (as CTest calls it).
set -u

BUILD=${1:?build directory}
if ! libs=$(ldd "$BUILD/marble-elements" 2>&1); then
    echo "FAIL: ldd marble-elements: $libs" >&2
    exit 1
fi
if heavy=$(echo "$libs" | grep -E 'libSDL2_(mixer|image)'); then
    echo "FAIL: marble-elements loads $(echo "$heavy" | awk '{print $1}' | tr '\n' ' ')" >&2
    exit 1
fi
echo "ok: marble-elements loads $(echo "$libs" | wc -l) libraries, neither SDL2_mixer nor SDL2_image"
