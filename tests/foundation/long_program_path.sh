#!/usr/bin/env bash
# A program lying deeper than 260 characters reads its own path whole.
# (Windows starts such a program only from a launcher like Wine's; the
# program's own path must still come back uncut.)
helper="$1"
base="$(mktemp -d)"
trap 'rm -rf "$base"' EXIT
deep="$base"
while [ ${#deep} -lt 300 ]; do deep="$deep/subcarpeta_larga"; done
mkdir -p "$deep"
cp "$helper" "$deep/record_start.exe"
(cd "$base" && wine "$deep/record_start.exe" >/dev/null 2>&1)
expected="Z:$(printf '%s' "$deep/record_start.exe" | tr '/' '\\')"
actual="$(sed -n 2p "$deep/started.txt" 2>/dev/null)"
if [ "$actual" != "$expected" ]; then
  echo "program path: got '$actual'"; echo "expected '$expected'"; exit 1
fi
echo "long program path read whole (${#expected} characters)"
