#!/usr/bin/env bash
# Cross-builds the core and its tests for Windows and runs them under Wine.
set -euo pipefail
build=${1:-build-win}
if [ ! -f cmake/toolchain-mingw64.cmake ]; then
    echo "No Windows build yet."
    exit 0
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPLICORA_BUILD_GUI=OFF -DSPLICORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build" && ctest --output-on-failure -j "$(nproc)"
