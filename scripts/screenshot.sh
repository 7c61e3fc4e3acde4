#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of the main window, the About box, the DVD window and the preview window, taken under
# Xvfb, written to docs/.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$build" --target tst_screenshots
# The files in the list are the tests' MPEG streams, written as ctest's fixture writes them.
streams=$(cd "$build" && pwd)/test-streams
bash "$root/tests/front/write_mpeg_streams.sh" "$streams"
# The DVD window shows the tests' dvdauthor disc, whose navigation files give real playing times.
bash "$root/tests/core/make_dvd_fixture.sh" "$build/dvd-fixture" >/dev/null || true
SPLICORA_TEST_STREAMS=$streams SPLICORA_DVD_FIXTURE=$(cd "$build" && pwd)/dvd-fixture SPLICORA_SCREENSHOT_DIR="$root/docs" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$build/tests/gui/tst_screenshots" -silent
echo "Wrote $root/docs/main-window.png, about-box.png, dvd-window.png and preview-window.png"
