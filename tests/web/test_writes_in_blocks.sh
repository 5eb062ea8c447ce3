#!/bin/sh
# The web build's script program writes a paper to a file in blocks: under node, with strace
# counting the write calls on the paper's file, at most one per 2 KB of the paper (and one for
# its end). Arguments: the script program (ratko-script.js) and the native build (sealed banks).
# Skipped (exit 77) where strace cannot trace here.
script_js=$(realpath "$1")
native=$(realpath "$2")
if ! command -v strace >/dev/null 2>&1 || ! strace -o /dev/null true 2>/dev/null; then
  echo "skipped: strace cannot trace here"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/prog" "$dir/work" "$dir/out"
for bank in T1.TXT T1S.TXT T2.TXT T2S.TXT TOPAS TGUIDE; do cp "$native/$bank" "$dir/prog/"; done
printf '%s' '1 Enter k a "ID" Enter t "koe.txt" Enter e e e Enter X' > "$dir/keys"
cd "$dir/work" || exit 1
RATKO_SCRIPT="$dir/keys" RATKO_SCRIPT_OUT="$dir/out" RATKO_PROGRAM_DIR="$dir/prog" RATKO_SEED=1 \
  strace -f -y -e trace=write,pwrite64,writev,pwritev -o "$dir/trace" node "$script_js" su || {
  echo "FAIL: the script program ended with $?"
  exit 1
}
[ -s koe.txt ] || { echo "FAIL: no paper written"; exit 1; }
size=$(wc -c < koe.txt)
# The paper is written under its temporary name, then renamed.
writes=$(grep -c '^[0-9]* *p\{0,1\}writev\{0,1\}\(64\)\{0,1\}([0-9]*<[^>]*/\.ratko-[0-9]*-[0-9]*\.tmp>' "$dir/trace")
limit=$((size / 2048 + 1))
echo "paper of $size bytes in $writes write calls (at most $limit)"
[ "$writes" -ge 1 ] || { echo "FAIL: no write on the paper's file was seen"; exit 1; }
[ "$writes" -le "$limit" ] || { echo "FAIL: $writes write calls for $size bytes"; exit 1; }
