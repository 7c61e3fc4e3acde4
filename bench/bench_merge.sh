#!/usr/bin/env bash
# Merge throughput of the engine against cat: the same sources (over 2 GiB, warm in the page
# cache) joined into a target in the same folder, several runs each in turn, medians compared.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${RUNS:-5}
work="$build/bench-merge"
rm -rf "$work" && mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

sources=()
for i in 1 2 3 4 5; do
    head -c $((460 * 1024 * 1024)) /dev/urandom >"$work/part$i.vob"
    sources+=("$work/part$i.vob")
done
total=$(cat "${sources[@]}" | wc -c)
expected=$(cat "${sources[@]}" | md5sum | cut -d' ' -f1)

time_cat() {
    local start end
    start=$(date +%s.%N)
    cat "${sources[@]}" >"$work/target.mpg"
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN {printf "%.6f\n", b - a}' 
}
time_engine() { "$build/bench/merge_bench" "$work/target.mpg" "${sources[@]}"; }

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

cat_times=() engine_times=()
for ((r = 0; r < runs; r++)); do
    rm -f "$work/target.mpg"; sync
    cat_times+=("$(time_cat)")
    rm -f "$work/target.mpg"; sync
    engine_times+=("$(time_engine)")
done
[ "$(md5sum <"$work/target.mpg" | cut -d' ' -f1)" = "$expected" ] || { echo "engine output differs from cat's" >&2; exit 1; }

cat_s=$(printf '%s\n' "${cat_times[@]}" | median)
engine_s=$(printf '%s\n' "${engine_times[@]}" | median)
awk -v total="$total" -v runs="$runs" -v c="$cat_s" -v e="$engine_s" 'BEGIN {
    mib = total / 1048576
    printf "merge %d MiB, median of %d runs each\n", mib, runs
    printf "  cat    %6.3f s  %7.0f MiB/s\n", c, mib / c
    printf "  engine %6.3f s  %7.0f MiB/s\n", e, mib / e
    printf "  ratio (engine throughput / cat throughput) %.2f  (goal >= 0.95)\n", c / e
}' 
