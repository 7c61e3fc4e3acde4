#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The one answer to "can 32-bit Windows programs run here?": succeeds when they can, else fails
# and prints why. They need a kernel that runs 32-bit x86 code (natively, or through qemu's
# emulator registered for it) and Wine's 32-bit half (wine32:i386) that starts;
# scripts/install-i386-wine.sh sets up both.
# Usage: can-run-i686.sh [--kernel]   (--kernel asks about the kernel alone)
set -u

# A 93-byte static i386 program that only exits with code 0.
kernel_runs_i386() {
    local probe status
    probe=$(mktemp)
    base64 -d >"$probe" <<'ELF'
f0VMRgEBAQAAAAAAAAAAAAIAAwABAAAAVIAECDQAAAAAAAAAAAAAADQAIAABAAAAAAAAAAEAAAAAAAAAAIAECACABAhdAAAAXQAAAAUAAAAAEAAAuAEAAAAx282A
ELF
    chmod +x "$probe"
    "$probe" 2>/dev/null
    status=$?
    rm -f "$probe"
    return $status
}

if ! kernel_runs_i386; then
    echo "this machine runs no 32-bit x86 programs"
    exit 1
fi
[ "${1:-}" = --kernel ] && exit 0
if [ ! -x /usr/lib/wine/wine ]; then
    echo "Wine's 32-bit half (wine32) is not installed"
    exit 1
fi
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    echo "Wine's 32-bit loader (/usr/lib/wine/wine) does not start"
    exit 1
fi
