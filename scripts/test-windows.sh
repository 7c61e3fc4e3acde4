#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Splicora and its tests for Windows (MinGW-w64) and runs the same suites under Wine
# for both architectures: the core, the front layer, the program's windows and the languages.
# 32-bit programs need Wine's 32-bit half; where the kernel runs no 32-bit code it runs under
# qemu's user-mode emulator (scripts/install-i386-wine.sh sets both up).
# SPLICORA_SKIP_I686_TESTS=1 skips the i686 runs knowingly; the run's last line then says so.
# Usage: test-windows.sh [x86_64 build folder] [i686 build folder]   (default build-win64 build-win32)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win64}
build32=${2:-build-win32}
jobs=$(nproc)

run_suites() { # architecture, build folder
    echo "== Windows tests, $1 =="
    # The Windows benchmarks too, built only, so that they keep building with the program.
    bash scripts/build-windows.sh "$1" "$2" all windows_merge_bench windows_intake_bench
    # Make the Wine prefix once, before the tests start in parallel.
    bash scripts/wine-run.sh --prepare "$2"
    (cd "$2" && ctest --output-on-failure -j "$jobs")
}

run_suites x86_64 "$build"

if [ "${SPLICORA_SKIP_I686_TESTS:-}" = 1 ]; then
    bash scripts/build-windows.sh i686 "$build32" all
    echo "i686: built the program and every Windows test in $build32; NOT RUN (SPLICORA_SKIP_I686_TESTS=1)."
    exit 0
fi
if ! why=$(bash scripts/can-run-i686.sh); then
    echo "test-windows.sh: this machine cannot run 32-bit Windows programs: $why; 'make deps' sets them up." >&2
    echo "  SPLICORA_SKIP_I686_TESTS=1 skips the i686 runs knowingly." >&2
    exit 1
fi
run_suites i686 "$build32"
