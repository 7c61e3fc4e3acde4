#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a GStreamer plug-in folder of this machine's plug-ins for one architecture, all but
# gstreamer1.0-libav's (the MPEG video, AC-3 and MP2 decoders): what DirectShow under Wine finds on a
# system without those decoders, as Windows 8 and later may be without its MPEG-2 decoder.
# Usage: gstreamer_without_libav.sh FOLDER PLUGIN_FOLDER
set -euo pipefail
folder=$1 plugins=$2
[ -d "$plugins" ] || {
    echo "gstreamer_without_libav.sh: no GStreamer plug-ins in $plugins" >&2
    exit 1
}
rm -rf "$folder"
mkdir -p "$folder"
for plugin in "$plugins"/*.so; do
    [ "$(basename "$plugin")" = libgstlibav.so ] || ln -s "$plugin" "$folder/"
done
