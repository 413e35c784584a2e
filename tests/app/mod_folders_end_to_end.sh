#!/usr/bin/env bash
# Two folders that give one id (Axes and axes!, Ice-Axes and ice_axes): every
# command gives a folder the id the listing gives it, a removal named by a
# folder takes out that folder's mod and no other, and the install records
# still name their folders with the kit moved, reached through a link, or
# the command run from another working folder. A record is only its own
# folder's: a copy of an installed outside folder, or a folder beside one
# deleted by hand, gets the next id and leaves that record alone.
#   mod_folders_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT

# run_from FOLDER KIT WORDS... : run_talleron with FOLDER as the working folder.
run_from() {
  local folder="$1" kit_folder="$2"; shift 2
  run_files
  (cd "$folder" && wine "$kit_folder/Talleron.exe" "$@" >"$e2e_out" 2>/dev/null)
  e2e_code=$?
}

# mod FOLDER FILE : a mod in mis_mods\FOLDER with one item file of its own.
mod() {
  mkdir -p "$kit/mis_mods/$1/mods/items"
  printf '[{"id": "%s", "name": "%s"}]' "$2" "$2" > "$kit/mis_mods/$1/mods/items/$2.json"
}

expect_statuses() {  # LABEL EXPECTED: the id lines of the last estado, sorted
  local got
  got="$(grep -P '\t' "$e2e_out" | LC_ALL=C sort)"
  if [ "$got" != "$2" ]; then
    echo "FAIL $1: statuses differ"; diff <(printf '%s\n' "$2") <(printf '%s\n' "$got"); e2e_failures=$((e2e_failures + 1))
  fi
}

# kit_with MOD_FOLDER FILE ... : a fresh kit with these mods; sets kit_win and before.
kit_with() {
  fresh_kit
  while [ $# -gt 0 ]; do mod "$1" "$2"; shift 2; done
  kit_win="$(winpath "$kit")"
  before="$(tree_digest "$game")"
}

other="$top/otra"; mkdir -p "$other"
kit_with Axes axe_a 'axes!' axe_b

# -- one folder named alone has the id the whole listing gives it ------------
run_talleron "$kit" --en estado
expect_statuses "listing" $'axes\tsin_instalar\naxes_2\tsin_instalar'
for named in 'mis_mods\axes!' 'MIS_MODS\AXES!\' 'mis_mods\axes!\mods'; do
  run_talleron "$kit" --en estado "$named"
  expect_statuses "estado $named" $'axes_2\tsin_instalar'
done
run_from "$kit/mis_mods" "$kit" --en estado 'axes!'
expect_statuses "estado axes! from mis_mods" $'axes_2\tsin_instalar'
run_from "$other" "$kit" --en estado "$kit_win\\mis_mods\\Axes"
expect_statuses "estado Axes from elsewhere" $'axes\tsin_instalar'

# -- quitar named by a folder removes that folder's mod, or nothing ----------
run_from "$other" "$kit" --en instalar --si "$kit_win\\mis_mods\\Axes"
expect_code "instalar Axes" 0
installed="$(tree_digest "$game")"
run_talleron "$kit" --en quitar 'mis_mods\axes!'
expect_output "quitar a folder never installed" 1 "$(head -2 "$e2e_out")"$'\n'"  'axes_2' isn't installed."$'\n'
expect_true "quitar axes! leaves Axes installed" test "$installed" = "$(tree_digest "$game")"
for folder in mis_mods "$kit_win\\mis_mods\\"; do
  run_talleron "$kit" --es quitar "$folder"
  expect_code "quitar $folder" 1
  expect_contains "quitar $folder says why" " no es la carpeta de un mod sino una carpeta con mods: indica la carpeta del mod que quieres quitar, o su id."
  expect_true "quitar $folder removes nothing" test "$installed" = "$(tree_digest "$game")"
done
run_talleron "$kit" --en quitar 'mis_mods\axes'
expect_code "quitar mis_mods\\axes" 0
expect_contains "quitar Axes" "  Removed 'axes' from the game: 1 file(s) deleted."
expect_true "game as before" test "$before" = "$(tree_digest "$game")"

# -- a record names the real folder, not what was typed ----------------------
kit_with Axes axe_a 'axes!' axe_b
run_from "$kit/mis_mods" "$kit" --en instalar --si 'AXES!'
expect_code "instalar axes! typed in mis_mods" 0
expect_true "record names mis_mods\\axes!" grep -qP '^carpeta\tmis_mods\\axes!\r$' "$game/mods_instalados/axes_2.txt"
run_from "$other" "$kit" --en instalar --si "$kit_win\\mis_mods\\Axes"
expect_code "instalar Axes from elsewhere" 0
expect_true "axes! still in the game" test -f "$game/mods/items/axe_b.json"
expect_true "Axes in the game" test -f "$game/mods/items/axe_a.json"
run_from "$other" "$kit" --en estado
expect_statuses "estado from elsewhere" $'axes\tinstalado\naxes_2\tinstalado'
run_talleron "$kit" --en quitar axes; run_talleron "$kit" --en quitar axes_2
expect_true "game as before (2)" test "$before" = "$(tree_digest "$game")"

# -- a kit that moves, or is reached through a link, keeps its mods ----------
# ice_axes installed first keeps its id, though Ice-Axes, made later, sorts first.
kit_with ice_axes ice_b
run_talleron "$kit" --en instalar --si
mod Ice-Axes ice_a
run_talleron "$kit" --en instalar --si
run_talleron "$kit" --en estado
expect_statuses "both installed" $'ice_axes\tinstalado\nice_axes_2\tinstalado'
game_win="$(winpath "$game")"
mv "$kit" "$top/k/Talleron 1.5"; kit="$top/k/Talleron 1.5"; kit_win="$(winpath "$kit")"
run_talleron "$kit" --en estado
expect_statuses "kit renamed" $'ice_axes\tinstalado\nice_axes_2\tinstalado'
ln -s "$kit" "$top/enlace"
run_from "$other" "$top/enlace" --en estado --juego "$game_win"
expect_statuses "kit through a link" $'ice_axes\tinstalado\nice_axes_2\tinstalado'
run_from "$other" "$top/enlace" --en instalar --si --juego "$game_win" "$(winpath "$top/enlace")\\mis_mods\\ice_axes"
expect_code "instalar through a link" 0
expect_true "no refusal through a link" test -z "$(grep -F 'another folder' "$e2e_out")"
# A record written with the whole path, as earlier kits wrote it.
sed -i "s|^carpeta\t.*\r\$|carpeta\t${kit_win//\\/\\\\}\\\\mis_mods\\\\ice_axes\r|" "$game/mods_instalados/ice_axes.txt"
expect_true "whole record written" grep -qF "Talleron 1.5\mis_mods\ice_axes" "$game/mods_instalados/ice_axes.txt"
run_from "$other" "$top/enlace" --en instalar --si --juego "$game_win" "$(winpath "$top/enlace")\\mis_mods\\ice_axes"
expect_code "instalar through a link, whole record" 0
expect_true "no refusal through a link, whole record" test -z "$(grep -F 'another folder' "$e2e_out")"
run_talleron "$kit" --en quitar 'mis_mods\Ice-Axes'
expect_code "quitar Ice-Axes in the moved kit" 0
expect_true "Ice-Axes's file gone" test ! -e "$game/mods/items/ice_a.json"
expect_true "ice_axes's file stays" test -f "$game/mods/items/ice_b.json"
run_talleron "$kit" --en estado
expect_statuses "one left" $'ice_axes\tinstalado\nice_axes_2\tsin_instalar'
run_talleron "$kit" --en quitar ice_axes
expect_true "game as before (3)" test "$before" = "$(tree_digest "$game")"
rm -f "$top/enlace"

# -- installed from outside mis_mods, then imported: an install to remove ----
# The copy takes the next id and is not the install: estado, revisar and
# ajustes-prueba (its folder renamed and back) treat it as never installed.
# The install's own folder is still there, so estado calls it no orphan:
# estado of that folder shows it installed.
kit_with
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Axes" >/dev/null 2>&1)
mkdir -p "$top/descargas" && mv "$kit/mis_mods/axes" "$top/descargas/Axes"
outside_win="$(winpath "$top/descargas/Axes")"
run_from "$other" "$kit" --en instalar --si "$outside_win"
expect_code "instalar from outside" 0
installed="$(tree_digest "$game")"
run_talleron "$kit" --en importar "$outside_win"
expect_code "importar" 0
run_talleron "$kit" --en estado
expect_statuses "imported copy and the record" $'axes_2\tsin_instalar'
run_talleron "$kit" --en estado "$outside_win"
expect_statuses "the folder it was installed from" $'axes\tinstalado'
run_talleron "$kit" --en revisar 'mis_mods\Axes'
expect_contains "revisar: the copy by its own id" "Axes  (axes_2)"
expect_true "revisar: the copy is no other folder's install" test -z "$(grep -F 'another folder' "$e2e_out")"
details_before="$(cat "$kit/mis_mods/Axes/mod.json")"
# (Its checks still find the install's files in the game: that is the clash
# its own check reports until the orphan is removed.)
run_talleron "$kit" --en ajustes-prueba 'mis_mods\Axes'
expect_contains "ajustes-prueba on the copy: its folder renamed" "ok    cambiar también la carpeta"
expect_contains "ajustes-prueba on the copy: and back" "ok    y volver a como estaba"
expect_true "ajustes-prueba on the copy: not taken for installed" test -z "$(grep -F 'instalado: no deja' "$e2e_out")"
expect_true "ajustes-prueba: the copy's details as before" test "$details_before" = "$(cat "$kit/mis_mods/Axes/mod.json")"
expect_true "the game as the outside install left it" test "$installed" = "$(tree_digest "$game")"
run_talleron "$kit" --en quitar axes
expect_code "quitar the outside install" 0
expect_true "game as before (4)" test "$before" = "$(tree_digest "$game")"

# -- a folder deleted by hand beside one that gives its id --------------------
# Its record stays an orphan; quitar or instalar named by a third folder that
# gives the same id leaves it alone.
h=hachas_de_hielo_muy_larg
kit_with "Hachas de hielo muy largas A" lanza_a "Hachas de hielo muy largas B" lanza_b
run_talleron "$kit" --en instalar --si
expect_code "A and B installed" 0
mod "Hachas de hielo muy largas 0" lanza_0
rm -rf "$kit/mis_mods/Hachas de hielo muy largas A"
record="$(cat "$game/mods_instalados/$h.txt")"
installed="$(tree_digest "$game")"
run_talleron "$kit" --en estado
expect_statuses "the deleted folder's record stays an orphan" "$h"$'\thuerfano\n'"${h}_2"$'\tinstalado\n'"${h}_3"$'\tsin_instalar'
run_talleron "$kit" --en quitar 'mis_mods\Hachas de hielo muy largas 0'
expect_output "quitar the third folder" 1 "$(head -2 "$e2e_out")"$'\n'"  '${h}_3' isn't installed."$'\n'
expect_true "quitar the third folder leaves the game alone" test "$installed" = "$(tree_digest "$game")"
run_talleron "$kit" --en instalar --si 'mis_mods\Hachas de hielo muy largas 0'
expect_code "instalar the third folder" 0
expect_true "instalar: the orphan's record untouched" test "$record" = "$(cat "$game/mods_instalados/$h.txt")"
expect_true "instalar: the orphan's file still in the game" test -f "$game/mods/items/lanza_a.json"
expect_true "instalar: the third folder under its own id" grep -qF 'Hachas de hielo muy largas 0' "$game/mods_instalados/${h}_3.txt"
for id in "$h" "${h}_2" "${h}_3"; do run_talleron "$kit" --en quitar "$id"; expect_code "quitar $id" 0; done
expect_true "game as before (5)" test "$before" = "$(tree_digest "$game")"

# -- a record of an earlier kit, by the whole path of the kit's old place -----
kit_with Uno uno_a
run_talleron "$kit" --en instalar --si
expect_code "Uno installed" 0
sed -i "s|^carpeta\t.*\r\$|carpeta\t${kit_win//\\/\\\\}\\\\mis_mods\\\\Uno\r|" "$game/mods_instalados/uno.txt"
expect_true "whole record of the kit's old place" grep -qF "$kit_win\mis_mods\Uno" "$game/mods_instalados/uno.txt"
mv "$kit" "$top/k/Talleron 2"; kit="$top/k/Talleron 2"
run_talleron "$kit" --en estado
expect_statuses "the moved kit's mod keeps its record" $'uno\tinstalado'
run_talleron "$kit" --en quitar 'mis_mods\Uno'
expect_code "quitar by its folder in the moved kit" 0
expect_true "game as before (6)" test "$before" = "$(tree_digest "$game")"

e2e_finish
