#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Splicora for Windows with MinGW-w64 (posix threads, linked statically).
# Usage: build-windows.sh x86_64|i686 BUILD_FOLDER [targets...]
#   With no targets it builds the program only: BUILD_FOLDER/src/win32/splicora.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
arch=$1 build=$2
shift 2
case "$arch" in
    x86_64) toolchain=cmake/toolchain-mingw64.cmake ;;
    i686) toolchain=cmake/toolchain-mingw32.cmake ;;
    *) echo "build-windows.sh: unknown architecture '$arch' (x86_64 or i686)" >&2; exit 2 ;;
esac
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(splicora)

# One build of a folder at a time: two goals of `make -j` may ask for the same one.
mkdir -p "$build"
exec 9>"$build/.build-windows.lock"
flock 9

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPLICORA_BUILD_GUI=OFF -DSPLICORA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
