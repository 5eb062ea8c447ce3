#!/bin/bash
# The layer check on small trees: each case plants one include line in a file and expects the
# check to pass or to name that line. Then the real src/ passes.
#   tests/layers/test_check_layers.sh CHECK SRC
set -u
check=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
# file | include line | expected: ok, or the text the check prints for it
while IFS='|' read -r file include expected; do
    rm -rf "$work/src"
    mkdir -p "$work/src/$(dirname "$file")"
    printf '// a file\n\n%s\n' "$include" >"$work/src/$file"
    output=$("$check" "$work/src" 2>&1)
    status=$?
    if [ "$expected" = ok ]; then
        [ $status -eq 0 ] || { echo "FAIL $file <$include>: expected to pass, got $status: $output"; failed=1; }
    else
        [ $status -eq 1 ] && grep -qF "$file:3: $expected" <<<"$output" ||
            { echo "FAIL $file <$include>: expected '$file:3: $expected', got $status: $output"; failed=1; }
    fi
done <<'CASES'
run/run_loop.cpp|#include "run/scoring.h"|ok
run/run_loop.cpp|#include "exam/exam_set.h"|ok
run/run_loop.cpp|#include <cstdio>|ok
platform/posix/files.cpp|#include "codec/cp437.h"|ok
platform/posix/files.cpp|#include "platform/files.h"|ok
codec/cp437.h|#include "platform/console.h"|codec/ includes platform/console.h from platform/, a layer above it
bank/data_file.cpp|#include "run/run_loop.h"|bank/ includes run/run_loop.h from run/, a layer above it
documents/answers_file.cpp|  #  include "series/output_channel.h"|documents/ includes series/output_channel.h from series/
text/text_pair.h|#include "state/program_state.h"|text/ includes state/program_state.h from state/
run/run_loop.cpp|#include "paper/series_driver.h"|includes paper/series_driver.h, which names no folder
run/run_loop.cpp|#include "run_loop.h"|includes run_loop.h, which names no folder
CASES

# A folder outside the order is named as such.
rm -rf "$work/src" && mkdir -p "$work/src/paper" && printf '// a file\n' >"$work/src/paper/x.cpp"
"$check" "$work/src" | grep -qF "paper/x.cpp: the folder paper/ has no place in the layers" ||
    { echo "FAIL: a folder outside the layers passed"; failed=1; }

"$check" "$src" || { echo "FAIL: src/ breaks the layers"; failed=1; }
exit $failed
