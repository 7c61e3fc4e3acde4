#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows executable under Wine: a private prefix in the build folder, no debug output, no display.
# Usage: wine-run.sh program.exe [arguments...]
#        wine-run.sh --prepare BUILD_FOLDER   (creates the prefix; later runs find it ready)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

wine_loader() {
    if [ -x /usr/lib/wine/wine64 ]; then
        echo /usr/lib/wine/wine64
    else
        command -v wine64 || command -v wine
    fi
}

# The build folder that holds a path: the nearest folder upward with a CMakeCache.txt.
build_folder_of() {
    local dir
    dir=$(cd "$1" && pwd)
    while [ "$dir" != "/" ]; do
        if [ -f "$dir/CMakeCache.txt" ]; then
            echo "$dir"
            return
        fi
        dir=$(dirname "$dir")
    done
    echo "${TMPDIR:-/tmp}"
}

# Creates the prefix once; parallel first runs wait for each other instead of racing.
# Windows are drawn by Wine's null display driver, so the window tests need no X server.
# A prefix made before 32-bit programs could run has no usable syswow64 (they fail with "could not
# load kernel32.dll"): once they can, such a prefix is made anew.
lacks_32bit_half() {
    [ -f "$WINEPREFIX/.splicora-ready" ] && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ] &&
        bash "$here/can-run-i686.sh" >/dev/null
}

prepare_prefix() {
    [ -f "$WINEPREFIX/.splicora-ready" ] && [ -f "$WINEPREFIX/.splicora-null-display" ] && ! lacks_32bit_half && return
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if lacks_32bit_half; then
            timeout 60 wineserver -k >/dev/null 2>&1 || true
            rm -rf "$WINEPREFIX"
            mkdir -p "$WINEPREFIX"
        fi
        if [ ! -f "$WINEPREFIX/.splicora-ready" ]; then
            timeout 300 "$(wine_loader)" wineboot -i >/dev/null 2>&1 || true
            timeout 60 wineserver -w >/dev/null 2>&1 || true
            touch "$WINEPREFIX/.splicora-ready"
        fi
        if [ ! -f "$WINEPREFIX/.splicora-null-display" ]; then
            timeout 120 "$(wine_loader)" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 || true
            timeout 60 wineserver -w >/dev/null 2>&1 || true
            touch "$WINEPREFIX/.splicora-null-display"
        fi
    ) 9>"$WINEPREFIX.lock"
}

export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko installers at first start: console programs need neither. No winemenubuilder
# either: shortcuts made inside the prefix must not become menu entries of the Linux desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

if [ "${1:-}" = "--prepare" ]; then
    export WINEPREFIX=${WINEPREFIX:-$(build_folder_of "${2:-.}")/wineprefix}
    prepare_prefix
    exit 0
fi

export WINEPREFIX=${WINEPREFIX:-$(build_folder_of "$(dirname "$1")")/wineprefix}
prepare_prefix
# A run that must see its own LANG starts its own wineserver: one left over from earlier runs
# of the prefix may still carry their locale.
if [ -n "${SPLICORA_WINE_OWN_SERVER:-}" ]; then
    timeout 60 wineserver -w >/dev/null 2>&1 || true
fi
exec "$(wine_loader)" "$@"
