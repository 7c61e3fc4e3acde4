#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program's icon from src/gui/icons/splicora.svg into the committed PNGs
# (hicolor theme sizes) and the Windows icon. Run it after changing the SVG; it needs
# rsvg-convert (librsvg2-bin) and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."

svg=src/gui/icons/splicora.svg
sizes=(16 32 48 64 128 256)
pngs=()
for size in "${sizes[@]}"; do
    out="resources/icons/hicolor/${size}x${size}/apps/splicora.png"
    mkdir -p "$(dirname "$out")"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$out"
    pngs+=("$out")
done

# Six 32-bit images; ImageMagick keeps the 256-pixel one as PNG inside the icon, as Windows expects.
convert "${pngs[@]}" -background none -type TrueColorAlpha -depth 8 resources/windows/splicora.ico
