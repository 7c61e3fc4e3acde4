#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the Windows packages hold the built programs and the licence; installs, upgrades and
# removes them under Wine, in a copy of a once-booted prefix,
# starts the installed 32-bit program from its Start menu shortcut and both portable programs, under
# Wine's null display driver.
# Usage: check_windows_packages.sh <packages folder> <version header> <x64 splicora.exe> <x86 splicora.exe>
#                                  <file_version.exe> <work folder>
# The work folder keeps the booted prefix between runs; each run works in a fresh copy of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
packages=$1 header=$2 exe_x64=$3 exe_x86=$4 file_version=$5 work=$6
wine_run=$root/scripts/wine-run.sh
version=$(sed -n 's/^#define SPLICORA_VERSION_TEXT "\(.*\)"$/\1/p' "$header")
IFS=. read -r major minor patch build <<<"$version"
newer_version=$major.$minor.$((patch + 1)).$build

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
note() { echo "-- $*"; }

mkdir -p "$work"
work=$(cd "$work" && pwd)
export WINEPREFIX=$work/wineprefix-base
bash "$wine_run" --prepare "$work"
run=$(mktemp -d "$work/run.XXXXXX")
cleanup() {
    WINEPREFIX=$run/prefix timeout 30 wineserver -k >/dev/null 2>&1 || true
    rm -rf "$run"
}
trap cleanup EXIT
# A copy costs seconds where a fresh wineboot costs most of a minute.
cp -a "$WINEPREFIX" "$run/prefix"
export WINEPREFIX=$run/prefix
drive_c=$WINEPREFIX/drive_c

wine() { timeout 180 bash "$wine_run" "$@"; }
windows_path() { echo "Z:${1//\//\\}"; }
msiexec() { # /i or /x, package; the quiet run's exit code, of which Wine passes on the low byte
    wine msiexec "$1" "$(windows_path "$2")" /qn
}
# The Uninstall entries Windows lists under installed apps, one "key|name|version|publisher" line each;
# a 32-bit package's entry lives in the 32-bit view of the registry.
installed_apps() {
    local key='Microsoft\Windows\CurrentVersion\Uninstall'
    { wine reg query "HKLM\\Software\\$key" /s || true; wine reg query "HKLM\\Software\\Wow6432Node\\$key" /s || true; } |
        tr -d '\r' | awk '
        /^HKEY/ { if (name != "") print key "|" name "|" ver "|" pub; key = $0; name = ver = pub = "" }
        $1 == "DisplayName" { name = $3 } $1 == "DisplayVersion" { ver = $3 }
        $1 == "Publisher" { $1 = $2 = ""; sub(/^ +/, ""); pub = $0 }
        END { if (name != "") print key "|" name "|" ver "|" pub }' | grep '|Splicora|' || true
}
is_program_icon() { # a C:\ path; true when that file in the prefix is the program's icon
    local file=${1#C:\\}
    [ -n "$1" ] && cmp -s "$drive_c/${file//\\//}" "$root/resources/windows/splicora.ico"
}
# Windows puts a per-machine shortcut in the common Start menu; Wine 8's msi puts it in the
# user's, since it does not yet switch ProgramMenuFolder for ALLUSERS installs.
start_menu_shortcuts() {
    find "$drive_c/ProgramData/Microsoft/Windows/Start Menu" "$drive_c/users" -name 'Splicora.lnk' 2>/dev/null || true
}
# Checks that exactly one Splicora of the version is installed, its exe where the arch puts it.
expect_installed() { # version, arch, exe as built
    local want_version=$1 arch=$2 built=$3 folder apps shortcut icon
    case $arch in
        x64) folder="Program Files" ;;
        x86) folder="Program Files (x86)" ;;
    esac
    apps=$(installed_apps)
    [ "$(printf '%s\n' "$apps" | grep -c .)" -eq 1 ] || fail "$arch $want_version: not exactly one installed Splicora: $apps"
    [[ "$apps" == *"|Splicora|$want_version|The Splicora team" ]] ||
        fail "$arch $want_version: installed apps show '$apps', not version $want_version by The Splicora team"
    cmp -s "$drive_c/$folder/Splicora/splicora.exe" "$built" ||
        fail "$arch $want_version: C:\\$folder\\Splicora\\splicora.exe missing or not the built one"
    cmp -s "$drive_c/$folder/Splicora/LICENSE.txt" "$license_txt" ||
        fail "$arch $want_version: C:\\$folder\\Splicora\\LICENSE.txt missing or not the GPL"
    local other="Program Files"
    [ "$arch" = x64 ] && other="Program Files (x86)"
    [ ! -e "$drive_c/$other/Splicora" ] || fail "$arch $want_version: C:\\$other\\Splicora is left over"
    local reported
    reported=$(wine "$file_version" "C:\\$folder\\Splicora\\splicora.exe" | tr -d '\r') || true
    [ "$reported" = "$version" ] || fail "$arch: the installed exe reports version '$reported', not $version"

    shortcut=$(start_menu_shortcuts)
    if [ "$(printf '%s\n' "$shortcut" | grep -c .)" -ne 1 ]; then
        fail "$arch $want_version: not exactly one Start menu shortcut: $shortcut"
    else
        # The link keeps its target as plain text, its icon as UTF-16 text.
        strings -a "$shortcut" | grep -qxF "C:\\$folder\\Splicora\\splicora.exe" ||
            fail "$arch $want_version: the shortcut does not lead to C:\\$folder\\Splicora\\splicora.exe"
        icon=$(strings -a -el "$shortcut" | sed -n 's/^.*\(C:\\windows\\Installer\\.*\.ico\)$/\1/p')
        is_program_icon "$icon" || fail "$arch $want_version: the shortcut shows no Splicora icon ('$icon')"
    fi
    # The icon installed apps show (ARPPRODUCTICON), kept by Windows Installer.
    icon=$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s /v ProductIcon | tr -d '\r' |
        sed -n 's/^ *ProductIcon *REG_SZ *//p')
    is_program_icon "$icon" ||
        fail "$arch $want_version: installed apps show no Splicora icon ('$icon')"
}

note "the packages carry the built executables and the licence"
# The licence as Windows' Notepad reads it: the LICENSE file with Windows line ends.
license_txt=$run/LICENSE.txt
sed 's/$/\r/' "$root/LICENSE" >"$license_txt"
for arch in x64 x86; do
    built=$exe_x64
    [ "$arch" = x86 ] && built=$exe_x86
    name=splicora-$version-$arch
    unzip -q -o "$packages/$name-portable.zip" -d "$run/zip-$arch"
    [ "$(cd "$run/zip-$arch" && find . -type f | sort | tr '\n' ' ')" = "./$name/LICENSE.txt ./$name/README.txt ./$name/splicora.exe " ] ||
        fail "$name-portable.zip: not exactly $name/splicora.exe, $name/README.txt and $name/LICENSE.txt"
    cmp -s "$run/zip-$arch/$name/splicora.exe" "$built" || fail "$name-portable.zip: splicora.exe is not the built one"
    grep -q "Splicora $version" "$run/zip-$arch/$name/README.txt" || fail "$name-portable.zip: the read-me names no version"
    cmp -s "$run/zip-$arch/$name/LICENSE.txt" "$license_txt" || fail "$name-portable.zip: LICENSE.txt is not the GPL"
    msiextract -C "$run/msi-$arch" "$packages/$name.msi" >/dev/null
    cmp -s "$(find "$run/msi-$arch" -name splicora.exe)" "$built" || fail "$name.msi: splicora.exe is not the built one"
    cmp -s "$(find "$run/msi-$arch" -name LICENSE.txt)" "$license_txt" || fail "$name.msi: LICENSE.txt is not the GPL"
done

# Starts a program and closes it as a user would; wine-run.sh's prefixes draw with the null display
# driver, so a window needs no X server.
start_and_close() { # what is started (for the messages), program (a Linux or C:\ path)
    local what=$1 exe=$2 program asked= code
    note "start $what and close it"
    wine "$exe" &
    program=$!
    # taskkill without /f posts WM_CLOSE to the program's top-level windows; it is repeated, since a
    # request that comes before the main window exists reaches no window that ends the program.
    for _ in $(seq 60); do
        kill -0 "$program" 2>/dev/null || break
        wine taskkill /im splicora.exe >/dev/null 2>&1 && asked=yes
        sleep 0.5
    done
    if kill -0 "$program" 2>/dev/null; then
        fail "$what did not end within 30 s of close requests"
        WINEPREFIX=$WINEPREFIX timeout 30 wineserver -k || true
    elif [ -z "$asked" ]; then
        wait "$program" && code=0 || code=$?
        fail "$what ended by itself with code $code before it showed a window"
    else
        wait "$program" && code=0 || code=$?
        [ "$code" -eq 0 ] || fail "$what ended with code $code after its window was closed"
    fi
}

find "$drive_c" | sort >"$run/before.txt"

note "install the x64 MSI"
msiexec /i "$packages/splicora-$version-x64.msi" || fail "x64 install ended with code $?"
expect_installed "$version" x64 "$exe_x64"

# Same version, other product code: it replaces the installed one instead of landing beside it.
note "install the x86 MSI of the same version over it"
msiexec /i "$packages/splicora-$version-x86.msi" || fail "x86 install ended with code $?"
expect_installed "$version" x86 "$exe_x86"
# The 32-bit program, as the Start menu starts it: the shortcut's own target.
start_and_close "the installed x86 program from its Start menu shortcut" \
    "$(strings -a "$(start_menu_shortcuts | head -n 1)" | grep -x 'C:\\.*\\splicora\.exe' | head -n 1)"

note "upgrade to $newer_version"
bash "$root/scripts/package-windows.sh" --version "$newer_version" - "$run/newer" x64="$exe_x64" >/dev/null
newer=$run/newer/splicora-$newer_version-x64.msi
msiexec /i "$newer" || fail "upgrade to $newer_version ended with code $?"
expect_installed "$newer_version" x64 "$exe_x64"

note "an older version is refused"
if msiexec /i "$packages/splicora-$version-x64.msi"; then
    fail "installing $version over $newer_version succeeded"
fi
expect_installed "$newer_version" x64 "$exe_x64"

note "uninstall"
msiexec /x "$newer" || fail "uninstall ended with code $?"
timeout 60 wineserver -w || true # writes the registry out
find "$drive_c" | sort >"$run/after.txt"
# Nothing added stays and nothing that was there goes, but Windows Installer's own cache folder,
# which every Windows has; nothing may stay in it.
changed=$(comm -3 "$run/before.txt" "$run/after.txt" | grep -vx "[[:space:]]*$drive_c/windows/Installer" || true)
[ -z "$changed" ] || fail "the uninstall leaves the files differing from before the install (gone, then indented: added): $changed"
# The upgrade code as Windows Installer stores it: each group's hex digits reversed, the last two
# groups byte by byte.
packed_upgrade_code=FCCF7CD56AADE124B982F5DFCB3D8221
if grep -il -e splicora -e "$packed_upgrade_code" "$WINEPREFIX"/*.reg; then
    fail "registry entries left behind after uninstall"
fi

for arch in x64 x86; do
    start_and_close "the $arch portable program" "$run/zip-$arch/splicora-$version-$arch/splicora.exe"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "Windows packages $version install, start from the Start menu, upgrade, refuse a downgrade, uninstall cleanly and run portable (x64 and x86)."
