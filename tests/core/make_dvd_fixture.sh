#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a small video DVD with dvdauthor from streams ffmpeg makes, for the navigation reader's
# tests: a disc menu, then
#   VTS_01  a 2-second PAL title at 352x288 (a warning screen), which dvdauthor records as 352
#           wide at full height
#   VTS_02  the main set, PAL 720x576 4:3 with a menu: title 1 of 6.5 s in two parts and 4 chapters,
#           title 2 of 3.4 s and 2 chapters
#   VTS_03  an NTSC 720x480 16:9 extra of 3.3 s
# Leaves FOLDER/VIDEO_TS. A disc already written by this same script is kept. Where ffmpeg or
# dvdauthor is missing it writes nothing and says so; the tests then skip.
# Usage: make_dvd_fixture.sh FOLDER
set -euo pipefail
out=$1
stamp="$out/written-by"
want=$(sha1sum "$0" | cut -d' ' -f1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && [ -d "$out/VIDEO_TS" ]; then
    echo "DVD fixture: kept $out"
    exit 0
fi
rm -rf "$out"
for tool in ffmpeg dvdauthor; do
    if ! command -v "$tool" >/dev/null; then
        echo "DVD fixture: $tool is missing, no disc written (make deps installs it)"
        exit 0
    fi
done
mkdir -p "$out/streams"
cd "$out/streams"

stream() { # name, seconds, target, frame rate, extra options...
    local name=$1 seconds=$2 target=$3 rate=$4
    shift 4
    ffmpeg -nostdin -loglevel error -f lavfi -i "testsrc=size=720x576:rate=$rate" \
        -f lavfi -i "anullsrc=r=48000:cl=stereo" -t "$seconds" -target "$target" -b:v 800k "$@" -y "$name.mpg"
}
stream menu 1 pal-dvd 25
stream warning 2 pal-dvd 25 -s 352x288
stream main_a 4 pal-dvd 25
stream main_b 2.5 pal-dvd 25
stream short 3.4 pal-dvd 25
stream extra 3.3 ntsc-dvd 30000/1001 -aspect 16:9

cat >disc.xml <<'XML'
<dvdauthor dest="../">
  <vmgm>
    <menus>
      <pgc entry="title">
        <vob file="menu.mpg"/>
        <post>jump title 2;</post>
      </pgc>
    </menus>
  </vmgm>
  <titleset>
    <titles>
      <pgc>
        <vob file="warning.mpg"/>
        <post>call vmgm menu 1;</post>
      </pgc>
    </titles>
  </titleset>
  <titleset>
    <menus>
      <pgc entry="root">
        <vob file="menu.mpg"/>
        <post>jump title 1;</post>
      </pgc>
    </menus>
    <titles>
      <pgc>
        <vob file="main_a.mpg" chapters="0,1,3"/>
        <vob file="main_b.mpg" chapters="0"/>
        <post>call vmgm menu 1;</post>
      </pgc>
      <pgc>
        <vob file="short.mpg" chapters="0,2"/>
        <post>call vmgm menu 1;</post>
      </pgc>
    </titles>
  </titleset>
  <titleset>
    <titles>
      <video format="ntsc" aspect="16:9"/>
      <pgc>
        <vob file="extra.mpg"/>
        <post>call vmgm menu 1;</post>
      </pgc>
    </titles>
  </titleset>
</dvdauthor>
XML
VIDEO_FORMAT=PAL dvdauthor -x disc.xml >dvdauthor.log 2>&1 || {
    cat dvdauthor.log >&2
    exit 1
}
cd "$out"
rm -rf streams
echo "$want" >"$stamp"
echo "DVD fixture: wrote $out"
