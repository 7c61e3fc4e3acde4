#!/usr/bin/env bash
# Succeeds when the kernel runs 32-bit x86 programs (what Wine's 32-bit half needs): it starts a
# 93-byte static i386 program that only exits with code 0.
set -u
probe=$(mktemp)
trap 'rm -f "$probe"' EXIT
base64 -d >"$probe" <<'ELF'
f0VMRgEBAQAAAAAAAAAAAAIAAwABAAAAVIAECDQAAAAAAAAAAAAAADQAIAABAAAAAAAAAAEAAAAAAAAAAIAECACABAhdAAAAXQAAAAUAAAAAEAAAuAEAAAAx282A
ELF
chmod +x "$probe"
"$probe" 2>/dev/null
