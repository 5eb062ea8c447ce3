#!/bin/sh
# Builds the libFuzzer targets of tests/fuzz with clang++ into build/fuzz and runs each for
# SECONDS (default 20): tools/fuzz.sh [SECONDS]. Inputs that add coverage are kept in
# build/fuzz/corpus-NAME, next to the seeds of tests/fuzz/corpus/NAME; a crashing, hanging or
# leaking input is saved in build/fuzz/findings-NAME/ and the script exits 1. Without clang++
# or its fuzzer runtime it says so and exits 0.
set -eu

seconds=${1:-20}
case $seconds in
  ''|*[!0-9]*) echo "usage: tools/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found; fuzz targets skipped (apt-get install clang libclang-rt-14-dev)"
  exit 0
fi
runtime="$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a"
if [ ! -f "$runtime" ]; then
  echo "fuzz: $runtime missing; fuzz targets skipped (apt-get install libclang-rt-14-dev)"
  exit 0
fi

mkdir -p "$build"
cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >"$build/configure.log" 2>&1 || {
  cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"

# The targets write their data files under here; whatever a crashed run leaves stays in build/.
mkdir -p "$build/tmp"
TMPDIR=$build/tmp
# The practice history that a fuzzed run may write stays there too.
XDG_DATA_HOME=$build/tmp/user-data
export TMPDIR XDG_DATA_HOME

status=0
for name in statement_file guidance reference_file seal bank_runs file_names history; do
  target=$build/fuzz_$name
  if [ ! -x "$target" ]; then
    echo "fuzz: $target was not built (see $build/configure.log)"
    exit 1
  fi
  case $name in
    statement_file|bank_runs) max_len=8192 ;;
    file_names) max_len=1024 ;;
    *) max_len=4096 ;;
  esac
  findings=$build/findings-$name
  log=$build/fuzz_$name.log
  mkdir -p "$build/corpus-$name" "$findings"
  echo "fuzz: $name for ${seconds}s"
  if "$target" -max_total_time="$seconds" -timeout=10 -max_len=$max_len -print_final_stats=1 \
      -artifact_prefix="$findings/" "$build/corpus-$name" "$root/tests/fuzz/corpus/$name" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $name: ${runs:-?} inputs, no findings"
  else
    status=1
    tail -n 60 "$log"
    echo "fuzz: $name: FINDING; input in $findings/, log in $log"
  fi
done
exit $status
