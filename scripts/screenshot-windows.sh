#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of the Windows program (main window with files, progress window mid-job, About box, DVD window,
# preview window playing a 16:9 stream),
# taken under Xvfb and Wine's X11 driver, written to docs/ as PNG.
# Usage: screenshot-windows.sh [x86_64 build folder]   (default build-win64)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$root" && mkdir -p "${1:-build-win64}" && cd "${1:-build-win64}" && pwd)
bash "$root/scripts/build-windows.sh" x86_64 "$build" win32_window_test

# A prefix of its own: the test prefix draws with the null driver. Unmanaged windows (no window
# manager in Xvfb) close at once instead of waiting two seconds each.
export WINEPREFIX="$build/wineprefix-screenshots" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset WAYLAND_DISPLAY
pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
export SPLICORA_SCREENSHOT_DIR="Z:${pictures//\//\\}" LANG=C.UTF-8
# The DVD window shows the tests' dvdauthor disc of a film chained over three titles.
bash "$root/tests/core/make_dvd_fixture.sh" "$build/dvd-fixture" >/dev/null || true
bash "$root/tests/core/make_dvd_shapes.sh" "$build/dvd-shapes" >/dev/null || true
export SPLICORA_DVD_FIXTURE="$build/dvd-fixture" SPLICORA_DVD_SHAPES="$build/dvd-shapes"
# The preview window plays the Windows preview tests' 16:9 PAL stream.
bash "$root/tests/win32/write_preview_streams.sh" "$build/preview-streams"
export SPLICORA_PREVIEW_STREAMS="Z:$build/preview-streams"
# The test asks for each picture through a request file (name, left, top, width, height) and
# goes on once the PNG is there.
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" bash -c '
    set -e
    build=$0 pictures=$1
    if [ ! -f "$WINEPREFIX/.splicora-screenshots" ]; then
        timeout 300 /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true
        /usr/lib/wine/wine64 reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.splicora-screenshots"
    fi
    (cd "$build" && timeout 300 /usr/lib/wine/wine64 tests/win32/win32_window_test.exe \
        --gtest_filter=Screenshots.* --gtest_brief=1) &
    test_run=$!
    while kill -0 "$test_run" 2>/dev/null; do
        if [ -f "$pictures/request" ]; then
            read -r name left top width height <"$pictures/request"
            rm -f "$pictures/request"
            sleep 0.5
            import -window root -display "$DISPLAY" -crop "${width}x${height}+${left}+${top}" +repage \
                "$pictures/shot.png"
            mv "$pictures/shot.png" "$pictures/$name.png"
        fi
        sleep 0.1
    done
    wait "$test_run"
    wineserver -k || true
' "$build" "$pictures"
for name in windows-main-window windows-progress-window windows-about-box windows-dvd-window windows-preview-window; do
    cp "$pictures/$name.png" "$root/docs/$name.png"
done
echo "Wrote $root/docs/windows-main-window.png, windows-progress-window.png, windows-about-box.png, windows-dvd-window.png and windows-preview-window.png"
