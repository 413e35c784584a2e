#!/usr/bin/env bash
# The editor's benchmark (not run by CI) on a virtual screen: a fixture kit,
# a mod made by the kit, 2,000 generated entries.
#   tests/editor/editor_bench.sh BUILD_FOLDER [rounds]
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-editor-bench 900 "$@"
bash "$root/fixtures/make_fixture_kit.sh" "$build" "$top/k" >/dev/null 2>&1
kit="$top/k/Talleron"
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Banco" >/dev/null 2>&1)
wine "$build/bin/editor_bench.exe" "$(winpath "$kit")" "$(winpath "$kit/mis_mods/banco")" "${2:-5}" 2>/dev/null | tr -d '\r'
