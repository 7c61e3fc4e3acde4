#!/usr/bin/env bash
# Runs every benchmark script in bench/ against the build folder given.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
for script in "$here"/bench_*.sh; do
    [ -e "$script" ] || continue
    bash "$script" "$build"
done
