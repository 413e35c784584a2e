#!/usr/bin/env bash
# A self-check beside the player's own work: an items file that didn't read
# before the run is no change of the player's, and the run's weapon goes all
# the same; a made race edited after the stop stays whole, its models and
# skill tree with it; a mod folder swapped for another while the run works
# gets none of the run's writes, the steps that would write say why, and
# the run's end puts back its own folder.
#   selfcheck_players_work_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
source "$(dirname "$0")/../support/stopped_self_check.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT

not() { ! "$@"; }
said_left() { grep -aq "Left as you have it\|Queda como lo tienes" "$e2e_out"; }
no_weapon() { [ -z "$(grep -rl hacha_de_hielo "$mod/mods")" ]; }

# -- an items file broken before the run ----------------------------------------
# broken_items : the player's half-written items file.
broken_items() { printf '[{"id": "mi_mod_roto", ' > "$mod/mods/items/a_medias.json"; cp "$mod/mods/items/a_medias.json" "$top/a_medias.json"; }
new_kit broken_whole
broken_items
run_talleron "$kit" --en editor-prueba "$mod_arg"
expect_true "broken before a whole run: not called the player's change" not said_left
expect_true "broken before a whole run: the weapon and its recipe are gone" no_weapon
expect_true "broken before a whole run: the file as the player has it" cmp -s "$mod/mods/items/a_medias.json" "$top/a_medias.json"
expect_true "broken before a whole run: no notes left" [ "$(notes_left)" = 0 ]

for stop in 1 4; do
  new_kit "broken_stopped_$stop"
  broken_items
  stop_at "$stop" es editor-prueba "$mod_arg"
  run_talleron "$kit" --es estado
  expect_contains "broken, stopped after $stop: finished" "$(finished_es editor-prueba)"
  expect_true "broken, stopped after $stop: not called the player's change" not said_left
  expect_true "broken, stopped after $stop: the weapon and its recipe are gone" no_weapon
  expect_true "broken, stopped after $stop: the file as the player has it" cmp -s "$mod/mods/items/a_medias.json" "$top/a_medias.json"
  expect_true "broken, stopped after $stop: the notes are gone" [ "$(notes_left)" = 0 ]
done

# -- a made race edited after the stop ----------------------------------------------
new_kit race_edited
stop_at 5 en raza-prueba "$mod_arg"
race="$mod/mods/races/mi_mod_pato_de_goma.json"
sed -i 's/"description": "[^"]*"/"description": "Patos del jugador."/' "$race"
expect_true "race edited: the description changed by hand" grep -q 'Patos del jugador' "$race"
stopped="$(tree_digest "$mod")"
run_talleron "$kit" --en estado
expect_contains "race edited: its pieces are named as left" \
  "$(left_en "'mods\\races\\mi_mod_pato_de_goma.json', 'mods\\lang\\en\\races\\mi_mod_pato_de_goma.json', 'mods\\skills\\mi_mod_pato_de_goma.json', 'mods\\models\\mi_mod\\mi_mod_pato_de_goma'")"
expect_true "race edited: the race stays whole" [ "$(tree_digest "$mod")" = "$stopped" ]
expect_true "race edited: the notes are gone" [ "$(notes_left)" = 0 ]
run_talleron "$kit" --en revisar "$mod_arg"
expect_true "race edited: the check finds no missing model" not grep -aq "neither a .vox" "$e2e_out"

# -- a folder swapped under a running self-check ------------------------------------
# ajustes-prueba held after step 5 on a mod with its own settings; the player
# renames the mod to lluvia and makes a new "Mi Mod" from a second console.
new_kit swapped
own_settings
before="$(tree_digest "$mod")"
rm -f "$top/pause" "$top/swap.code"
(TALLERON_PAUSA_EN="paso 5" TALLERON_PAUSA="$(winpath "$top/pause")" run_talleron "$kit" --en ajustes-prueba "$mod_arg"
 cp "$e2e_out" "$top/swap.out"; echo "$e2e_code" > "$top/swap.code") &
run_pid=$!
wait_for_file "$top/pause"
mv "$mod" "$kit/mis_mods/lluvia"
run_talleron "$kit" --es nuevo --nombre "Mi Mod"
expect_code "swapped: the new mod is made" 0
remade="$(tree_digest "$mod")"
rm -f "$top/pause"
wait "$run_pid"
expect_true "swapped: the run ends with exit code 1" [ "$(cat "$top/swap.code")" = 1 ]
expect_true "swapped: a step that would write says why" grep -aqF \
  "(the mod's folder at '$(winpath "$mod")' isn't the one the self-check began on any more: the self-check writes nothing in it)" "$top/swap.out"
expect_true "swapped: the new mod gets none of the run's writes" [ "$(tree_digest "$mod")" = "$remade" ]
expect_true "swapped: the run's own folder is put back" [ "$(tree_digest "$kit/mis_mods/lluvia")" = "$before" ]
expect_true "swapped: the end says where it put the mod back" grep -aqF \
  "ajustes-prueba puts back its mod, now in the folder '$(winpath "$kit/mis_mods/lluvia")'; the folder now at '$(winpath "$mod")' isn't the one it worked on, and is left as it is." "$top/swap.out"
expect_true "swapped: no folder left renamed" [ ! -e "$kit/mis_mods/mi_mod_x" ]
expect_true "swapped: no notes left" [ "$(notes_left)" = 0 ]

e2e_finish
