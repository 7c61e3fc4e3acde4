#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Joining a DVD title: the engine on a title of pieces across three files (its cells, with the
# gaps other titles' cells leave and one cell running from each file into the next) against cat
# of the same bytes, cut beforehand into three files, each followed by a sync of the target: the
# engine stores the target before it reports the job complete. Warm page cache, target in the
# sources' folder; each run in turn, several rounds, medians compared.
set -euo pipefail
# A run that fails (a full disk, a job that did not complete) ends the benchmark instead of timing it.
shopt -s inherit_errexit
source "$(dirname "$0")/timing.sh"
build=$(cd "${1:-build}" && pwd)
runs=${RUNS:-7}
part_mib=${PART_MIB:-600}
bench="$build/bench/pieces_merge_bench"
work="$build/bench-pieces"
rm -rf "$work" && mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

parts=()
for i in 1 2 3; do
    head -c $((part_mib * 1024 * 1024)) /dev/urandom >"$work/VTS_01_$i.VOB"
    parts+=("$work/VTS_01_$i.VOB")
done

# The title's cells over the three parts taken as one run of 2048-byte sectors: from sector 1000
# to 2000 sectors before the end, cells of 8 to 40 MiB, every third followed by a gap of 256
# sectors. A cell is cut where a part ends; each piece goes to pieces.txt as "first count path".
part_sectors=$((part_mib * 512))
awk -v sectors="$part_sectors" -v p1="${parts[0]}" -v p2="${parts[1]}" -v p3="${parts[2]}" 'BEGIN {
    srand(28); path[0] = p1; path[1] = p2; path[2] = p3
    at = 1000; end = 3 * sectors - 2000; cell = 0
    while (at < end) {
        cellLength = 4096 + int(rand() * 16384)
        if (at + cellLength > end) cellLength = end - at
        first = at; left = cellLength
        while (left > 0) {
            part = int(first / sectors); inPart = first - part * sectors
            step = sectors - inPart; if (step > left) step = left
            printf "%d %d %s\n", inPart * 2048, step * 2048, path[part]
            first += step; left -= step
        }
        at += cellLength + ((++cell % 3 == 0) ? 256 : 0)
    }
}' >"$work/pieces.txt"

# The cat side's three files: the title's bytes of each part, cut out before any timing.
for i in 1 2 3; do
    : >"$work/cut_$i"
    while read -r first count path; do
        [ "$path" = "${parts[i - 1]}" ] || continue
        dd if="$path" iflag=skip_bytes,count_bytes skip="$first" count="$count" bs=4M status=none >>"$work/cut_$i"
    done <"$work/pieces.txt"
done
cuts=("$work/cut_1" "$work/cut_2" "$work/cut_3")
total=$(cat "${cuts[@]}" | wc -c)
expected=$(cat "${cuts[@]}" | md5sum | cut -d' ' -f1)
piece_count=$(wc -l <"$work/pieces.txt")
target="$work/title.mpg"
check_target() {
    [ "$(md5sum <"$target" | cut -d' ' -f1)" = "$expected" ] || { echo "$1: target differs from the title" >&2; exit 1; }
}
fresh_target() { rm -f "$target"; sync; }
run_cat_sync() { cat "${cuts[@]}" >"$target" && sync "$target"; }
run_engine() { "$bench" "$target" "$work/pieces.txt"; }

cat_sync_times=() engine_times=() round_ratios=()
contenders=(cat_sync engine)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for ((r = 0; r < runs; r++)); do
    for ((k = 0; k < 2; k++)); do
        contender=${contenders[$(((r + k) % 2))]}
        fresh_target
        case $contender in
        cat_sync) cat_sync_times+=("$(seconds_of run_cat_sync)") ;;
        engine) engine_times+=("$(run_engine)") ;;
        esac
        [ "$r" -gt 0 ] || check_target "$contender"
    done
    # Both of a round met much the same load, so their ratio swings less than either time does.
    round_ratios+=("$(awk -v c="${cat_sync_times[r]}" -v e="${engine_times[r]}" 'BEGIN {print c / e}')")
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

cat_sync_s=$(printf '%s\n' "${cat_sync_times[@]}" | median)
engine_s=$(printf '%s\n' "${engine_times[@]}" | median)
round_ratio=$(printf '%s\n' "${round_ratios[@]}" | median)
awk -v total="$total" -v pieces="$piece_count" -v runs="$runs" -v cs="$cat_sync_s" -v e="$engine_s" -v rr="$round_ratio" \
    -v lb="$load_before" -v la="$load_after" -v cores="$(nproc)" 'BEGIN {
    mib = total / 1048576
    printf "title of %d pieces across three files, %d MiB, median of %d runs each\n", pieces, mib, runs
    printf "  cat of the title cut into three files, and sync   %6.3f s  %7.0f MiB/s\n", cs, mib / cs
    printf "  engine on the pieces, its flush included          %6.3f s  %7.0f MiB/s\n", e, mib / e
    printf "  throughput ratio engine against cat and sync (goal >= 0.95): %.2f\n", cs / e
    printf "  the same ratio within each round, median %.2f\n", rr
    printf "  load average %s before, %s after, %d cores\n", lb, la, cores
}'
