#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix (never system-wide) and checks that what a desktop
# needs is in place: the program, a valid menu entry whose Exec and Icon resolve to installed
# files, that takes files from "Open with" and names the windows' class, the icon in every hicolor
# size, AppStream data that validates against the tree, and the licence in Debian's machine-readable
# copyright format, where the .deb keeps it.
# Usage: check_install_tree.sh <build folder> <app id> <version> <icon sizes...>
set -euo pipefail
build=$1 app_id=$2 version=$3
shift 3
sizes=("$@")

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
entry_value() { # key; the value from the desktop entry
    sed -n "s/^$1=//p" "$desktop" | head -n 1
}

[ -x "$prefix/bin/splicora" ] || fail "bin/splicora is missing or not executable"

desktop=$prefix/share/applications/$app_id.desktop
if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
    exec_name=$(entry_value Exec | cut -d' ' -f1)
    [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
    [ "$(entry_value Exec)" = "$exec_name %F" ] || fail "Exec does not take files and folders (%F)"
    for type in video/mpeg x-content/video-dvd; do
        entry_value MimeType | tr ';' '\n' | grep -qx "$type" || fail "MimeType lacks $type"
    done
    # The program's windows carry its product name as their class (the application's name).
    product=$(sed -n 's/^#define SPLICORA_PRODUCT_NAME "\(.*\)"$/\1/p' "$build/generated/splicora_version.h")
    [ "$(entry_value StartupWMClass)" = "$product" ] || fail "StartupWMClass is not $product"
    icon=$(entry_value Icon)
    [ -n "$icon" ] || fail "the desktop entry names no icon"
    for size in "${sizes[@]}"; do
        png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
        if [ -f "$png" ]; then
            file -b "$png" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
                fail "$png is not a $size-pixel RGBA PNG: $(file -b "$png")"
        else
            fail "icon missing: ${size}x${size}/apps/$icon.png"
        fi
    done
    [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "icon missing: scalable/apps/$icon.svg"
else
    fail "desktop entry missing: share/applications/$app_id.desktop"
fi

metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
if [ -f "$metainfo" ]; then
    # validate-tree also finds the desktop entry that the launchable names.
    appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the install tree"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "no release entry for version $version"
    grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
        fail "the AppStream data does not give the licence as GPL-3.0-or-later"
else
    fail "AppStream data missing: share/metainfo/$app_id.metainfo.xml"
fi

copyright=$prefix/share/doc/splicora/copyright
if [ -f "$copyright" ]; then
    # The header paragraph names the format; every Files paragraph has its copyright and a licence
    # whose text a stand-alone License paragraph (indented lines) gives.
    problems=$(awk 'BEGIN { RS = ""; FS = "\n" }
        NR == 1 { if ($1 != "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/") print "no Format header"; next }
        { files = copyright = text = 0; license = ""
          for (i = 1; i <= NF; i++) {
              if ($i ~ /^Files: /) files = 1
              if ($i ~ /^Copyright: /) copyright = 1
              if ($i ~ /^License: /) license = substr($i, 10)
              if ($i ~ /^ /) text = 1
          }
          if (files) { if (!copyright || license == "") print "paragraph " NR " lacks Copyright or License"; used[license] = 1 }
          else if (license != "" && text) spelled[license] = 1 }
        END { for (l in used) if (!(l in spelled)) print "no text for licence " l }' "$copyright")
    [ -z "$problems" ] || fail "share/doc/splicora/copyright is not in the machine-readable format: $problems"
    grep -qx "License: GPL-3+" "$copyright" || fail "share/doc/splicora/copyright does not license the program as GPL-3+"
else
    fail "licence missing: share/doc/splicora/copyright"
fi

[ "$failures" -eq 0 ] || exit 1
echo "Install tree complete and valid for $app_id $version."
