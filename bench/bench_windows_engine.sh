#!/usr/bin/env bash
# The Windows engine under Wine against cat on Linux: the same files (1000 MiB, warm in the page
# cache, target beside them) joined by cat and by the cross-built engine, medians compared.
# Information only: Wine's file layer sits between the engine and the disk.
# Usage: bench_windows_engine.sh [native build folder, unused]   (BUILD_WIN names the Windows one)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_win=$(cd "$root" && mkdir -p "${BUILD_WIN:-build-win64}" && cd "${BUILD_WIN:-build-win64}" && pwd)
runs=${RUNS:-5}
bash "$root/scripts/build-windows.sh" x86_64 "$build_win" windows_engine_bench >/dev/null
bash "$root/scripts/wine-run.sh" --prepare "$build_win"
bench="$build_win/bench/windows/windows_engine_bench.exe"
work="$build_win/bench-windows-engine"
rm -rf "$work" && mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# Wine sees the Unix root as drive Z:.
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }

sources=() windows_sources=()
for i in 1 2 3 4 5; do
    head -c $((200 * 1024 * 1024)) /dev/urandom >"$work/part$i.vob"
    sources+=("$work/part$i.vob")
    windows_sources+=("$(windows_path "$work/part$i.vob")")
done
total=$(cat "${sources[@]}" | wc -c)
expected=$(cat "${sources[@]}" | md5sum | cut -d' ' -f1)
target="$work/target.mpg"

seconds_of() {
    local start end
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN {printf "%.6f\n", b - a}'
}
run_cat() { cat "${sources[@]}" >"$target"; }
run_engine() { bash "$root/scripts/wine-run.sh" "$bench" "$(windows_path "$target")" "${windows_sources[@]}"; }
check_target() {
    [ "$(md5sum <"$target" | cut -d' ' -f1)" = "$expected" ] || { echo "$1: target differs from the sources" >&2; exit 1; }
}
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

cat_times=() engine_times=()
for ((r = 0; r < runs; r++)); do
    rm -f "$target"; sync
    cat_times+=("$(seconds_of run_cat)")
    [ "$r" -gt 0 ] || check_target cat
    rm -f "$target"; sync
    engine_times+=("$(run_engine | tr -d '\r')")
    [ "$r" -gt 0 ] || check_target "Windows engine"
done

cat_s=$(printf '%s\n' "${cat_times[@]}" | median)
engine_s=$(printf '%s\n' "${engine_times[@]}" | median)
awk -v total="$total" -v runs="$runs" -v c="$cat_s" -v e="$engine_s" 'BEGIN {
    mib = total / 1048576
    printf "Windows engine under Wine: merge %d MiB, median of %d runs each\n", mib, runs
    printf "  cat (Linux)             %6.3f s  %7.0f MiB/s\n", c, mib / c
    printf "  engine (Wine, x86_64)   %6.3f s  %7.0f MiB/s\n", e, mib / e
    printf "  throughput ratio engine under Wine / cat: %.2f  (information only)\n", c / e
}'
