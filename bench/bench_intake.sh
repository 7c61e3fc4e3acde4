#!/usr/bin/env bash
# Cost of adding one batch of 10,000 small MPEG files (warm in the page cache) to an empty list,
# then of inserting the same batch below row 2 of that list.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
count=${INTAKE_FILES:-10000}
bench="$build/bench/gui_intake_bench"
work="$build/bench-intake"
rm -rf "$work" && mkdir -p "$work/files"
trap 'rm -rf "$work"' EXIT

ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=size=352x288:rate=25 -t 0.2 -c:v mpeg2video \
    -aspect 4:3 -f vob "$work/sample.vob"

# Real copies, written by tee a few hundred at a time.
names=()
for ((i = 1; i <= count; i++)); do
    names+=("$work/files/clip$i.vob")
    if ((${#names[@]} == 500 || i == count)); then
        tee "${names[@]}" <"$work/sample.vob" >/dev/null
        names=()
    fi
done
cat "$work"/files/* >/dev/null

echo "intake: $count files of $(stat -c %s "$work/sample.vob") bytes each"
"$bench" "$work/files" "${ROUNDS:-3}"
