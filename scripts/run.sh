#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program that `make build` made.
set -euo pipefail
build=${1:-build}
if [ ! -x "$build/src/app/splicora" ]; then
    echo "No program in $build/src/app: was it configured with SPLICORA_BUILD_GUI=OFF?" >&2
    exit 1
fi
exec "$build/src/app/splicora"
