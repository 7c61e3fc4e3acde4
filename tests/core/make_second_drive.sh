#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives a Windows build's Wine prefix a second drive, S:, on a small volume of its own, and a host
# folder link from drive Z: to it: Wine makes no junctions or folder links itself but follows the
# host's. A second small volume is mounted in a folder of drive Z: and gets no letter. Only root
# may mount; elsewhere the folders stay ordinary ones and the free-space cases skip themselves.
# Usage: make_second_drive.sh make|remove BUILD_FOLDER FOLDER
set -uo pipefail
action=$1 build=$2 dir=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
drive="${WINEPREFIX:-$build/wineprefix}/dosdevices/s:"
if [ "$action" = make ]; then
    bash "$here/../../scripts/wine-run.sh" --prepare "$build" || exit 1
    mkdir -p "$dir/drive" "$dir/mounted" "$dir/near"
    for volume in drive:2m mounted:1m; do
        folder="$dir/${volume%%:*}"
        mountpoint -q "$folder" || mount -t tmpfs -o "size=${volume##*:}" splicora-second "$folder" 2>/dev/null ||
            echo "no volume on $folder: mounting needs root" >&2
    done
    ln -sfn "$dir/drive" "$dir/near/link"
    # A letter the prefix gives to something else is left alone; the cases then skip themselves.
    if [ ! -e "$drive" ] || [ "$(readlink "$drive")" = "$dir/drive" ]; then
        ln -sfn "$dir/drive" "$drive"
        touch "$dir/drive/second-drive"
    fi
else
    [ "$(readlink "$drive")" = "$dir/drive" ] && rm -f "$drive"
    for folder in "$dir/drive" "$dir/mounted"; do
        mountpoint -q "$folder" && umount "$folder"
    done
fi
exit 0
