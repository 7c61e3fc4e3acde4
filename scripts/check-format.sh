#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it with the repository's
# .clang-format; `clang-format -i FILE` mends one. Installs clang-format where it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh format
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "Every C++ file is formatted as .clang-format says."
