#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Splicora needs. Quiet and quick when everything is already there.
# Usage: install-deps.sh [linux|format|all]
#   linux  building, running and packaging the Linux program (make run, make package)
#   format clang-format alone, for scripts/check-format.sh
#   all    also what the tests and benchmarks use, the format check, and the Windows programs'
#          toolchains and Wine, its 32-bit half included (make test, make windows, make package-windows,
#          make bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=${1:-all}

linux_packages=(
    build-essential cmake ninja-build pkg-config git
    # The build configures the tests and benchmarks too, so their libraries come with it.
    libgtest-dev googletest
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
    # The preview: Qt Multimedia over GStreamer, with the plug-ins that play DVD and MPEG-1 program
    # streams (the demuxer is in -bad, the MPEG video, AC-3 and MP2 decoders in -libav).
    qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
    gstreamer1.0-libav
    locales xdg-utils fonts-wine
    appstream desktop-file-utils dpkg-dev file
)
format_packages=(clang-format)
test_and_windows_packages=(
    # dvdauthor writes the tests' DVD; lsdvd (libdvdread) checks the navigation reader against it.
    ffmpeg dvdauthor lsdvd xvfb xauth imagemagick fonts-dejavu-core librsvg2-bin
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64
    wixl msitools zip unzip
    "${format_packages[@]}"
)
# The locale tests switch to these; a fresh machine has only C.UTF-8.
test_locales=(de_DE fr_FR ru_RU pt_BR cs_CZ)

case "$mode" in
    linux) packages=("${linux_packages[@]}") ;;
    format) packages=("${format_packages[@]}") ;;
    all) packages=("${linux_packages[@]}" "${test_and_windows_packages[@]}") ;;
    *)
        echo "install-deps.sh: unknown set '$mode' (linux, format or all)" >&2
        exit 2
        ;;
esac

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

apt_updated=
apt_install() { # [apt-get options...] -- packages...
    local options=()
    while [ "$1" != "--" ]; do
        options+=("$1")
        shift
    done
    shift
    echo "Installing: $*"
    if [ -z "$apt_updated" ]; then
        "${as_root[@]}" apt-get update -qq
        apt_updated=yes
    fi
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${options[@]}" "$@"
}

stop() {
    echo "install-deps.sh: $*" >&2
    exit 1
}

# One query for the whole list: a query a package costs a tenth of a second each.
present=$(dpkg-query -W -f='${Package}\t${db:Status-Status}\n' "${packages[@]}" 2>/dev/null | awk -F'\t' '$2 == "installed" { print $1 }' || true)
missing=()
for p in "${packages[@]}"; do
    grep -qxF "$p" <<<"$present" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt_install -- "${missing[@]}"
fi

if [ "$mode" = all ]; then
    bash "$here/install-i386-wine.sh"
fi

[ "$mode" != format ] || exit 0

# Last, after every other install: a later install that touches the C library runs locale-gen,
# which rebuilds only the locales listed in /etc/locale.gen and drops any other.
locale_missing=()
for loc in "${test_locales[@]}"; do
    locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$" || locale_missing+=("$loc")
    grep -qx "$loc.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null || locale_missing+=("$loc")
done
if [ ${#locale_missing[@]} -gt 0 ]; then
    for loc in "${test_locales[@]}"; do
        if ! grep -qx "$loc.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
            echo "$loc.UTF-8 UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
        fi
    done
    "${as_root[@]}" locale-gen >/dev/null || stop "locale-gen failed: the language tests need ${test_locales[*]}"
fi
