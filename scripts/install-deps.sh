#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Splicora need.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
    ffmpeg locales
    g++-mingw-w64-x86-64 wine wine64
    xvfb xauth xdg-utils imagemagick fonts-dejavu-core fonts-wine qt6-translations-l10n
    appstream desktop-file-utils dpkg-dev file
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

# The locale tests switch to these; a fresh machine has only C.UTF-8.
for loc in de_DE fr_FR ru_RU pt_BR cs_CZ; do
    if ! locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$"; then
        "${sudo_cmd[@]}" localedef -i "$loc" -f UTF-8 "$loc.UTF-8" >/dev/null 2>&1 || true
    fi
done
