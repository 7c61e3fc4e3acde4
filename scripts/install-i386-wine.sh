#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes 32-bit Windows programs runnable under Wine: Wine's 32-bit half (wine32, of the i386
# architecture), and, where the kernel runs no 32-bit x86 code, qemu's user-mode emulator
# registered for such programs first; then the i386 GStreamer plug-ins through which that half's
# DirectShow plays the preview's streams. Quiet and quick when everything is already there.
# A step that is refused stops the script with a message saying which step and why.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
stop() {
    echo "install-i386-wine.sh: $*" >&2
    exit 1
}
# shellcheck source=package-manager-lock.sh
. "$here/package-manager-lock.sh"
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
runs_i386() { bash "$here/can-run-i686.sh" --kernel >/dev/null; }

binfmt=/proc/sys/fs/binfmt_misc
backports_list=/etc/apt/sources.list.d/splicora-bookworm-backports.sources
# Bookworm's own qemu (7.2) cannot map Wine's shared user data; the backported one can.
backports_suite=bookworm-backports

# The Debian archive the machine already uses, so the backports come from the same mirror.
debian_archive() {
    local uri
    uri=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | grep -v security | head -n 1)
    [ -n "$uri" ] || uri=$(sed -n 's/^deb \+\(\[[^]]*\] \+\)\?\(http[^ ]*\) \+bookworm .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -n 1)
    echo "${uri:-http://deb.debian.org/debian}"
}

install_emulator() {
    if ! installed qemu-user-static || ! /usr/bin/qemu-i386-static --version 2>/dev/null | grep -q 'version \([89]\|[1-9][0-9]\)\.'; then
        if [ ! -f "$backports_list" ]; then
            echo "Adding Debian's $backports_suite suite for qemu's user-mode emulator"
            printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
                "$(debian_archive)" "$backports_suite" | "${as_root[@]}" tee "$backports_list" >/dev/null
        fi
        echo "Installing: qemu-user-static (from $backports_suite)"
        package_apt_get update -qq || stop "apt-get update failed after adding $backports_list"
        package_apt_get install -y -qq -t "$backports_suite" qemu-user-static ||
            stop "qemu-user-static could not be installed from $backports_suite"
    fi
    if [ ! -e "$binfmt/register" ]; then
        "${as_root[@]}" mount -t binfmt_misc binfmt_misc "$binfmt" ||
            stop "binfmt_misc could not be mounted at $binfmt (the emulator cannot be registered without it)"
    fi
    # An existing registration is left as it is (the package's own, or another tool's).
    if [ ! -e "$binfmt/qemu-i386" ]; then
        echo "Registering qemu's emulator for 32-bit x86 programs"
        local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
        local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
        echo ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386-static:FOC" | "${as_root[@]}" tee "$binfmt/register" >/dev/null ||
            stop "the kernel refused the qemu-i386 registration in $binfmt/register"
    fi
    runs_i386 || stop "a 32-bit x86 program still does not run after registering qemu-i386-static"
}

if ! runs_i386; then
    install_emulator
fi

if ! installed wine32:i386; then
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        package_dpkg --add-architecture i386 || stop "dpkg refused to add the i386 architecture"
    fi
    echo "Installing: wine32:i386"
    package_apt_get update -qq || stop "apt-get update failed after adding the i386 architecture"
    package_apt_get install -y -qq wine32:i386 ||
        stop "wine32:i386 could not be installed"
    why=$(bash "$here/can-run-i686.sh") || stop "32-bit Windows programs still cannot run: $why"
fi

# DirectShow under Wine decodes through the host's GStreamer of the program's own architecture: the
# 32-bit preview needs the i386 plug-ins (the amd64 ones come with the Linux set of install-deps.sh).
gstreamer_i386=(gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386 gstreamer1.0-plugins-bad:i386
    gstreamer1.0-libav:i386)
gstreamer_missing=()
for package in "${gstreamer_i386[@]}"; do
    installed "$package" || gstreamer_missing+=("$package")
done
if [ ${#gstreamer_missing[@]} -gt 0 ]; then
    echo "Installing: ${gstreamer_missing[*]}"
    "${as_root[@]}" apt-get update -qq || stop "apt-get update failed before the i386 GStreamer plug-ins"
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${gstreamer_missing[@]}" ||
        stop "the i386 GStreamer plug-ins could not be installed: ${gstreamer_missing[*]}"
fi
