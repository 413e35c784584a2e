#!/usr/bin/env bash
# The editor window through capture mode: the real Talleron.exe under Wine on
# a virtual screen, on a mod made by the kit ("nuevo") and filled by its own
# content self-check ("editor-prueba"), plus one broken file.
#   editor-idavuelta: an "ok" line for every entry, a "MAL" line for the
#                     broken file, and not one byte of the mod changed;
#   editor-cambios:   a creature changed through its form and read back;
#   editor:<kind>:    a picture of each kind's form at 96 and 144 DPI, and
#                     the form's texts beside it (a long choice cut with "…");
#                     the tree shows the form's row;
#   editor:           the first view of a mod with a changed settings file,
#                     whose group opens far down the tree: the selected row
#                     is in view, in both languages at 96 and 144 DPI.
#   editor_capture_test.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-editor-capture 1500 "$@"

fresh_kit
mod="$kit/mis_mods/prueba_editor"
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Prueba editor" >/dev/null 2>&1 &&
  wine ./Talleron.exe --es editor-prueba 'mis_mods\prueba_editor' >/dev/null 2>&1)
expect_true "the fixture mod has content" test -f "$mod/mods/recipes/prueba_editor.json"
printf '{"id": "roto", "name": ' > "$mod/mods/mobs/prueba_editor_roto.json"
# Two items of one file sharing an id: the second is never written over the first.
python3 - "$mod/mods/items/prueba_editor.json" <<'PY'
import json, sys
items = json.load(open(sys.argv[1], encoding='utf-8'))
twin = dict(items[0], name='Gemelo')
items.append(twin)
open(sys.argv[1], 'w', encoding='utf-8', newline='\r\n').write(json.dumps(items, ensure_ascii=False, indent=2) + '\n')
PY

# run NAME LANGUAGE DPI ACTION [MOD] : one capture-mode run (of prueba_editor
# when no MOD is named); sets out (the capture path).
run() {
  out="$top/$1.bmp"
  rm -f "$out" "$out.txt"
  (cd "$kit" && TALLERON_CAPTURA="$(winpath "$out")" TALLERON_DPI="$3" TALLERON_MOD="${5:-prueba_editor}" \
     TALLERON_ACCION="$4" timeout 600 wine ./Talleron.exe "--$2" >/dev/null 2>&1)
  e2e_code=$?
  expect_code "$1 exit code" 0
}

# A round trip writes nothing that it read unchanged: the template's files,
# laid out by hand, keep every byte, the first time as the second.
before="$(tree_digest "$mod")"
run idavuelta_first es 96 editor-idavuelta
expect_true "the first round trip changes no byte of the mod" test "$before" = "$(tree_digest "$mod")"
before="$(tree_digest "$mod")"
run idavuelta es 96 editor-idavuelta
expect_true "idavuelta report written" test -f "$out.txt"
report="$(cat "$out.txt" 2>/dev/null)"
expect_true "idavuelta: every good entry is ok" test "$(grep -c '^ok	' <<<"$report")" -ge 8
expect_true "idavuelta: the broken file is MAL with the form's own message, and the walk goes on" \
  grep -qxF 'MAL	mobs\prueba_editor_roto.json		Ese archivo está mal escrito: arréglalo con «Abrir su archivo» o mira la revisión en la ventana del kit.' <<<"$report"
expect_true "idavuelta: a twin sharing an id is MAL, not saved" \
  test "$(grep -c '^MAL	items\\prueba_editor.json	.*	otra cosa del mismo archivo tiene el mismo id$' <<<"$report")" -eq 1
expect_true "idavuelta: no other MAL" test "$(grep -c '^MAL' <<<"$report")" -eq 2
expect_true "idavuelta: lines end with LF only" test "$(grep -c $'\r' "$out.txt")" -eq 0
after="$(tree_digest "$mod")"
expect_true "idavuelta changes no byte of the mod" test "$before" = "$after"

run cambios en 96 editor-cambios
report="$(cat "$out.txt" 2>/dev/null)"
expect_true "cambios: dirty" grep -qx 'sucio si' <<<"$report"
expect_true "cambios: health" grep -qx 'vida 120' <<<"$report"
expect_true "cambios: damage with a decimal comma" grep -qx 'dano 7.5' <<<"$report"
expect_true "cambios: English name" grep -qx 'ingles Ash Boar II' <<<"$report"
expect_true "cambios: snowy ticked" grep -q '^biomas .*snowy,' <<<"$report"
expect_true "cambios: a new drop, chance 1, at the end" grep -q '^botin .*:1,$' <<<"$report"
expect_true "cambios: six lines" test "$(wc -l <"$out.txt")" -eq 6
expect_true "cambios: the file holds the health" grep -q '"health": *120' "$mod"/mods/mobs/prueba_editor_jabali.json

# Pictures: the size of the window, the header band's colour at its place,
# the form's white, and both languages at 96 and 144 DPI. Beside each, the
# form's texts: a label of that kind's form in that language, and not the
# same label in the other language.
for dpi in 96 144; do
  for case in "criatura:es:Vida:Health" "receta:en:What it makes:Qué fabrica" \
              "objeto:es:Cuántos caben en un hueco:How many fit in a slot" \
              "horda:en:How many (multiplier):Cuántos salen (multiplicador)" "mazmorra:es:Pisos:Floors" \
              "abajo:en:Health:Vida" "criatura:en:Health:Vida" "objeto:en:How many fit in a slot:Cuántos caben en un hueco"; do
    IFS=: read -r word language label other <<<"$case"
    run "form_${word}_${language}_$dpi" "$language" "$dpi" "editor:$word"
    if ! python3 "$here/check_editor_capture.py" "$out" --dpi "$dpi" --selection-shown; then
      e2e_failures=$((e2e_failures + 1))
    fi
    expect_true "editor:$word $language $dpi shows '$label'" grep -qxF "$label" "$out.txt"
    expect_true "editor:$word $language $dpi has no '$other'" test -z "$(grep -xF "$other" "$out.txt" 2>/dev/null)"
  done
done
# A choice longer than its drop-down list is wide ends in "…" where the list
# cuts it: the loot's row of the mod's own item, whose label holds its id.
for dpi in 96 144; do
  expect_true "editor:abajo en $dpi: the cut choice ends in '…'" \
    grep -q '^\[your mod\] .*…$' "$top/form_abajo_en_$dpi.bmp.txt"
done
# The first view of a mod whose settings file differs from the game's: the
# tree opens that file's group, far below the first item, whose form shows;
# a game has more settings files in that group than the fixture's.
for n in $(seq 1 20); do printf '{"a": %d}' "$n" > "$game/mods/world/more_$n.json"; done
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Primera vista" >/dev/null 2>&1)
mkdir -p "$kit/mis_mods/primera_vista/mods/world"
sed 's/"dayMinutes": 20/"dayMinutes": 30/' "$game/mods/world/time.json" > "$kit/mis_mods/primera_vista/mods/world/time.json"
expect_true "the first view's mod changes a settings file" \
  grep -q '"dayMinutes": 30' "$kit/mis_mods/primera_vista/mods/world/time.json"
for language in es en; do
  for dpi in 96 144; do
    run "first_${language}_$dpi" "$language" "$dpi" editor primera_vista
    if ! python3 "$here/check_editor_capture.py" "$out" --dpi "$dpi" --selection-shown; then
      e2e_failures=$((e2e_failures + 1))
    fi
  done
done
e2e_finish
