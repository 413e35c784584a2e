#!/usr/bin/env bash
# The folder of an installed mod that the player deleted (mis_mods\hachas,
# still in the game, "huerfano") stays that mod's until it is removed from
# the game, in the real Talleron.exe under Wine:
#  - nuevo "Hachas" (both languages) and "Create" in the main window make
#    the new mod in mis_mods\hachas_2, with the ids the list gives it, and say
#    why; the orphan stays listed; the new mod installs beside it, and once
#    both are removed the game is as it was; the same beside a record that
#    names no folder;
#  - importar of a .zip and of a folder named hachas (or Hachas), and a drop
#    of that folder on the window, are refused with the reason, nothing copied;
#  - Rename with its folder to "Hachas": the dialog's line says why its box
#    stays off, and a save with the box ticked anyway is refused, the folder
#    kept;
#  - the create and rename dialogs' captures beside such a folder.
#   orphan_folder_end_to_end.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-orphan-folder 1500 "$@"
source "$here/../support/window_driving.sh"

# a_kit_with_an_orphan : a fresh kit whose mod "Hachas" was installed from
# mis_mods\hachas and then deleted in Explorer. Sets untouched (the game
# before any install) and installed (the game with Hachas installed).
a_kit_with_an_orphan() {
  fresh_kit
  untouched="$(tree_digest "$game")"
  (cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Hachas" >/dev/null 2>&1)
  rm -rf "$top/hachas_original" && cp -r "$kit/mis_mods/hachas" "$top/hachas_original"
  run_talleron "$kit" --en instalar 'mis_mods\hachas'
  expect_code "Hachas installed" 0
  rm -rf "$kit/mis_mods/hachas"
  installed="$(tree_digest "$game")"
  cp "$game/mods_instalados/hachas.txt" "$top/hachas_record.txt"
}
# statuses : the mods and orphans estado lists, one "id<TAB>status" a line.
statuses() { (cd "$kit" && wine ./Talleron.exe --en estado 2>/dev/null) | tr -d '\r' | grep -P '\t'; }
expect_orphan_kept() {  # LABEL : the orphan still listed and the game as its install left it
  expect_true "$1: the orphan stays listed" bash -c 'grep -qxP "hachas\thuerfano" <<<"$1"' _ "$(statuses)"
  expect_true "$1: the game as the install left it" test "$(tree_digest "$game")" = "$installed"
  expect_true "$1: the orphan's record as its install wrote it" cmp -s "$game/mods_instalados/hachas.txt" "$top/hachas_record.txt"
}
mis_mods_now() { ls -A "$kit/mis_mods"; }

# -- nuevo beside the orphan --------------------------------------------------------
a_kit_with_an_orphan
for language in en es; do
  run_talleron "$kit" "--$language" nuevo --nombre "Hachas"
  expect_code "nuevo Hachas beside the orphan ($language): its first check passes" 0
  if [ "$language" = en ]; then
    expect_contains "nuevo ($language): the next free folder" "  Created your mod 'Hachas' in mis_mods\\hachas_2."
    expect_contains "nuevo ($language): why" "mis_mods\\hachas is still the folder of 'Hachas', which is installed in the game though the folder is gone: remove it from the game to use that name again."
  else
    expect_contains "nuevo ($language): the next free folder" "  Creado tu mod «Hachas» en mis_mods\\hachas_2."
    expect_contains "nuevo ($language): why" "mis_mods\\hachas sigue siendo la carpeta de «Hachas», que está instalado en el juego aunque la carpeta ya no está: quítalo del juego para volver a usar ese nombre."
  fi
  expect_true "nuevo ($language): mis_mods\\hachas is not made" test ! -e "$kit/mis_mods/hachas"
  expect_true "nuevo ($language): content ids from hachas_2" test -f "$kit/mis_mods/hachas_2/mods/items/hachas_2.json"
  expect_true "nuevo ($language): the new mod is not installed" \
    bash -c 'grep -qxP "hachas_2\tsin_instalar" <<<"$1"' _ "$(statuses)"
  expect_orphan_kept "nuevo ($language)"
  [ "$language" = en ] && rm -rf "$kit/mis_mods/hachas_2"
done
# Once more: mis_mods\hachas_2 is taken by the mod just made.
run_talleron "$kit" --en nuevo --nombre "Hachas"
expect_contains "nuevo a third time: the next free folder after hachas_2" "  Created your mod 'Hachas' in mis_mods\\hachas_3."
rm -rf "$kit/mis_mods/hachas_3"
run_talleron "$kit" --en instalar 'mis_mods\hachas_2'
expect_code "the new mod installs beside the orphan" 0
expect_contains "the new mod installs its own files" "Installed 'Hachas' into the game"
expect_true "the orphan's record stays as it was" cmp -s "$game/mods_instalados/hachas.txt" "$top/hachas_record.txt"
run_talleron "$kit" --en quitar hachas
expect_code "the orphan is removed" 0
run_talleron "$kit" --en quitar hachas_2
expect_code "the new mod is removed" 0
expect_true "both removed: the game as before" test "$(tree_digest "$game")" = "$untouched"
# A record written by hand that names no folder is the record of any folder of its id.
installed_manifest picos 'items\picos.json'
run_talleron "$kit" --en nuevo --nombre "Picos"
expect_contains "nuevo beside a record that names no folder" "  Created your mod 'Picos' in mis_mods\picos_2."
expect_true "nuevo beside a record that names no folder: that record stays an orphan" \
  bash -c 'grep -qxP "picos\thuerfano" <<<"$1" && grep -qxP "picos_2\tsin_instalar" <<<"$1"' _ "$(statuses)"

# -- importar beside the orphan ------------------------------------------------------
a_kit_with_an_orphan
mkdir -p "$top/descargas/raiz" "$top/descargas/suelta"
cp -r "$top/hachas_original/." "$top/descargas/raiz"
cp -r "$top/hachas_original" "$top/descargas/suelta/Hachas"
python3 - "$top/descargas" <<'PY'
import os, sys, zipfile
top = sys.argv[1]
def zip_of(path, folder, prefix):
    with zipfile.ZipFile(path, "w") as archive:
        for here, _, files in os.walk(folder):
            for name in files:
                full = os.path.join(here, name)
                archive.write(full, prefix + os.path.relpath(full, folder).replace(os.sep, "/"))
zip_of(os.path.join(top, "hachas.zip"), os.path.join(top, "raiz"), "")
zip_of(os.path.join(top, "pack.zip"), os.path.join(top, "suelta"), "")
PY
before="$(mis_mods_now)"
# case: label|path|folder name the refusal gives
for case in "a .zip with the mod at its root|$(winpath "$top/descargas/hachas.zip")|hachas" \
            "a .zip holding the folder Hachas|$(winpath "$top/descargas/pack.zip")|Hachas" \
            "the folder Hachas|$(winpath "$top/descargas/suelta/Hachas")|Hachas"; do
  IFS='|' read -r label path folder <<<"$case"
  run_talleron "$kit" --en importar "$path"
  expect_code "importar $label" 1
  expect_contains "importar $label: why" "  mis_mods\\$folder is still the folder of 'Hachas', which is installed in the game though the folder is gone: remove it from the game before importing this one."
  expect_true "importar $label: nothing comes into mis_mods" test "$(mis_mods_now)" = "$before"
  expect_orphan_kept "importar $label"
done
run_talleron "$kit" --es importar "$(winpath "$top/descargas/suelta/Hachas")"
expect_contains "importar, in Spanish" "  mis_mods\\Hachas sigue siendo la carpeta de «Hachas», que está instalado en el juego aunque la carpeta ya no está: quítalo del juego antes de importar éste."
# Once the orphan is removed from the game, the same import comes in.
run_talleron "$kit" --en quitar hachas
run_talleron "$kit" --en importar "$(winpath "$top/descargas/hachas.zip")"
expect_code "importar once the orphan is removed" 0
expect_true "the import keeps its folder's name" test -f "$kit/mis_mods/hachas/mod.json"

# -- the main window: Create, Rename with its folder, a drop --------------------------
wineserver -k >/dev/null 2>&1; wineserver -w
for language in en es; do
  a_kit_with_an_orphan
  (cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Otro" >/dev/null 2>&1)
  rm -rf "$top/hachas_drop" && mkdir "$top/hachas_drop" && cp -r "$top/hachas_original" "$top/hachas_drop/Hachas"
  wineserver -k >/dev/null 2>&1; wineserver -w
  start_window -- "--$language"
  if [ "$language" = en ]; then
    preview="It will be saved in mis_mods\\hachas_2  ·  its ids will start with hachas_2_"
    created="Created your mod 'Hachas' in mis_mods\\hachas_2."
    not_installed="Not installed in the game"
    rename_line="mis_mods\\hachas is still the folder of a mod installed in the game: its own stays"
    refused="Couldn't change it: mis_mods\\hachas is still the folder of 'Hachas', which is installed in the game though the folder is gone: remove it from the game before giving that folder to this mod"
    drop_refused="mis_mods\\Hachas is still the folder of 'Hachas', which is installed in the game though the folder is gone: remove it from the game before importing this one."
  else
    preview="Se guardará en mis_mods\\hachas_2  ·  sus ids empezarán por hachas_2_"
    created="Creado tu mod «Hachas» en mis_mods\\hachas_2."
    not_installed="Sin instalar en el juego"
    rename_line="mis_mods\\hachas sigue siendo la carpeta de un mod instalado en el juego: la suya no cambia"
    refused="No se pudo cambiar: mis_mods\\hachas sigue siendo la carpeta de «Hachas», que está instalado en el juego aunque la carpeta ya no está: quítalo del juego antes de darle esa carpeta a este mod"
    drop_refused="mis_mods\\Hachas sigue siendo la carpeta de «Hachas», que está instalado en el juego aunque la carpeta ya no está: quítalo del juego antes de importar éste."
  fi
  # Otro and the orphan.
  drive "the list ($language)" wait-rows 2
  drive "create Hachas ($language)" open 101 -- type "Hachas" -- dialog-texts -- create "Hachas" -- wait-handled -- \
    wait-rows 3 -- text 114
  expect_true "the create dialog names the folder it will make ($language)" grep -qxF "$preview" <(tr -d '\r' <"$top/driver.out")
  expect_true "create ($language): the new mod's row is selected" test "$(tr -d '\r' <"$top/driver.out" | tail -n 1)" = "Hachas"
  drive "create ($language): the new mod is not installed" wait-text 117 "$not_installed" -- wait-text 113 "$created"
  expect_true "create ($language): mis_mods\\hachas is not made" test ! -e "$kit/mis_mods/hachas"
  expect_true "create ($language): content ids from hachas_2" test -f "$kit/mis_mods/hachas_2/mods/items/hachas_2.json"
  # Rows: Hachas (the new mod), Otro, then Hachas (the orphan).
  drive "the orphan's row stays ($language)" select 2 -- wait-text 116 "mis_mods" -- wait-enabled 107
  # Otro renamed "Hachas" with its folder.
  drive "select Otro ($language)" select 1 -- wait-text 114 "Otro"
  drive "the rename dialog's line ($language)" open 123 -- type "Hachas" -- dialog-texts -- cancel -- wait-handled
  expect_true "rename ($language): the line says why the folder stays" grep -qxF "$rename_line" <(tr -d '\r' <"$top/driver.out")
  drive "rename with the box ticked anyway ($language)" open 123 -- rename "Hachas" tick -- wait-box "$refused" -- answer ok -- wait-handled
  expect_true "rename ($language): Otro keeps its folder" test -f "$kit/mis_mods/otro/mod.json" -a ! -e "$kit/mis_mods/hachas"
  expect_true "rename ($language): Otro keeps its details" grep -qF '"Otro"' "$kit/mis_mods/otro/mod.json"
  drive "drop Hachas ($language)" drop "$(winpath "$top/hachas_drop/Hachas")" -- wait-text 113 "$drop_refused"
  stop_window
  expect_true "the window ($language): nothing came into mis_mods\\hachas" test ! -e "$kit/mis_mods/hachas" -a ! -e "$kit/mis_mods/Hachas"
  expect_orphan_kept "the window ($language)"
done

# -- the dialogs' captures beside the folder of an installed mod ---------------------
# The capture fills in "Northern Beasts" (create) and "Southern Beasts" (rename).
fresh_kit
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Uno" >/dev/null 2>&1)
for name in "Northern Beasts" "Southern Beasts"; do
  (cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "$name" >/dev/null 2>&1)
  slug="$(tr 'A-Z ' 'a-z_' <<<"$name")"
  run_talleron "$kit" --en instalar "mis_mods\\$slug"
  expect_code "$name installed" 0
  rm -rf "$kit/mis_mods/$slug"
done
wineserver -k >/dev/null 2>&1; wineserver -w
for action in dialogo renombrar; do
  out="$top/$action.bmp"
  (cd "$kit" && TALLERON_CAPTURA="$(winpath "$out")" TALLERON_MOD=uno TALLERON_ACCION="$action" \
     timeout 600 wine ./Talleron.exe --en >/dev/null 2>&1)
  expect_true "the $action capture is taken" test -s "$out"
done

e2e_finish
