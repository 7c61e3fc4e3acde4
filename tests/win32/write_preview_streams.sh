#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the streams the Windows preview tests play under Wine: three seconds of 16:9 PAL video
# with AC-3 sound as a DVD holds it, and a program stream with MPEG audio alone. Quick when the
# folder already holds what this script writes.
# Usage: write_preview_streams.sh FOLDER
set -euo pipefail
folder=$1

stamp=$(sha256sum "$0" | cut -c1-16)
[ "$(cat "$folder/.written-by" 2>/dev/null)" = "$stamp" ] && exit 0
command -v ffmpeg >/dev/null || {
    echo "write_preview_streams.sh: ffmpeg not found (scripts/install-deps.sh installs it)" >&2
    exit 1
}
rm -rf "$folder"
mkdir -p "$folder"
# testsrc draws a frame counter, so every picture differs from the one before.
ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=size=720x576:rate=25 \
    -f lavfi -i sine=frequency=440:sample_rate=48000 -t 3 \
    -c:v mpeg2video -b:v 4M -maxrate 6M -bufsize 1835k -aspect 16:9 -c:a ac3 -b:a 192k -f vob "$folder/pal_16-9.vob"
ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=frequency=440:sample_rate=48000 -t 3 \
    -c:a mp2 -b:a 192k -f mpeg "$folder/audio_only.mpg"
echo "$stamp" >"$folder/.written-by"
