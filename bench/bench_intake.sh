#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cost of adding one batch of 10,000 small MPEG files (warm in the page cache) to an empty list,
# then of inserting the same batch below row 2 of that list.
set -euo pipefail
source "$(dirname "$0")/intake_files.sh"
build=$(cd "${1:-build}" && pwd)
count=${INTAKE_FILES:-10000}
bench="$build/bench/gui_intake_bench"
work="$build/bench-intake"
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
size=$(make_intake_files "$work" "$count")

echo "intake: $count files of $size bytes each"
"$bench" "$work/files" "${ROUNDS:-3}"
