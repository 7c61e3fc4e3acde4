#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Mounts a volume of 1 MiB on FOLDER for the full-disk cases of the merge, or unmounts it. Only
# root may mount one; elsewhere the folder stays an ordinary one and those cases skip themselves.
# Usage: small_volume.sh mount|unmount FOLDER
set -uo pipefail
action=$1 dir=$2
if [ "$action" = mount ]; then
    mkdir -p "$dir"
    mountpoint -q "$dir" || mount -t tmpfs -o size=1m splicora-small "$dir" 2>/dev/null ||
        echo "no small volume: mounting needs root" >&2
else
    mountpoint -q "$dir" && umount "$dir"
fi
exit 0
