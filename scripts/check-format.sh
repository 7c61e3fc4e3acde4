#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ file of the tree differs from what clang-format makes of it with the repository's
# .clang-format (`clang-format -i FILE` mends one), or when a source file has no licence line near its
# top. Installs clang-format where it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh format
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "Every C++ file is formatted as .clang-format says."
spdx='SPDX-License-Identifier: GPL-3.0-or-later'
unlicensed=$(git ls-files '*.cpp' '*.h' '*.h.in' '*.rc' '*.sh' '*.cmake' '*CMakeLists.txt' Makefile .ci/run '*.wxs' |
    while read -r f; do head -n 3 "$f" | grep -qF "$spdx" || echo "$f"; done)
if [ -n "$unlicensed" ]; then
    echo "check-format.sh: these files lack the line '$spdx' near their top:" >&2
    echo "$unlicensed" >&2
    exit 1
fi
echo "Every source file carries the licence line."
