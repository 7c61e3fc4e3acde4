#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `make run` (or the goal given third, such as `package`) must build the program and what it
# links, and nothing of the tests or benchmarks, so the window or the package comes without
# waiting for the whole suite to compile.
set -euo pipefail
source_dir=$1
build=$2
goal=${3:-run}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

builds=$(make -s -n -C "$source_dir" "$goal" BUILD="$build" | grep -E '^cmake --build ' || true)
[ -n "$builds" ] || fail "make $goal builds nothing"
targets=$(sed -n 's/.*--target \([^ ]*\).*/\1/p' <<<"$builds")
[ -n "$targets" ] || fail "make $goal builds every target: $builds"
for target in $targets; do
    [ "$target" != package ] || fail "make $goal builds the package target, which builds everything first"
    # Outputs are named relative to the build folder: tests/... and bench/... are the suite's.
    extra=$(ninja -C "$build" -t commands "$target" | grep -oE -- '-o (tests|bench)/[^ ]*' || true)
    [ -z "$extra" ] || fail "make $goal builds for $target: $(head -n 1 <<<"$extra")"
done
echo "make $goal builds only: $targets"
