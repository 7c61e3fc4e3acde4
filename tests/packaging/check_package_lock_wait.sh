#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The install scripts' wait for another run of the package manager, against a lock file of the
# test's own held open by a real process (as apt and dpkg hold theirs); apt-get itself is a stand-in
# that prints how it was called.
# Usage: check_package_lock_wait.sh SOURCE_FOLDER
set -euo pipefail
source_folder=$1
work=$(mktemp -d)
holder=
cleanup() {
    [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "check_package_lock_wait.sh: $*" >&2
    exit 1
}
command -v fuser >/dev/null || { echo "no fuser (psmisc): nothing to check"; exit 0; }

as_root=()
# shellcheck source=../../scripts/package-manager-lock.sh
. "$source_folder/scripts/package-manager-lock.sh"
lock="$work/lock-frontend"
: >"$lock"
package_locks=("$work/missing-lock" "$lock")
mkdir "$work/bin"
for tool in apt-get dpkg; do
    printf '#!/bin/sh\necho "%s $*"\n' "$tool" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
PATH="$work/bin:$PATH"

hold_lock() { # seconds
    (exec 9<"$lock" && exec sleep "$1") &
    holder=$!
    # Until the holder has the file open.
    for _ in $(seq 50); do
        [ -z "$(package_lock_holders)" ] || return 0
        sleep 0.1
    done
    fail "the holder never opened the lock"
}

# Free: no wait, no message; apt-get is told to wait for the lock itself as well.
out=$(package_apt_get update -qq 2>&1)
[ "$out" = "apt-get -o DPkg::Lock::Timeout=600 update -qq" ] || fail "free lock: got '$out'"

# Held for longer than the time limit: the message says what it waits for, then that it gave up.
hold_lock 30
package_lock_wait=2
if out=$(package_apt_get install -y x 2>&1); then
    fail "a lock held past the limit did not fail: '$out'"
fi
grep -q "^Waiting for the package manager (another apt or dpkg run holds its lock: sleep ($holder)) \.\.\.$" <<<"$out" ||
    fail "no waiting message: '$out'"
grep -q "^Gave up after .* another apt or dpkg run still holds the package manager's lock" <<<"$out" ||
    fail "no message on giving up: '$out'"
grep -q "^apt-get" <<<"$out" && fail "apt-get ran while the lock was held"
kill "$holder"
wait "$holder" 2>/dev/null || true

# Held for a while: the call waits, then runs.
hold_lock 3
package_lock_wait=20
start=$SECONDS
out=$(package_dpkg --add-architecture i386 2>&1) || fail "waiting for a short hold failed: '$out'"
grep -q "^dpkg --add-architecture i386$" <<<"$out" || fail "dpkg did not run after the wait: '$out'"
[ $((SECONDS - start)) -ge 2 ] || fail "did not wait for the lock"
grep -q "^Waiting for the package manager" <<<"$out" || fail "no waiting message: '$out'"
holder=
echo "package manager lock: waits, says so, gives up after its limit"
