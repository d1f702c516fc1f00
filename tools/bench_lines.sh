#!/bin/sh
# Prints battle_bench's line for every level and seed without the speed figure, one line per
# run, sorted by level then seed, so two builds can be compared with diff:
#   tools/bench_lines.sh build-rel/bench/battle_bench > before.txt
#   tools/bench_lines.sh build-rel/bench/battle_bench | diff before.txt -
# A run that does not finish within the bound prints "timeout" for that level and seed.
# Env: LEVELS (default "1 300"), SEEDS (default "1 3"), JOBS (default 4), BOUND (seconds, 120).
set -eu
bench=${1:-build-rel/bench/battle_bench}
set -- ${LEVELS:-1 300}
lv_from=$1 lv_to=$2
set -- ${SEEDS:-1 3}
sd_from=$1 sd_to=$2
jobs=${JOBS:-4}
bound=${BOUND:-120}
export bench bound
for l in $(seq "$lv_from" "$lv_to"); do
    for s in $(seq "$sd_from" "$sd_to"); do echo "$l $s"; done
done | xargs -P "$jobs" -n 2 sh -c '
    out=$(timeout "$bound" "$bench" --level "$0" --seed "$1" 2>/dev/null | tail -n 1) || out=""
    case "$out" in
        "{"*) echo "$out" | sed "s/, \"sim_speed\": [0-9.]*//" ;;
        *) echo "{\"level\": $0, \"seed\": $1, \"result\": \"timeout\"}" ;;
    esac' | sort -t, -k1.11n -k2.10n
