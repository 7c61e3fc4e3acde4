#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Splicora need.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
    ffmpeg locales
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 librsvg2-bin
    xvfb xauth xdg-utils imagemagick fonts-dejavu-core fonts-wine qt6-translations-l10n
    appstream desktop-file-utils dpkg-dev file
    wixl msitools zip unzip
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

# 32-bit Windows programs run under Wine's 32-bit half (wine32, of the i386 architecture), which
# needs a kernel that runs 32-bit programs. Some virtual machines' kernels cannot: there the
# i686 build is made but not run, and the i386 packages are not worth their install time.
if bash "$(dirname "$0")/can-run-i386.sh" && ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "ok installed"; then
    echo "Installing: wine32:i386"
    "${sudo_cmd[@]}" dpkg --add-architecture i386
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq wine32:i386
fi

# The locale tests switch to these; a fresh machine has only C.UTF-8.
for loc in de_DE fr_FR ru_RU pt_BR cs_CZ; do
    if ! locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$"; then
        "${sudo_cmd[@]}" localedef -i "$loc" -f UTF-8 "$loc.UTF-8" >/dev/null 2>&1 || true
    fi
done
