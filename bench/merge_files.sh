# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the merge benchmark scripts (sourced, not run): the sources of one job and the check
# of its target.

# Writes Count sources of Size MiB of random bytes into Work, warm in the page cache afterwards;
# sets sources (their paths), total (their bytes), expected (their md5 joined) and target.
make_merge_sources() {
    local work=$1 count=$2 size=$3 i
    sources=()
    for ((i = 1; i <= count; i++)); do
        head -c $((size * 1024 * 1024)) /dev/urandom >"$work/part$i.vob"
        sources+=("$work/part$i.vob")
    done
    total=$(cat "${sources[@]}" | wc -c)
    expected=$(cat "${sources[@]}" | md5sum | cut -d' ' -f1)
    target="$work/target.mpg"
}

run_cat() { cat "${sources[@]}" >"$target"; }
# Ends the benchmark when the target is not the sources joined; $1 names the contender.
check_target() {
    [ "$(md5sum <"$target" | cut -d' ' -f1)" = "$expected" ] || { echo "$1: target differs from the sources" >&2; exit 1; }
}
