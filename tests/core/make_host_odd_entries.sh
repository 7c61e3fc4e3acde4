#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a folder of what a Windows program sees in its folders under Wine but cannot make itself:
# a named pipe, a socket and links of the host, each named like a video file, beside a real file.
# Usage: make_host_odd_entries.sh FOLDER
set -euo pipefail
dir=$1
rm -rf "$dir"
mkdir -p "$dir"
printf 'data' >"$dir/real.vob"
mkfifo "$dir/pipe.vob"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$dir/socket.vob"
ln -s real.vob "$dir/link.vob"
ln -s nowhere.vob "$dir/dangling.vob"
