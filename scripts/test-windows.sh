#!/usr/bin/env bash
# Cross-builds Splicora and its tests for Windows (MinGW-w64) and runs them under Wine: the core,
# the front layer and the program's windows for x86_64; the windows alone for i686, run where
# the machine can run Wine's 32-bit half.
# Usage: test-windows.sh [x86_64 build folder] [i686 build folder]   (default build-win64 build-win32)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win64}
build32=${2:-build-win32}
jobs=$(nproc)

bash scripts/build-windows.sh x86_64 "$build" all
# Make the Wine prefix once, before the tests start in parallel.
bash scripts/wine-run.sh --prepare "$build"
(cd "$build" && ctest --output-on-failure -j "$jobs")

bash scripts/build-windows.sh i686 "$build32" splicora win32_window_test
if bash scripts/can-run-i386.sh && [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
    bash scripts/wine-run.sh --prepare "$build32"
    (cd "$build32" && ctest --output-on-failure -R '^win32\.')
else
    echo "i686: built $build32/src/win32/splicora.exe and the window tests; not run, this machine runs no 32-bit programs."
fi
