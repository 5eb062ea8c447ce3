#!/bin/bash
# The layers of src/: a file may include the headers of its own folder and of the folders below
# it, never of a folder above (so no two folders can include each other). Reads every
# `#include "folder/..."` line of the .cpp and .h files under SRC (default: this tree's src/) and
# prints each one that breaks the order; exit 1 when there is any, 2 on bad usage.
#   tools/check_layers.sh [SRC]
set -u

# Top to bottom. A subfolder (platform/posix/) belongs to the layer of its top folder.
LAYERS=(app history series run documents exam bank console state text platform codec)

src=${1:-$(dirname "$0")/../src}
[ -d "$src" ] || { echo "usage: tools/check_layers.sh [SRC]" >&2; exit 2; }

rank() {
    local i
    for i in "${!LAYERS[@]}"; do
        [ "${LAYERS[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}

faults=0
while IFS= read -r file; do
    relative=${file#"$src"/}
    own=${relative%%/*}
    own_rank=$(rank "$own")
    if [ "$own_rank" -lt 0 ]; then
        echo "$relative: the folder $own/ has no place in the layers"
        faults=$((faults + 1))
        continue
    fi
    while IFS=: read -r line target; do
        folder=${target%%/*}
        [ "$folder" = "$own" ] && continue
        target_rank=$(rank "$folder")
        if [ "$folder" = "$target" ] || [ "$target_rank" -lt 0 ]; then
            echo "$relative:$line: includes $target, which names no folder of the layers"
            faults=$((faults + 1))
        elif [ "$target_rank" -lt "$own_rank" ]; then
            echo "$relative:$line: $own/ includes $target from $folder/, a layer above it"
            faults=$((faults + 1))
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if [ "$faults" -gt 0 ]; then
    echo "layers, top to bottom: ${LAYERS[*]}"
    exit 1
fi
