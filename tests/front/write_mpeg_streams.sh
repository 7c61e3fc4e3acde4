#!/usr/bin/env bash
# Writes the MPEG program streams the front-layer, Qt and Windows tests read (tests/front/mpeg_streams.h):
# one half-second stream per kind of picture, named after its properties, as WIDTHxHEIGHT_ASPECT_RATE.vob
# with ':' and '/' as '-'. Runs on the Linux side, before the tests, also for the Windows builds, whose
# programs read the same files under Wine. Quick when the folder already holds what this script writes.
# Usage: write_mpeg_streams.sh FOLDER
set -euo pipefail
folder=$1

# Every kind a test asks for; a kind missing here fails that test with the file's name.
kinds=(
    "720 576 16:9 25"
    "720 480 4:3 30000/1001"
)

# The folder is current while it holds what this very script wrote.
stamp=$(sha256sum "$0" | cut -c1-16)
[ "$(cat "$folder/.written-by" 2>/dev/null)" = "$stamp" ] && exit 0

command -v ffmpeg >/dev/null || {
    echo "write_mpeg_streams.sh: ffmpeg not found (scripts/install-deps.sh installs it)" >&2
    exit 1
}
rm -rf "$folder"
mkdir -p "$folder"
for kind in "${kinds[@]}"; do
    read -r width height aspect rate <<<"$kind"
    name=${width}x${height}_${aspect}_${rate}
    name=${name//[:\/]/-}.vob
    # A maximum rate puts a real figure in the header instead of the all-ones "variable".
    ffmpeg -nostdin -loglevel error -y -f lavfi -i "testsrc=size=${width}x${height}:rate=$rate" -t 0.5 \
        -c:v mpeg2video -b:v 6M -maxrate 6M -bufsize 1835k -aspect "$aspect" -f vob "$folder/$name"
done
echo "$stamp" >"$folder/.written-by"
