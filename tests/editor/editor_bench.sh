#!/usr/bin/env bash
# The editor's benchmark (not run by CI) on a virtual screen: a fixture kit,
# a mod made by the kit, 2,000 generated entries.
#   tests/editor/editor_bench.sh BUILD_FOLDER [rounds]
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-editor-bench 900 "$@"
fresh_kit
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Banco" >/dev/null 2>&1)
wine "$build/bin/editor_bench.exe" "$(winpath "$kit")" "$(winpath "$kit/mis_mods/banco")" "${2:-5}" 2>/dev/null | tr -d '\r'
