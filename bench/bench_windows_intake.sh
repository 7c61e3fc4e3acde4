#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program under Wine: one batch of 10,000 small MPEG files (warm in the page cache)
# added through its main window to an empty list, then the same batch below row 2 of that list.
# x86_64, and i686 as information where this machine runs it.
# Usage: bench_windows_intake.sh [native build folder, unused]   (BUILD_WIN, BUILD_WIN32 name the Windows ones)
set -euo pipefail
source "$(dirname "$0")/intake_files.sh"
source "$(dirname "$0")/windows.sh"
count=${INTAKE_FILES:-10000}
build_windows_bench windows_intake_bench
i686_not_run=$(i686_blocker)
work="$build_win/bench-windows-intake"
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
size=$(make_intake_files "$work" "$count")

echo "Windows intake under Wine: $count files of $size bytes each, through the main window"
echo "  load average $(cut -d' ' -f1-3 /proc/loadavg) before, $(nproc) cores"
echo "  x86_64 (goals: into an empty list under 2.5 s, below row 2 under 3 s)"
wine_run "$build_win/bench/windows/windows_intake_bench.exe" "$(windows_path "$work/files")" "${ROUNDS:-3}" | sed 's/^/    /'
if [ -n "$i686_not_run" ]; then
    echo "  i686: not run ($i686_not_run)"
else
    echo "  i686 (information)"
    wine_run "$build_win32/bench/windows/windows_intake_bench.exe" "$(windows_path "$work/files")" "${ROUNDS:-3}" | sed 's/^/    /'
fi
echo "  load average $(cut -d' ' -f1-3 /proc/loadavg) after"
