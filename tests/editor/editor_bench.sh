#!/usr/bin/env bash
# The editor's benchmark (not run by CI) on a virtual screen: a fixture kit
# and four mods made by the kit, filled with generated entries (2,006 and
# 8,006 entries, in many small files and in a few large ones).
#   tests/editor/editor_bench.sh BUILD_FOLDER [rounds]
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-editor-bench 1800 "$@"
bash "$e2e_root/fixtures/make_fixture_kit.sh" "$build" "$top/k" >/dev/null 2>&1
kit="$top/k/Talleron"
mods=()
for name in Pequeno Grande; do
  for size in 2k 8k; do
    (cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Banco $name $size" >/dev/null 2>&1)
    mods+=("$(winpath "$kit/mis_mods/banco_$(echo "$name" | tr 'A-Z' 'a-z')_$size")")
  done
done
wine "$build/bin/editor_bench.exe" "$(winpath "$kit")" "${2:-5}" "${mods[@]}" 2>/dev/null | tr -d '\r'
