#!/usr/bin/env bash
# Merge throughput: the same job (over 2 GiB, warm in the page cache, target in the sources'
# folder) with cat, through the engine alone, and through StartMerge and the progress window
# (offscreen). Each run in turn, several rounds, medians compared.
set -euo pipefail
source "$(dirname "$0")/timing.sh"
source "$(dirname "$0")/merge_files.sh"
build=$(cd "${1:-build}" && pwd)
runs=${RUNS:-7}
bench="$build/bench/gui_merge_bench"
work="$build/bench-gui-merge"
rm -rf "$work" && mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

make_merge_sources "$work" 5 460

fresh_target() { rm -f "$target"; sync; }

run_engine() { "$bench" engine "$target" "${sources[@]}"; }
run_window() { "$bench" window "$target" "${sources[@]}"; }

# The three take turns in a rotating order, so that writeback left over from one run, or other
# load on the machine, does not always fall on the same contender.
cat_times=() engine_times=() window_times=() round_ratios=()
contenders=(cat engine window)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for ((r = 0; r < runs; r++)); do
    for ((k = 0; k < 3; k++)); do
        contender=${contenders[$(((r + k) % 3))]}
        fresh_target
        case $contender in
        cat) cat_times+=("$(seconds_of run_cat)") ;;
        engine) engine_times+=("$(run_engine)") ;;
        window) window_times+=("$(run_window)") ;;
        esac
        [ "$r" -gt 0 ] || check_target "$contender"
    done
    # Engine and window of the same round met much the same load, so their ratio swings less
    # than either time does on a busy machine.
    round_ratios+=("$(awk -v e="${engine_times[r]}" -v w="${window_times[r]}" 'BEGIN {print e / w}')")
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

cat_s=$(printf '%s\n' "${cat_times[@]}" | median)
engine_s=$(printf '%s\n' "${engine_times[@]}" | median)
window_s=$(printf '%s\n' "${window_times[@]}" | median)
round_ratio=$(printf '%s\n' "${round_ratios[@]}" | median)
awk -v total="$total" -v runs="$runs" -v c="$cat_s" -v e="$engine_s" -v w="$window_s" -v rr="$round_ratio" \
    -v lb="$load_before" -v la="$load_after" -v cores="$(nproc)" 'BEGIN {
    mib = total / 1048576
    printf "merge %d MiB, median of %d runs each\n", mib, runs
    printf "  cat            %6.3f s  %7.0f MiB/s\n", c, mib / c
    printf "  engine alone   %6.3f s  %7.0f MiB/s\n", e, mib / e
    printf "  StartMerge     %6.3f s  %7.0f MiB/s\n", w, mib / w
    printf "  throughput ratios: engine/cat %.2f, window/cat %.2f, window/engine %.2f  (goal against cat >= 0.95)\n", c / e, c / w, e / w
    printf "  window/engine within each round, median %.2f\n", rr
    printf "  load average %s before, %s after, %d cores\n", lb, la, cores
}'
