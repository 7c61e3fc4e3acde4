#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the DVD title reader's fuzz target with clang (libFuzzer, address and undefined-behaviour
# sanitizers) in BUILD, seeds it with the committed corpus and the navigation files of the disc
# make_dvd_fixture.sh writes, runs it for SECONDS and reports the reader's line coverage over
# every input it kept.
# Usage: fuzz.sh [BUILD [SECONDS]]        run (defaults: build-fuzz, 600)
#        fuzz.sh minimize [BUILD]         fold what a run found into fuzz/corpus, a few dozen files
set -euo pipefail
cd "$(dirname "$0")/.."
mode=run
if [ "${1:-}" = minimize ]; then
    mode=minimize
    shift
fi
build=$(realpath -m "${1:-build-fuzz}")
seconds=${2:-600}
seeds="$build/fuzz-seeds"
found="$build/fuzz-found"
fuzzer="$build/fuzz/dvd_titles_fuzzer"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPLICORA_BUILD_GUI=OFF \
    -DSPLICORA_BUILD_TESTS=OFF -DSPLICORA_BUILD_BENCH=OFF -DSPLICORA_FUZZ=ON >/dev/null
cmake --build "$build" -j4 --target dvd_titles_fuzzer dvd_titles_coverage >"$build/fuzz-build.log" || {
    cat "$build/fuzz-build.log" >&2
    exit 1
}

if [ "$mode" = minimize ]; then
    # libFuzzer's merge keeps every input that reaches an edge no smaller one reaches (edges, not
    # hit counts); of those, the fewest that reach 95 % of the edges stay, picked greedily, so the
    # committed corpus stays a few dozen small files.
    merged="$build/fuzz-merged"
    control="$build/fuzz-merge-control"
    rm -rf "$merged" "$control"
    mkdir -p "$merged"
    "$fuzzer" -merge=1 -use_counters=0 -max_len=65536 -merge_control_file="$control" "$merged" \
        fuzz/corpus "$found" "$seeds" 2>"$build/fuzz-merge.log"
    rm -rf "$merged"
    mkdir -p "$merged"
    awk -v share=0.95 '
        NR == 1 { files = $1; next }
        NR == 2 { next }
        NR <= files + 2 { name[NR - 3] = $0; next }
        $1 == "FT" { for (i = 3; i <= NF; ++i) { has[$2, $i] = 1; edge[$i] = 1 }; list[$2] = $0 }
        END {
            for (e in edge) ++edges
            while (covered < share * edges) {
                best = -1; gain = 0
                for (f in list) {
                    n = split(list[f], ids, " "); g = 0
                    for (i = 3; i <= n; ++i) if (!(ids[i] in done)) ++g
                    if (g > gain) { gain = g; best = f }
                }
                if (best < 0) break
                n = split(list[best], ids, " ")
                for (i = 3; i <= n; ++i) if (!(ids[i] in done)) { done[ids[i]] = 1; ++covered }
                print name[best]
                delete list[best]
            }
        }' "$control" | while read -r file; do cp "$file" "$merged"/; done
    rm -f fuzz/corpus/*
    cp "$merged"/* fuzz/corpus/
    echo "fuzz/corpus: $(find fuzz/corpus -type f | wc -l) files, $(du -sh fuzz/corpus | cut -f1)"
    exit 0
fi

bash tests/core/make_dvd_fixture.sh "$build/dvd-fixture"
mkdir -p "$seeds" "$found"
find fuzz/corpus -type f -exec cp {} "$seeds"/ \;
disc="$build/dvd-fixture/VIDEO_TS"
if [ -d "$disc" ]; then
    cp "$disc"/*.IFO "$disc"/*.BUP "$seeds"/
    # A title table and a set's file in one input, as the target splits them.
    for set in "$disc"/VTS_*_0.IFO; do
        cat "$disc/VIDEO_TS.IFO" "$set" >"$seeds/with-table-$(basename "$set")"
    done
fi

# A second small disc for seeds with what the fixture lacks: a cell played twice, chapters, and
# titles whose post commands jump to one another.
seed_disc="$build/fuzz-seed-disc"
if [ ! -d "$seed_disc/VIDEO_TS" ] && command -v dvdauthor >/dev/null && command -v ffmpeg >/dev/null; then
    mkdir -p "$seed_disc/streams"
    for clip in a b; do
        ffmpeg -nostdin -loglevel error -f lavfi -i "testsrc=size=720x576:rate=25" -f lavfi \
            -i "anullsrc=r=48000:cl=stereo" -t 1 -target pal-dvd -b:v 800k -y "$seed_disc/streams/$clip.mpg"
    done
    cat >"$seed_disc/streams/disc.xml" <<'XML'
<dvdauthor dest="..">
  <vmgm/>
  <titleset>
    <titles>
      <pgc><vob file="a.mpg"/><vob file="b.mpg" chapters="0,0.5"/><vob file="a.mpg"/><post>jump title 2;</post></pgc>
      <pgc><vob file="b.mpg"/><post>jump title 1;</post></pgc>
    </titles>
  </titleset>
</dvdauthor>
XML
    (cd "$seed_disc/streams" && VIDEO_FORMAT=PAL dvdauthor -x disc.xml >dvdauthor.log 2>&1 &&
        VIDEO_FORMAT=PAL dvdauthor -o .. -T >>dvdauthor.log 2>&1) || cat "$seed_disc/streams/dvdauthor.log" >&2
fi
if [ -f "$seed_disc/VIDEO_TS/VTS_01_0.IFO" ]; then
    cp "$seed_disc/VIDEO_TS/VTS_01_0.IFO" "$seeds/jumps-VTS_01_0.IFO"
    cat "$seed_disc/VIDEO_TS/VIDEO_TS.IFO" "$seed_disc/VIDEO_TS/VTS_01_0.IFO" >"$seeds/jumps-with-table"
fi

log="$build/fuzz.log"
"$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$found" "$seeds" 2>&1 | tee "$log" | grep -E "^#[0-9]+.*(INITED|DONE)|ERROR|SUMMARY|stat::" || true
if grep -q "ERROR: libFuzzer\|ERROR: AddressSanitizer\|runtime error\|broken promise" "$log"; then
    echo "fuzz.sh: the fuzzer found a fault; see $log and the crash-* file it wrote" >&2
    exit 1
fi

# Line coverage of the reader's files over every input kept.
profile="$build/fuzz-coverage"
rm -rf "$profile"
mkdir -p "$profile"
LLVM_PROFILE_FILE="$profile/replay.profraw" "$build/fuzz/dvd_titles_coverage" "$found" "$seeds" >/dev/null
llvm-profdata merge -sparse "$profile/replay.profraw" -o "$profile/replay.profdata"
llvm-cov report "$build/fuzz/dvd_titles_coverage" -instr-profile="$profile/replay.profdata" \
    src/core/dvd_navigation.cpp src/core/dvd_program_chains.cpp src/core/dvd_titles.cpp
