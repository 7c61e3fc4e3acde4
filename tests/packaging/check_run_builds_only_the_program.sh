#!/usr/bin/env bash
# `make run` must build the program and what it links, and nothing of the tests or benchmarks,
# so the window appears without waiting for the whole suite to compile.
set -euo pipefail
source_dir=$1
build=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

builds=$(make -s -n -C "$source_dir" run BUILD="$build" | grep -E '^cmake --build ' || true)
[ -n "$builds" ] || fail "make run builds nothing"
targets=$(sed -n 's/.*--target \([^ ]*\).*/\1/p' <<<"$builds")
[ -n "$targets" ] || fail "make run builds every target: $builds"
for target in $targets; do
    # Outputs are named relative to the build folder: tests/... and bench/... are the suite's.
    extra=$(ninja -C "$build" -t commands "$target" | grep -oE -- '-o (tests|bench)/[^ ]*' || true)
    [ -z "$extra" ] || fail "make run builds for $target: $(head -n 1 <<<"$extra")"
done
echo "make run builds only: $targets"
