#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the Windows executables that `make windows` built: per architecture an MSI installer (wixl)
# and a portable zip (the executable, a read-me and the licence), named with the version from the version
# header.
# Usage: package-windows.sh [--version 1.2.3.4] <version header> <output folder> <arch>=<splicora.exe>...
#        arch is x64 or x86; --version replaces the header's version (the tests build an upgrade with it).
set -euo pipefail
resources=$(cd "$(dirname "$0")/../resources/windows" && pwd)
license=$(cd "$(dirname "$0")/.." && pwd)/LICENSE

die() {
    echo "package-windows: $*" >&2
    exit 1
}

version=
if [ "${1:-}" = "--version" ]; then
    version=${2:-}
    shift 2
fi
[ $# -ge 3 ] || die "usage: package-windows.sh [--version V] <version header> <output folder> <arch>=<exe>..."
header=$1 out=$2
shift 2

if [ -z "$version" ]; then
    [ -f "$header" ] || die "no version header at $header: configure a Windows build first"
    version=$(sed -n 's/^#define SPLICORA_VERSION_TEXT "\(.*\)"$/\1/p' "$header")
fi
# Windows Installer takes major and minor up to 255 and the third number up to 65535; the upgrade
# rule needs the third number plus one (see splicora.wxs), so it stops one short.
IFS=. read -r major minor patch build <<<"$version"
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] && [ "$major" -le 255 ] && [ "$minor" -le 255 ] &&
    [ "$patch" -lt 65535 ] && [ "$build" -le 65535 ] ||
    die "version '$version' does not fit an MSI: four numbers, the first two up to 255, the third below 65535"
next_version=$major.$minor.$((patch + 1))

command -v wixl >/dev/null || die "wixl not found: install Debian's wixl package (scripts/install-deps.sh does)"
command -v zip >/dev/null || die "zip not found: install Debian's zip package (scripts/install-deps.sh does)"

mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

for spec in "$@"; do
    arch=${spec%%=*} exe=${spec#*=}
    case $arch in
        x64) windows="64-bit Windows" ;;
        x86) windows="32-bit or 64-bit Windows" ;;
        *) die "unknown architecture '$arch' in '$spec': x64 or x86" ;;
    esac
    [ -f "$exe" ] || die "no $arch executable at $exe: run 'make windows' first"
    name=splicora-$version-$arch

    # wixl wants file names relative to the folder it runs in, so both packages start from one folder.
    dir=$stage/$name
    mkdir -p "$dir"
    cp "$exe" "$dir/splicora.exe"
    cp "$resources/splicora.ico" "$stage/splicora.ico"
    # Notepad before Windows 10 shows bare line feeds as one long line.
    sed -e "s/@VERSION@/$version/g" -e "s/@ARCH@/$arch/g" -e "s/@WINDOWS@/$windows/g" -e 's/$/\r/' \
        "$resources/portable-readme.txt" >"$dir/README.txt"
    sed -e 's/$/\r/' "$license" >"$dir/LICENSE.txt"

    (cd "$stage" && wixl --arch "$arch" -D Version="$version" -D NextVersion="$next_version" -D Arch="$arch" \
        -D ExePath="$name/splicora.exe" -D LicensePath="$name/LICENSE.txt" -D IconPath=splicora.ico \
        -o "$out/$name.msi" "$resources/splicora.wxs")
    rm -f "$out/$name-portable.zip"
    (cd "$stage" && zip -q -X -r "$out/$name-portable.zip" "$name")
    echo "$out/$name.msi"
    echo "$out/$name-portable.zip"
done
