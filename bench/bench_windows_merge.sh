#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows merge under Wine: the same files (1000 MiB, warm in the page cache, target beside
# them) joined by cat on Linux and, under Wine, by a plain loop of 1 MiB ReadFile and WriteFile
# calls (the copy a Windows program can reach there), by the engine alone and through the
# program's progress window. x86_64, and i686 as information where this machine runs it. The
# contenders take turns in a rotating order over several rounds; medians compared.
# Usage: bench_windows_merge.sh [native build folder, unused]   (BUILD_WIN, BUILD_WIN32 name the Windows ones)
set -euo pipefail
source "$(dirname "$0")/timing.sh"
source "$(dirname "$0")/merge_files.sh"
source "$(dirname "$0")/windows.sh"
runs=${RUNS:-9}
build_windows_bench windows_merge_bench
i686_not_run=$(i686_blocker)
work="$build_win/bench-windows-merge"
rm -rf "$work" && mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

make_merge_sources "$work" 5 200
windows_sources=()
for source in "${sources[@]}"; do
    windows_sources+=("$(windows_path "$source")")
done

# run_windows ARCH MODE: the seconds one job of MODE (engine, window or loop) took.
run_windows() {
    local build=$build_win
    [ "$1" = x86_64 ] || build=$build_win32
    wine_run "$build/bench/windows/windows_merge_bench.exe" "$2" "$(windows_path "$target")" "${windows_sources[@]}"
}

contenders=(cat x86_64:loop x86_64:engine x86_64:window)
[ -n "$i686_not_run" ] || contenders+=(i686:loop i686:engine i686:window)
declare -A times=()
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for ((r = 0; r < runs; r++)); do
    for ((k = 0; k < ${#contenders[@]}; k++)); do
        contender=${contenders[$(((r + k) % ${#contenders[@]}))]}
        rm -f "$target"; sync
        if [ "$contender" = cat ]; then
            seconds=$(seconds_of run_cat)
        else
            seconds=$(run_windows "${contender%%:*}" "${contender#*:}")
        fi
        times[$contender]+="$seconds "
        [ "$r" -gt 0 ] || check_target "$contender"
    done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

median_of() { printf '%s\n' ${times[$1]} | median; }
# The median of the ratios A/B within each round: both met much the same load.
round_ratio() {
    paste -d' ' <(printf '%s\n' ${times[$1]}) <(printf '%s\n' ${times[$2]}) | awk '{print $1 / $2}' | median
}

mib=$((total / 1048576))
echo "Windows merge under Wine: $mib MiB, median of $runs runs each"
line() { awk -v name="$1" -v s="$2" -v mib="$mib" 'BEGIN {printf "  %-26s %6.3f s  %7.0f MiB/s\n", name, s, mib / s}'; }
line "cat (Linux)" "$(median_of cat)"
architectures=(x86_64)
[ -n "$i686_not_run" ] || architectures+=(i686)
for arch in "${architectures[@]}"; do
    line "1 MiB loop (Wine, $arch)" "$(median_of "$arch:loop")"
    line "engine (Wine, $arch)" "$(median_of "$arch:engine")"
    line "progress window ($arch)" "$(median_of "$arch:window")"
done
for arch in "${architectures[@]}"; do
    [ "$arch" = x86_64 ] && goals=("  (goal >= 1.0)" "  (goal >= 0.9)") || goals=("  (information)" "  (information)")
    awk -v arch="$arch" -v c="$(median_of cat)" -v l="$(median_of "$arch:loop")" -v e="$(median_of "$arch:engine")" \
        -v w="$(median_of "$arch:window")" -v el="$(round_ratio "$arch:loop" "$arch:engine")" \
        -v we="$(round_ratio "$arch:engine" "$arch:window")" -v g1="${goals[0]}" -v g2="${goals[1]}" 'BEGIN {
        printf "  %s throughput ratios: engine/1 MiB loop %.2f%s, window/engine %.2f%s, engine/cat %.2f (information)\n", arch, l / e, g1, e / w, g2, c / e
        printf "  %s within each round, median: engine/1 MiB loop %.2f, window/engine %.2f\n", arch, el, we
    }'
done
[ -z "$i686_not_run" ] || echo "  i686: not run ($i686_not_run)"
echo "  load average $load_before before, $load_after after, $(nproc) cores"
