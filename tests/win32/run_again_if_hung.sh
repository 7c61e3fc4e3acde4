#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a preview test program under Wine, and once more when its watchdog ended it as hung (exit 99,
# after printing the stacks of every thread of the prefix). Wine's GStreamer bridge, which plays
# the streams here, now and then stops for minutes on a busy machine, inside the system's filters,
# where no test of ours can end it. A second hang, and every failed assertion, fails the test.
# Usage: run_again_if_hung.sh program.exe [arguments...]
set -uo pipefail
wine_run="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/wine-run.sh"
hung=99
"$wine_run" "$@"
status=$?
if [ "$status" = "$hung" ]; then
    echo "run_again_if_hung.sh: the run hung (the stacks above); running it once more." >&2
    "$wine_run" "$@"
    status=$?
fi
exit "$status"
