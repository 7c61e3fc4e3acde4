#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes small video DVDs with dvdauthor, one for each shape of disc on which the title set of the
# longest title, joined whole, is not the film, for the title reader's tests. Each lands in FOLDER/<shape>/VIDEO_TS with the
# clips it was authored from in FOLDER/<shape>/clips and FOLDER/<shape>/expected.txt:
#   title N A...  for each title of the disc, the clips whose frames it plays, in order, each once
#   main N...     the main feature's titles (disc title numbers), in play order
# The shapes (every clip its own colour of the test picture, so first and last frames tell them
# apart; all PAL 352x288 at a low bit rate):
#   trailers  one set: trailers of 2 s and 3 s as titles 1 and 2, the 6 s film as title 3
#   decoy     set 1: a title whose chain plays one 2 s clip 30 times (dvdauthor writes a clip
#             named more than once in a set only once and points every cell at the same sectors),
#             so its chain claims about 60 s; set 2: the 6 s film
#   chained   set 1: a 4 s making-of; set 2: the film as three 3 s titles 2, 3, 4, title 2 ending
#             with a jump to the set's title 2 and title 3 with a jump to the disc's title 4 (a
#             jump dvdauthor will not write from a title: its post command is patched, in the .IFO
#             and the .BUP, from the in-set jump dvdauthor wrote)
#   series    set 1: a 5 s extra; set 2: three 3 s episodes as titles 2, 3, 4 and a "play all"
#             title 5 over the episodes' own cells
#   set9      sets 1 to 8: a 1 s title each; set 9: the film, two clips of 4 s and 3 s, its
#             VTS_09_1.VOB then cut at sector boundaries into VTS_09_1..3.VOB, neither cut on a
#             cell's edge (the sectors the .IFO names are those of the set's VOB files taken as one
#             run, so cutting the run into consecutive files changes nothing else)
# A folder already written by this same script is kept. Where ffmpeg, dvdauthor or python3 is
# missing it writes nothing and says so; the tests then skip.
# Usage: make_dvd_shapes.sh FOLDER
set -euo pipefail
out=$1
stamp="$out/written-by"
want=$(sha1sum "$0" | cut -d' ' -f1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    echo "DVD shapes: kept $out"
    exit 0
fi
rm -rf "$out"
for tool in ffmpeg dvdauthor python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "DVD shapes: $tool is missing, no discs written (make deps installs it)"
        exit 0
    fi
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

clip() { # shape, name, seconds, hue in degrees
    local dir="$out/$1/clips"
    mkdir -p "$dir"
    ffmpeg -nostdin -loglevel error -f lavfi -i "testsrc=size=352x288:rate=25,hue=h=$4" \
        -f lavfi -i "anullsrc=r=48000:cl=stereo" -t "$3" -target pal-dvd -s 352x288 -aspect 4:3 \
        -b:v 300k -maxrate 600k -bufsize 224k -b:a 64k -y "$dir/$2.mpg"
}

author() { # shape; the disc's XML on standard input
    local dir="$out/$1"
    cat >"$dir/disc.xml"
    (cd "$dir/clips" && VIDEO_FORMAT=PAL dvdauthor -o "$dir" -x "$dir/disc.xml" >"$dir/dvdauthor.log" 2>&1) || {
        cat "$dir/dvdauthor.log" >&2
        exit 1
    }
    rm -f "$dir/dvdauthor.log" "$dir/disc.xml"
}

expect() { # shape, the main feature's titles, then each title's clips as "N clip..."
    local shape=$1 main=$2
    shift 2
    {
        for title in "$@"; do echo "title $title"; done
        echo "main $main"
    } >"$out/$shape/expected.txt"
}

# Written side by side: shape, clip, seconds, hue. Each clip its own colour, so no two clips start
# or end with the same picture.
pids=()
while read -r shape name seconds hue; do
    clip "$shape" "$name" "$seconds" "$hue" &
    pids+=($!)
done <<'CLIPS'
trailers trailer_a 2 30
trailers trailer_b 3 90
trailers film 6 200
decoy loop 2 300
decoy film 6 150
chained making_of 4 330
chained part_a 3 10
chained part_b 3 70
chained part_c 3 130
series extra 5 240
series episode_1 3 45
series episode_2 3 105
series episode_3 3 165
set9 short 1 20
set9 film_a 4 110
set9 film_b 3 280
CLIPS
for pid in "${pids[@]}"; do wait "$pid"; done

author trailers <<'XML'
<dvdauthor>
  <vmgm/>
  <titleset>
    <titles>
      <pgc><vob file="trailer_a.mpg"/></pgc>
      <pgc><vob file="trailer_b.mpg"/></pgc>
      <pgc><vob file="film.mpg" chapters="0,2,4"/></pgc>
    </titles>
  </titleset>
</dvdauthor>
XML
expect trailers 3 "1 trailer_a.mpg" "2 trailer_b.mpg" "3 film.mpg"

author decoy <<XML
<dvdauthor>
  <vmgm/>
  <titleset>
    <titles>
      <pgc>$(for _ in $(seq 30); do printf '<vob file="loop.mpg"/>'; done)</pgc>
    </titles>
  </titleset>
  <titleset>
    <titles>
      <pgc><vob file="film.mpg" chapters="0,3"/></pgc>
    </titles>
  </titleset>
</dvdauthor>
XML
expect decoy 2 "1 loop.mpg" "2 film.mpg"

author chained <<'XML'
<dvdauthor>
  <vmgm/>
  <titleset>
    <titles>
      <pgc><vob file="making_of.mpg"/></pgc>
    </titles>
  </titleset>
  <titleset>
    <titles>
      <pgc><vob file="part_a.mpg"/><post>jump title 2;</post></pgc>
      <pgc><vob file="part_b.mpg"/><post>jump title 3;</post></pgc>
      <pgc><vob file="part_c.mpg"/><post>exit;</post></pgc>
    </titles>
  </titleset>
</dvdauthor>
XML
expect chained "2 3 4" "1 making_of.mpg" "2 part_a.mpg" "3 part_b.mpg" "4 part_c.mpg"

author series <<'XML'
<dvdauthor>
  <vmgm/>
  <titleset>
    <titles>
      <pgc><vob file="extra.mpg"/></pgc>
    </titles>
  </titleset>
  <titleset>
    <titles>
      <pgc><vob file="episode_1.mpg"/></pgc>
      <pgc><vob file="episode_2.mpg"/></pgc>
      <pgc><vob file="episode_3.mpg"/></pgc>
      <pgc><vob file="episode_1.mpg"/><vob file="episode_2.mpg"/><vob file="episode_3.mpg"/></pgc>
    </titles>
  </titleset>
</dvdauthor>
XML
# The "play all" title plays the most distinct time of the disc: it is the main feature.
expect series 5 "1 extra.mpg" "2 episode_1.mpg" "3 episode_2.mpg" "4 episode_3.mpg" \
    "5 episode_1.mpg episode_2.mpg episode_3.mpg"

author set9 <<XML
<dvdauthor>
  <vmgm/>
  $(for _ in $(seq 8); do printf '<titleset><titles><pgc><vob file="short.mpg"/></pgc></titles></titleset>\n  '; done)
  <titleset>
    <titles>
      <pgc><vob file="film_a.mpg" chapters="0,2"/><vob file="film_b.mpg"/></pgc>
    </titles>
  </titleset>
</dvdauthor>
XML
shorts=()
for set in $(seq 8); do shorts+=("$set short.mpg"); done
expect set9 9 "${shorts[@]}" "9 film_a.mpg film_b.mpg"

python3 - "$out" <<'PY'
import os, struct, sys

out = sys.argv[1]

def u16(d, at): return struct.unpack_from(">H", d, at)[0]
def u32(d, at): return struct.unpack_from(">I", d, at)[0]

def chain_at(d, number):
    """Offset of the set's program chain Number (from 1) in VTS_nn_0.IFO."""
    table = u32(d, 0xCC) * 2048
    return table + u32(d, table + 8 + 8 * (number - 1) + 4)

def cells(d, number):
    """A chain's cells: (first sector, last sector), from its cell playback table."""
    chain = chain_at(d, number)
    table = chain + u16(d, chain + 0xE8)
    return [(u32(d, table + 24 * i + 8), u32(d, table + 24 * i + 20)) for i in range(d[chain + 3])]

# chained: title 3 (the set's chain 2) ends with JumpVTS_TT 3; make it JumpTT 4, the same title
# named by its number on the disc.
for name in ("VTS_02_0.IFO", "VTS_02_0.BUP"):
    path = os.path.join(out, "chained", "VIDEO_TS", name)
    d = bytearray(open(path, "rb").read())
    chain = chain_at(d, 2)
    commands = chain + u16(d, chain + 0xE4)
    pre = u16(d, commands)
    post = commands + 8 + 8 * pre
    assert u16(d, commands + 2) == 1 and bytes(d[post:post + 8]) == bytes.fromhex("3003000000030000"), name
    d[post:post + 8] = bytes.fromhex("3002000000040000")
    open(path, "wb").write(d)

# set9: cut the film's VOB into three files at sector boundaries that are no cell's edge.
folder = os.path.join(out, "set9", "VIDEO_TS")
ifo = open(os.path.join(folder, "VTS_09_0.IFO"), "rb").read()
edges = set()
for first, last in cells(ifo, 1):
    edges.update((first, last + 1))
vob = open(os.path.join(folder, "VTS_09_1.VOB"), "rb").read()
sectors = len(vob) // 2048
cuts = []
for share in (1, 2):
    cut = sectors * share // 3
    while cut in edges:
        cut += 1
    cuts.append(cut)
assert len(vob) % 2048 == 0 and 0 < cuts[0] < cuts[1] < sectors
bounds = [0] + cuts + [sectors]
for part in range(3):
    with open(os.path.join(folder, f"VTS_09_{part + 1}.VOB"), "wb") as f:
        f.write(vob[bounds[part] * 2048:bounds[part + 1] * 2048])
PY

echo "$want" >"$stamp"
echo "DVD shapes: wrote $out"
