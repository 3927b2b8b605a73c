#!/usr/bin/env bash
# The folders' include graph, built from the sources' `#include "folder/..."` lines: it has no cycle, and
# every include points into the includer's own layer or one below it. The layers and their folders are
# read from the top CMakeLists.txt (its marble_layer lines, bottom to top), so the test and the build
# cannot disagree; app/ stands above them all, and so does every tools/<name>/ except the rules-only
# tools (RULES_ONLY_TOOLS), which stand on game_rules. Prints the graph, one folder a line.
# Usage: layers.sh BUILD_DIR SOURCE_DIR (as CTest calls it).
set -u

SRC=${2:?source directory}
cd "$SRC" || exit 2

failures=0
fail() {
    echo "FAIL: $1" >&2
    failures=$((failures + 1))
}

declare -A rank layerOf
n=0
while read -r target folders; do
    for f in $folders; do
        rank[$f]=$n
        layerOf[$f]=$target
    done
    n=$((n + 1))
done < <(sed -nE 's/^marble_layer\(([^)]*)\).*/\1/p' CMakeLists.txt)
[ "$n" -ge 4 ] || fail "found $n layers in CMakeLists.txt"
rulesRank=${rank[rules]:-0}
rank[app]=$n
layerOf[app]=app
rulesOnly=$(sed -nE 's/^set\(RULES_ONLY_TOOLS ([^)]*)\).*/\1/p' CMakeLists.txt)
for tool in tools/*/; do
    tool=${tool%/}
    rank[$tool]=$n
    layerOf[$tool]=tools
    for r in $rulesOnly; do
        [ "$tool" = "tools/$r" ] && rank[$tool]=$rulesRank && layerOf[$tool]=${layerOf[rules]}
    done
done

# Every folder that holds sources belongs to a layer.
for dir in */; do
    dir=${dir%/}
    case $dir in build | tests | bench | fuzz | tools | docs | assets | scripts) continue ;; esac
    if [ -z "${rank[$dir]+x}" ] && [ -n "$(find "$dir" -name '*.cpp' -o -name '*.h' | head -1)" ]; then
        fail "$dir/ holds sources but belongs to no layer in CMakeLists.txt"
    fi
done

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
for from in "${!rank[@]}"; do
    [ -d "$from" ] || continue
    while IFS=: read -r file include; do
        to=${include%%/*}
        [ "$to" = "tools" ] && to=$(echo "$include" | cut -d/ -f1-2)
        [ "$to" = "$from" ] && continue
        if [ -z "${rank[$to]+x}" ]; then
            case $to in tests) fail "$file includes $include" ;; esac
            continue
        fi
        echo "$from $to" >>"$edges"
        if [ "${rank[$to]}" -gt "${rank[$from]}" ]; then
            fail "$file (${layerOf[$from]}) includes $include (${layerOf[$to]}): an include that points up"
        fi
    done < <(grep -rHoE '^#include "[^"]+/[^"]+"' --include='*.cpp' --include='*.h' "$from" |
        sed -E 's/:#include "/:/; s/"$//')
done

sort -u "$edges" -o "$edges"
awk '{ to[$1] = to[$1] " " $2 } END { for (f in to) print f " ->" to[f] }' "$edges" | sort
# tsort names the folders of each cycle it meets, one a line after its "input contains a loop".
loop=$(tsort "$edges" 2>&1 >/dev/null | grep -v 'input contains a loop' | sed 's/^tsort: //' | sort -u)
[ -z "$loop" ] || fail "these folders include each other in a cycle: $(echo $loop)"

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "ok: the folder include graph is acyclic and points down"
