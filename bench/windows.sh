# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the Windows benchmark scripts (sourced, not run): the build folders, the programs'
# paths as Wine sees them, and whether this machine runs the i686 programs.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_win=$(cd "$root" && mkdir -p "${BUILD_WIN:-build-win64}" && cd "${BUILD_WIN:-build-win64}" && pwd)
build_win32=$(cd "$root" && mkdir -p "${BUILD_WIN32:-build-win32}" && cd "${BUILD_WIN32:-build-win32}" && pwd)

# Builds Target for both architectures and makes the Wine prefixes it will run in.
build_windows_bench() {
    bash "$root/scripts/build-windows.sh" x86_64 "$build_win" "$1" >/dev/null
    bash "$root/scripts/build-windows.sh" i686 "$build_win32" "$1" >/dev/null
    bash "$root/scripts/wine-run.sh" --prepare "$build_win"
    # A prefix made before 32-bit Wine works has no usable 32-bit half: only where it runs.
    [ -n "$(i686_blocker)" ] || bash "$root/scripts/wine-run.sh" --prepare "$build_win32"
}

# Why the i686 programs cannot run here; nothing when they can.
i686_blocker() { bash "$root/scripts/can-run-i686.sh" || true; }

# Wine sees the Unix root as drive Z:.
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }

# Runs a Windows program under Wine, its carriage returns dropped.
wine_run() { bash "$root/scripts/wine-run.sh" "$@" | tr -d '\r'; }
