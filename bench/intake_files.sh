# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the intake benchmark scripts (sourced, not run): Count real copies of one small MPEG
# file in Work/files, warm in the page cache. Prints the size of each.
make_intake_files() {
    local work=$1 count=$2 names=() i
    mkdir -p "$work/files"
    ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=size=352x288:rate=25 -t 0.2 -c:v mpeg2video \
        -aspect 4:3 -f vob "$work/sample.vob"
    # Written by tee a few hundred at a time.
    for ((i = 1; i <= count; i++)); do
        names+=("$work/files/clip$i.vob")
        if ((${#names[@]} == 500 || i == count)); then
            tee "${names[@]}" <"$work/sample.vob" >/dev/null
            names=()
        fi
    done
    cat "$work"/files/* >/dev/null
    stat -c %s "$work/sample.vob"
}
