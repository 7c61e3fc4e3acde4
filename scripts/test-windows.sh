#!/usr/bin/env bash
# Cross-builds the core, the front layer and their tests for Windows (MinGW-w64) and runs them under Wine.
# Usage: test-windows.sh [build folder]   (default build-win)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}
jobs=$(nproc)

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPLICORA_BUILD_GUI=OFF -DSPLICORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

# Make the Wine prefix once, before the tests start in parallel.
bash scripts/wine-run.sh --prepare "$build"

cd "$build" && ctest --output-on-failure -j "$jobs"
