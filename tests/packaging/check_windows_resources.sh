#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles the program's Windows resource script with the MinGW resource compiler, reads the result
# back as text and checks the icon group, the manifest and the version block made it in.
# Usage: check_windows_resources.sh <windres> <resources/windows folder> <generated header folder> <version>
set -euo pipefail
windres=$1 rc_dir=$2 generated_dir=$3 version=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$windres" -I "$generated_dir" -I "$rc_dir" -O res -o "$work/splicora.res" "$rc_dir/splicora.rc"
"$windres" -J res -O rc -i "$work/splicora.res" -o "$work/decompiled.rc"
rc=$work/decompiled.rc

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect_line() { # description, fixed text a line must contain
    grep -qF -- "$2" "$rc" || fail "$1: no line with '$2'"
}

# One icon group of six 32-bit images: 16, 32, 48, 64, 128 and 256 (written as 0) pixels.
expect_line "icon group" 'RT_GROUP_ICON'
expect_line "icon group" 'Has 6 elements.'
for size in 020 040 060 100 200 000; do
    expect_line "icon image" "\"\\${size}\\${size}\\000\\000\", 1, 32,"
done
[ "$(grep -c 'RT_ICON \*/' "$rc")" -eq 6 ] || fail "icon: expected six RT_ICON images"

# The manifest as resource 1 of type 24, with themed common controls, no elevation, per-monitor DPI
# and long paths.
expect_line "manifest" '1 24 /* RT_MANIFEST */'
expect_line "manifest" 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""'
expect_line "manifest" 'level=""asInvoker""'
expect_line "manifest" '>PerMonitorV2, PerMonitor</dpiAwareness>'
expect_line "manifest" '>true</longPathAware>'

# The version block carries the project's version, in numbers and as text.
IFS=. read -r major minor patch build <<<"$version"
expect_line "version" "FILEVERSION ${major}, ${minor}, ${patch}, ${build:-0}"
expect_line "version" "VALUE \"FileVersion\", \"$version\""

if [ "$failures" -ne 0 ]; then
    echo "--- decompiled resources (without data lines) ---"
    grep -v '^ *0x' "$rc" | head -100
    exit 1
fi
echo "Windows resources compile with icon, manifest and version $version."
