#!/bin/sh
# Monkey test: builds ratko-script with AddressSanitizer and UBSan into build/monkey-asan and
# feeds it RUNS random key streams of KEYS keys each, seeds FIRST_SEED on (default 10000 keys,
# 8 runs, seed 1): tools/monkey.sh [KEYS] [RUNS] [FIRST_SEED]. A failing stream keeps its run
# directory (key files, screens and a replay.sh per failed program run) under
# build/monkey-asan/runs/SEED/ and the script exits 1. MONKEY_BUILD_DIR builds elsewhere.
set -eu

keys=${1:-10000}
runs=${2:-8}
first=${3:-1}
for n in "$keys" "$runs" "$first"; do
  case $n in
    ''|*[!0-9]*) echo "usage: tools/monkey.sh [KEYS] [RUNS] [FIRST_SEED]" >&2; exit 2 ;;
  esac
done
[ "$keys" -gt 0 ] && [ "$runs" -gt 0 ] || { echo "usage: tools/monkey.sh [KEYS] [RUNS] [FIRST_SEED]" >&2; exit 2; }

root=$(cd "$(dirname "$0")/.." && pwd)
build=${MONKEY_BUILD_DIR:-$root/build/monkey-asan}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -le "$runs" ] || jobs=$runs

mkdir -p "$build"
echo "monkey: building the sanitizer build in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" >"$build/configure.log" 2>&1 || {
  cat "$build/configure.log"; exit 1; }
if [ ! -d "$build/tests" ]; then
  echo "monkey: GoogleTest not found, so the test targets are not configured (apt-get install libgtest-dev)"
  exit 1
fi
cmake --build "$build" -j "$jobs" --target ratko-monkey >"$build/build.log" 2>&1 || {
  tail -n 60 "$build/build.log"; exit 1; }
driver=$build/tests/ratko-monkey

# Each stream runs in its own directory: the driver takes any new file beside its run directory
# for one the program wrote outside it.
runs_dir=$build/runs
mkdir -p "$runs_dir"
echo "monkey: $runs runs of $keys keys, seeds $first..$((first + runs - 1)), $jobs at a time"
status=0
report() {
  for s in $batch; do
    cat "$runs_dir/$s.log"
    if [ "$(cat "$runs_dir/$s.rc")" != 0 ]; then
      status=1
      echo "monkey: seed $s FAILED: its run directory is $runs_dir/$s, its log $runs_dir/$s.log"
    else
      rm -rf "${runs_dir:?}/$s" "$runs_dir/$s.log"
    fi
    rm -f "$runs_dir/$s.rc"
  done
  batch=
}
batch=
started=0
seed=$first
while [ "$seed" -lt $((first + runs)) ]; do
  rm -rf "${runs_dir:?}/$seed"
  mkdir -p "$runs_dir/$seed"
  (
    cd "$runs_dir/$seed" || exit 1
    rc=0
    "$driver" --base . "$seed" "$keys" >"$runs_dir/$seed.log" 2>&1 || rc=$?
    echo $rc >"$runs_dir/$seed.rc"
  ) &
  batch="$batch $seed"
  started=$((started + 1))
  if [ "$started" -ge "$jobs" ]; then
    wait
    report
    started=0
  fi
  seed=$((seed + 1))
done
wait
report
[ $status = 0 ] && echo "monkey: no findings"
exit $status
