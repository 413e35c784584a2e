#!/usr/bin/env bash
# The editor driven from the main window by editor_driver.exe on a virtual
# screen: the name typed into the first item's form (the main window's check
# after a save is the main-window commands' own) is in its file after the
# selection moved and the editor closed, and nothing else of the file changed.
#   editor_driver_test.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-editor-driver 1200 "$@"
fresh_kit
mod="$kit/mis_mods/prueba_editor"
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Prueba editor" >/dev/null 2>&1 &&
  wine ./Talleron.exe --es editor-prueba 'mis_mods\prueba_editor' >/dev/null 2>&1)
items="$mod/mods/items/prueba_editor.json"
before="$(python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1], encoding="utf-8"))))' "$items")"
cp "$items" "$top/items_before.json"
out="$(timeout 900 wine "$build/bin/editor_driver.exe" "$(winpath "$kit")" prueba_editor 2>/dev/null | tr -d '\r')"
e2e_code=$?
echo "$out" | grep -v "^ok" | head -20
expect_true "every driver step passed" test -z "$(grep '^FAIL' <<<"$out")"
expect_true "the driver ran to the end" grep -q '^ok the program ends' <<<"$out"
# expect_name_saved LABEL : the file holds the typed name and nothing else changed.
expect_name_saved() {
  python3 - "$items" "$before" <<'PY' || { echo "FAIL $1: the file doesn't hold the change alone"; e2e_failures=$((e2e_failures + 1)); }
import json, sys
now = json.load(open(sys.argv[1], encoding='utf-8'))
was = json.loads(sys.argv[2])
# The tree shows items by name: the first one has the typed name, and
# nothing else changed.
first = min(range(len(was)), key=lambda i: was[i]['name'])
was[first]['name'] = 'Changed by the driver'
sys.exit(0 if now == was else 1)
PY
}
expect_name_saved "closed from the editor"
# The program asked to close, the session ending, or WM_QUIT, with the typed
# name unsaved; and two "Edit my mod" commands at once.
for words in "--cierre=ventana" "--cierre=sesion" "--cierre=quit" "--dos-veces"; do
  cp "$top/items_before.json" "$items"
  out="$(timeout 900 wine "$build/bin/editor_driver.exe" "$(winpath "$kit")" prueba_editor $words 2>/dev/null | tr -d '\r')"
  echo "$out" | grep -v "^ok" | head -20
  expect_true "$words: every driver step passed" test -z "$(grep '^FAIL' <<<"$out")"
  expect_name_saved "$words"
done
# WM_QUIT while the form holds a word in a number field: the program still
# ends, the save's warning shows first, and the file is as it was.
cp "$top/items_before.json" "$items"
out="$(timeout 900 wine "$build/bin/editor_driver.exe" "$(winpath "$kit")" prueba_editor --cierre=quit --rechazo \
  2>/dev/null | tr -d '\r')"
echo "$out" | grep -v "^ok" | head -20
expect_true "--cierre=quit --rechazo: every driver step passed" test -z "$(grep '^FAIL' <<<"$out")"
expect_true "--cierre=quit --rechazo: the warning names the number field" grep -q "^box: .* must be a number" <<<"$out"
expect_true "--cierre=quit --rechazo: the file is as it was" cmp -s "$top/items_before.json" "$items"
# Another program writes the file while the typed name is unsaved.
out="$(timeout 900 wine "$build/bin/editor_driver.exe" "$(winpath "$kit")" prueba_editor "$(winpath "$items")" \
  2>/dev/null | tr -d '\r')"
echo "$out" | grep -v "^ok" | head -20
expect_true "a file changed on disk is not written over" test -z "$(grep '^FAIL' <<<"$out")"
expect_true "the second driver run ran to the end" grep -q '^ok the program ends' <<<"$out"
expect_true "the typed name is not in the file" test -z "$(grep 'Changed by the driver 2' "$items")"
e2e_finish
