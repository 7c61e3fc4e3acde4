#!/usr/bin/env bash
# Starts the program that `make build` made.
set -euo pipefail
build=${1:-build}
if [ -x "$build/src/app/splicora" ]; then
    exec "$build/src/app/splicora"
fi
echo "Splicora's core and tests are built; the window is not there yet."
