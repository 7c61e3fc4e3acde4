#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Merge throughput: the same job (over 2 GiB, warm in the page cache, target in the sources'
# folder) with cat, with cat followed by a sync of the target, through the engine alone, and
# through StartMerge and the progress window (offscreen). Each run in turn, several rounds, medians
# compared. The engine stores the target before it reports the job complete, so cat and sync is
# its fair peer; cat alone shows what storing costs.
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

run_cat_sync() { cat "${sources[@]}" >"$target" && sync "$target"; }
run_engine() { "$bench" engine "$target" "${sources[@]}"; }
run_window() { "$bench" window "$target" "${sources[@]}"; }

# The four take turns in a rotating order, so that writeback left over from one run, or other
# load on the machine, does not always fall on the same contender.
cat_times=() cat_sync_times=() engine_times=() window_times=() round_ratios=()
contenders=(cat cat_sync engine window)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for ((r = 0; r < runs; r++)); do
    for ((k = 0; k < 4; k++)); do
        contender=${contenders[$(((r + k) % 4))]}
        fresh_target
        case $contender in
        cat) cat_times+=("$(seconds_of run_cat)") ;;
        cat_sync) cat_sync_times+=("$(seconds_of run_cat_sync)") ;;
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
cat_sync_s=$(printf '%s\n' "${cat_sync_times[@]}" | median)
engine_s=$(printf '%s\n' "${engine_times[@]}" | median)
window_s=$(printf '%s\n' "${window_times[@]}" | median)
round_ratio=$(printf '%s\n' "${round_ratios[@]}" | median)
awk -v total="$total" -v runs="$runs" -v c="$cat_s" -v cs="$cat_sync_s" -v e="$engine_s" -v w="$window_s" -v rr="$round_ratio" \
    -v lb="$load_before" -v la="$load_after" -v cores="$(nproc)" 'BEGIN {
    mib = total / 1048576
    printf "merge %d MiB, median of %d runs each\n", mib, runs
    printf "  cat            %6.3f s  %7.0f MiB/s\n", c, mib / c
    printf "  cat and sync   %6.3f s  %7.0f MiB/s  (storing the target costs %.3f s)\n", cs, mib / cs, cs - c
    printf "  engine alone   %6.3f s  %7.0f MiB/s\n", e, mib / e
    printf "  StartMerge     %6.3f s  %7.0f MiB/s\n", w, mib / w
    printf "  throughput ratios against cat and sync (the fair peer, goal >= 0.95): engine %.2f, window %.2f\n", cs / e, cs / w
    printf "  throughput ratios against cat alone (which stores nothing): engine %.2f, window %.2f; window/engine %.2f\n", c / e, c / w, e / w
    printf "  window/engine within each round, median %.2f\n", rr
    printf "  load average %s before, %s after, %d cores\n", lb, la, cores
}'
