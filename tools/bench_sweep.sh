#!/usr/bin/env bash
# Plays every level of a table with several seeds and lists the runs that did not end in a win
# or a loss, or whose longest volley passed a limit:
#   tools/bench_sweep.sh [BENCH] [SEEDS] [TABLE] [MAX_VOLLEY_S] [JOBS]
set -euo pipefail
bench=${1:-build/bench/battle_bench}
seeds=${2:-"1 2 3 4 5"}
table=${3:-0}
limit=${4:-20}
jobs=${5:-$(nproc)}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for s in $seeds; do for l in $(seq 1 300); do echo "$l $s"; done; done |
  xargs -P "$jobs" -n 2 sh -c '
    timeout 600 "$0" --level "$1" --seed "$2" --table '"$table"' >"'"$out"'/$1-$2.out" 2>"'"$out"'/$1-$2.err"
    echo "rc=$?" >>"'"$out"'/$1-$2.err"' "$bench"
bad=0
for f in "$out"/*.out; do
  run=$(basename "$f" .out)
  line=$(tail -n 1 "$f")
  volley=$(sed -n 's/^battle_bench: longest volley \([0-9.]*\) s$/\1/p' "${f%.out}.err")
  case "$line" in
    *'"result": "win"'*|*'"result": "loss"'*) ;;
    *) echo "$run: $line $(tail -n 1 "${f%.out}.err")"; bad=1; continue ;;
  esac
  if [ -z "$volley" ] || awk -v v="$volley" -v m="$limit" 'BEGIN { exit !(v > m) }'; then
    echo "$run: longest volley ${volley:-?} s"; bad=1
  fi
done
exit $bad
