#!/usr/bin/env bash
# Checks our save-file writer and reader against the platform's own binary formatter, run on Mono.
#
#   apt-get install -y mono-mcs mono-runtime     (Debian packages; g++ is needed too)
#   bash tests/interop/run.sh [WORK_DIR]
#
# Not part of CTest. It compiles MarbleElements.cs into an assembly named MarbleElements and
# nrbf_interop.cpp against the save-file sources, has both write the same named states, and checks:
#   1. every file we write is byte for byte the file the formatter writes;
#   2. the formatter reads every file of ours, and we read every file of its, to the same contents;
#   3. reference/ (the formatter's files, which the unit tests compare our writer with) is up to date.
#      UPDATE_REFERENCE=1 bash tests/interop/run.sh refreshes it after a change of the states.
# Exit status 0 when everything matches; the differences are printed otherwise.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="${1:-$(mktemp -d)}"
mkdir -p "$work/mono" "$work/ours" "$work/dumps"

for tool in mcs mono g++ cmp; do
    command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install -y mono-mcs mono-runtime)"; exit 2; }
done

mcs -nologo -out:"$work/MarbleElements.exe" "$here/MarbleElements.cs"
g++ -std=c++20 -O1 -Wall -Wextra -Werror -I"$root" -o "$work/nrbf_interop" "$here/nrbf_interop.cpp" \
    "$root"/savefile/{FirstRunData,NrbfReader,NrbfSchema,NrbfWriter,SaveFileCodec}.cpp

mono "$work/MarbleElements.exe" write "$work/mono"
"$work/nrbf_interop" write "$work/ours"

if [[ "${UPDATE_REFERENCE:-0}" == 1 ]]; then
    rm -rf "$here/reference"
    mkdir -p "$here/reference"
    cp "$work/mono"/*.dat "$here/reference/"
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mono_names="$(cd "$work/mono" && ls)"
our_names="$(cd "$work/ours" && ls)"
[[ "$mono_names" == "$our_names" ]] || fail "the two sides write different states"

checked=0
for file in $mono_names; do
    name="${file%.dat}"
    kind="${name%%_*}"
    if ! cmp -s "$work/mono/$file" "$work/ours/$file"; then
        fail "$file differs from the formatter's bytes:"
        cmp -l "$work/mono/$file" "$work/ours/$file" | head -5 || true
    fi
    cmp -s "$work/mono/$file" "$here/reference/$file" ||
        fail "reference/$file is out of date (rerun with UPDATE_REFERENCE=1)"
    mono "$work/MarbleElements.exe" dump "$kind" "$work/mono/$file" >"$work/dumps/$name.mono-of-mono" || fail "$file: formatter cannot read its own file"
    "$work/nrbf_interop" dump "$kind" "$work/mono/$file" >"$work/dumps/$name.ours-of-mono" || fail "$file: we cannot read the formatter's file"
    mono "$work/MarbleElements.exe" dump "$kind" "$work/ours/$file" >"$work/dumps/$name.mono-of-ours" || fail "$file: formatter cannot read our file"
    "$work/nrbf_interop" dump "$kind" "$work/ours/$file" >"$work/dumps/$name.ours-of-ours" || fail "$file: we cannot read our file"
    for other in ours-of-mono mono-of-ours ours-of-ours; do
        diff -u "$work/dumps/$name.mono-of-mono" "$work/dumps/$name.$other" >/dev/null ||
            fail "$file: contents read as $other differ from the formatter's own reading"
    done
    checked=$((checked + 1))
done

echo "$checked states checked, $failures failures (files in $work)"
[[ $failures -eq 0 ]]
