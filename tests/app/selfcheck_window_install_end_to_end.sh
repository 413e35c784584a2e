#!/usr/bin/env bash
# An install from the main window while a stopped self-check leaves the mod
# under the folder name it gave it: the install's record names that folder,
# and the next start's finish keeps the name (and says so) in place of
# making the install an orphan; the mod is put back otherwise, and removing
# it leaves the game as it was.
#   selfcheck_window_install_end_to_end.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-selfcheck-install 1800 "$@"
source "$here/../support/window_driving.sh"
source "$here/../support/stopped_self_check.sh"

not() { ! "$@"; }

new_kit window_install
own_settings
game_before="$(tree_digest "$game")"
start_window TALLERON_MOD=mi_mod -- --en
drive "the mod selected" wait-text 114 "Mi Mod"
# ajustes-prueba from a console, stopped once it renamed the folder and the
# mod; the window reads the list again as it is activated.
stop_at 24 en ajustes-prueba "$mod_arg"
expect_true "the stop left the folder renamed" [ -d "$kit/mis_mods/mi_mod_x" ]
drive "the list read again" activate -- wait-text 114 "Nombre de Prueba"
drive "install, then No to starting the game" command 105 -- answer no -- wait-enabled 105
expect_true "the install's record names the renamed folder" \
  grep -q 'mis_mods\\mi_mod_x' "$game/mods_instalados/mi_mod_x.txt"
stop_window

run_talleron "$kit" --en estado
expect_code "estado" 0
expect_contains "the finish keeps the installed folder's name and says so" \
  "Its folder keeps the name '$(winpath "$kit/mis_mods/mi_mod_x")' the self-check gave it, since the game has the mod installed from that folder. To give it its name back, remove the mod from the game, rename it and install it again."
expect_contains "the run is finished" "$(finished_en ajustes-prueba "$kit/mis_mods/mi_mod_x")"
expect_true "no orphan" not grep -aq "huerfano" "$e2e_out"
expect_contains "the mod is listed installed" "$(printf 'mi_mod_x\tinstalado')"
expect_true "the folder keeps the installed name" [ -d "$kit/mis_mods/mi_mod_x" ]
expect_true "no other folder made" [ ! -e "$mod" ]
expect_true "the mod's details are back" grep -q '"Mi Mod"' "$kit/mis_mods/mi_mod_x/mod.json"
expect_true "the notes are gone" [ "$(notes_left)" = 0 ]
run_talleron "$kit" --en revisar
expect_true "the check finds nothing already installed" not grep -aq "already installed" "$e2e_out"
run_talleron "$kit" --en quitar mi_mod_x
expect_code "removed" 0
expect_true "the game as before the install" [ "$(tree_digest "$game")" = "$game_before" ]

e2e_finish
