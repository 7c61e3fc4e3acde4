#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the MPEG program streams the tests read, native and Windows alike: for the front-layer and Qt
# tests (tests/front/mpeg_streams.h) one half-second stream per kind of picture, named after its
# properties, as WIDTHxHEIGHT_ASPECT_RATE.vob with ':' and '/' as '-'; for the probe's tests
# (tests/core/probe_test.cpp) the streams of probe/, each with what ffprobe reads from it; for the
# preview's tests those of preview/. Runs on the Linux side, before the tests, also for the Windows
# builds, whose programs read the same files under Wine. Quick when the folder already holds what this
# script writes.
# Usage: write_mpeg_streams.sh FOLDER
set -euo pipefail
folder=$1

# Every kind a test asks for; a kind missing here fails that test with the file's name.
kinds=(
    "720 576 16:9 25"
    "720 480 4:3 30000/1001"
)

# The probe's cases, "name|ffmpeg arguments": both MPEG versions, several sizes, aspects and rates.
probe_streams=(
    "pal.vob|-f lavfi -i testsrc=size=720x576:rate=25 -c:v mpeg2video -b:v 8M -maxrate 9800k -bufsize 1835k -aspect 16:9 -f vob"
    "ntsc.vob|-f lavfi -i testsrc=size=704x480:rate=30000/1001 -c:v mpeg2video -aspect 4:3 -f vob"
    "film.mpg|-f lavfi -i testsrc=size=720x480:rate=24000/1001 -c:v mpeg2video -aspect 16:9 -f vob"
    "cif.mpg|-f lavfi -i testsrc=size=352x288:rate=25 -c:v mpeg1video -b:v 1150k -maxrate 1150k -bufsize 327680 -f mpeg"
)

# What the preview plays, in preview/: eight seconds of 16:9 PAL with AC-3 sound as on a DVD, and an
# MPEG program stream that holds sound alone.
preview_streams=(
    "pal-16x9.vob|-f lavfi -i testsrc=size=720x576:rate=25 -f lavfi -i sine=frequency=440:sample_rate=48000 -t 8 -c:v mpeg2video -b:v 4M -maxrate 6M -bufsize 1835k -aspect 16:9 -c:a ac3 -b:a 192k -f vob"
    "sound-only.mpg|-f lavfi -i sine=frequency=440:sample_rate=48000 -t 2 -c:a mp2 -f vob"
)

# The folder is current while it holds what this very script wrote.
stamp=$(sha256sum "$0" | cut -c1-16)
[ "$(cat "$folder/.written-by" 2>/dev/null)" = "$stamp" ] && exit 0

for tool in ffmpeg ffprobe; do
    command -v $tool >/dev/null || {
        echo "write_mpeg_streams.sh: $tool not found (scripts/install-deps.sh installs ffmpeg)" >&2
        exit 1
    }
done
rm -rf "$folder"
mkdir -p "$folder/probe" "$folder/preview"
for kind in "${kinds[@]}"; do
    read -r width height aspect rate <<<"$kind"
    name=${width}x${height}_${aspect}_${rate}
    name=${name//[:\/]/-}.vob
    # A maximum rate puts a real figure in the header instead of the all-ones "variable".
    ffmpeg -nostdin -loglevel error -y -f lavfi -i "testsrc=size=${width}x${height}:rate=$rate" -t 0.5 \
        -c:v mpeg2video -b:v 6M -maxrate 6M -bufsize 1835k -aspect "$aspect" -f vob "$folder/$name"
done
for stream in "${probe_streams[@]}"; do
    name=${stream%%|*}
    read -r -a arguments <<<"${stream#*|}"
    ffmpeg -nostdin -loglevel error -y "${arguments[@]}" -t 0.5 "$folder/probe/$name"
    # Width, height, display aspect and frame rate of the first video stream, as one CSV line.
    ffprobe -v error -select_streams v:0 -show_entries stream=width,height,display_aspect_ratio,r_frame_rate \
        -of csv=p=0 "$folder/probe/$name" >"$folder/probe/$name.ffprobe"
done
for stream in "${preview_streams[@]}"; do
    read -r -a arguments <<<"${stream#*|}"
    ffmpeg -nostdin -loglevel error -y "${arguments[@]}" "$folder/preview/${stream%%|*}"
done
echo "$stamp" >"$folder/.written-by"
