#!/usr/bin/env bash
# The player's work beside what a self-check leaves, and the run's own end:
# links where the run made a folder are never deleted through; a player's
# item or recipe file that no longer reads stays as they have it, is named,
# and lets the notes go; a file held when a run that passed every step puts
# the mod back is named with why, the run ends with exit code 1, and the next
# start finishes it without calling it stopped; the weapon of editor-prueba
# is noted before it is made, under the id it really gets.
#   selfcheck_run_end_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
source "$(dirname "$0")/../support/stopped_self_check.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT

step_lines() { grep -acE '^(ok    |MAL   )' "$e2e_out"; }

# in_background NAME MOMENT WORDS... : the command run while held at MOMENT
# (TALLERON_PAUSA_EN), with the variables of the caller's environment; its
# output goes to $top/NAME.out, its exit code to $top/NAME.code. Sets run_pid.
in_background() {
  local name="$1" moment="$2"; shift 2
  rm -f "$top/pause" "$top/$name.code"
  (TALLERON_PAUSA_EN="$moment" TALLERON_PAUSA="$(winpath "$top/pause")" run_talleron "$kit" "$@"
   cp "$e2e_out" "$top/$name.out"; echo "$e2e_code" > "$top/$name.code") &
  run_pid=$!
}
# paused NAME : true once the run in the background is held (false when it
# ended without being held).
held_or_ended() { [ -e "$top/pause" ] || [ -e "$top/$1.code" ]; }
paused() { wait_until 180 held_or_ended "$1"; [ -e "$top/pause" ]; }
go_on() { rm -f "$top/pause"; wait "$run_pid"; e2e_out="$top/$1.out"; e2e_code="$(cat "$top/$1.code")"; }

# -- links where the run made a folder -----------------------------------------
# raza-prueba stopped once it made the race's models folder; the player's
# tools put a link there or inside it. Nothing is deleted through a link:
# what it leads to stays byte for byte, the link stays, and the folder is
# named as left, with the rest of the race, which stays whole.
# Each case: label | language | how the link comes
link_cases=(
  "the folder replaced by a link|es|rm -rf \"\$models\" && ln -s \"\$outside\" \"\$models\""
  "a link to a folder inside it|en|ln -s \"\$outside\" \"\$models/extra\""
  "a link to a file inside it|es|ln -s \"\$outside/secret.vox\" \"\$models/linked.vox\""
)
n=0
for case in "${link_cases[@]}"; do
  IFS='|' read -r label lang make_link <<<"$case"
  n=$((n + 1))
  new_kit "links_$n"
  outside="$top/links_$n/fuera"
  mkdir -p "$outside/deep"
  printf 'secreto' > "$outside/secret.vox"
  printf 'hondo' > "$outside/deep/x.vox"
  outside_before="$(tree_digest "$outside")"
  stop_at 3 "$lang" raza-prueba "$mod_arg"
  models="$mod/mods/models/mi_mod/mi_mod_pato_de_goma"
  expect_true "$label: the stop left the models" [ -d "$models" ]
  eval "$make_link"
  run_talleron "$kit" "--$lang" estado "$mod_arg"
  expect_code "$label: estado" 0
  expect_true "$label: what the link leads to stays byte for byte" [ "$(tree_digest "$outside")" = "$outside_before" ]
  expect_contains "$label: the run is finished" "$(finished_$lang raza-prueba)"
  q() { if [ "$lang" = en ]; then printf "'%s'" "$1"; else printf '«%s»' "$1"; fi; }
  shown="$(q 'mods\races\mi_mod_pato_de_goma.json'), $(q 'mods\skills\mi_mod_pato_de_goma.json'), $(q 'mods\models\mi_mod\mi_mod_pato_de_goma')"
  expect_contains "$label: the race is named as left" "$(left_$lang "$shown")"
  expect_true "$label: the link stays" [ -n "$(find "$mod/mods/models" -type l)" ]
  expect_true "$label: the race's file stays with it" [ -e "$mod/mods/races/mi_mod_pato_de_goma.json" ]
  expect_true "$label: the notes are gone" [ "$(notes_left)" = 0 ]
done

# -- a player's file that no longer reads --------------------------------------
# editor-prueba stopped after its food; the player adds a line that isn't
# JSON to a file of items or recipes. The file stays as they have it and is
# named, the weapon with it when it can be found (its recipe may lie in the
# file), and the notes go: nothing is tried again, no self-check is refused.
# Each case: label | language | the file | what is named
broken_cases=(
  "recipes file|en|recipes/mi_mod.json|'mods\\recipes\\mi_mod.json', 'mi_mod_hacha_de_hielo'"
  "items file|es|items/mi_mod.json|«mods\\items\\mi_mod.json», «mi_mod_hacha_de_hielo»"
)
n=0
for case in "${broken_cases[@]}"; do
  IFS='|' read -r label lang file names <<<"$case"
  n=$((n + 1))
  new_kit "broken_$n"
  stop_at 2 "$lang" editor-prueba "$mod_arg"
  printf '//player\r\n' >> "$mod/mods/$file"
  cp "$mod/mods/$file" "$top/players_file"
  run_talleron "$kit" "--$lang" estado "$mod_arg"
  expect_code "$label: estado" 0
  expect_contains "$label: the run is finished" "$(finished_$lang editor-prueba)"
  expect_contains "$label: the file is named as left" "$(left_$lang "$names")"
  expect_true "$label: the player's file stays byte for byte" cmp -s "$top/players_file" "$mod/mods/$file"
  expect_true "$label: the notes are gone" [ "$(notes_left)" = 0 ]
  run_talleron "$kit" "--$lang" estado "$mod_arg"
  expect_true "$label: the next start says nothing of it" said_nothing_of_a_stop
  run_talleron "$kit" "--$lang" raza-prueba "$mod_arg"
  expect_true "$label: a self-check on the mod runs" [ "$(step_lines)" -gt 0 ]
done

# -- a file held at the run's own end ------------------------------------------
# ajustes-prueba passes every step; once its last step line is out, before
# it puts the mod back, another program holds the mod's mod.json. The run
# names it with why and ends with exit code 1; once it is let go, the next
# start finishes the run, which it doesn't call stopped, and the mod is as
# before.
last_settings_step=25
for lang in en es; do
  new_kit "held_end_$lang"
  before="$(tree_digest "$mod")"
  in_background "held_$lang" "paso $last_settings_step" "--$lang" ajustes-prueba "$mod_arg"
  expect_true "held at the end, $lang: the run reaches its put back" paused "held_$lang"
  hold_open "$mod/mod.json"
  go_on "held_$lang"
  expect_code "held at the end, $lang: ajustes-prueba" 1
  expect_true "held at the end, $lang: every step passed" [ -z "$(grep -a '^MAL' "$e2e_out")" ]
  if [ "$lang" = en ]; then
    expect_contains "held at the end, en: not all is back" \
      "  AVISO  ajustes-prueba couldn't put back everything it changed in the mod '$(winpath "$mod")': the kit will try again the next time you use it."
    expect_contains "held at the end, en: the held file is named with why" \
      "         -> 'mod.json' isn't back yet: another program has it open."
  else
    expect_contains "held at the end, es: not all is back" \
      "  AVISO  ajustes-prueba no ha podido dejar como estaba todo lo que cambió en el mod «$(winpath "$mod")»: se intentará otra vez la próxima vez que uses el kit."
    expect_contains "held at the end, es: the held file is named with why" \
      "         -> «mod.json» aún no ha vuelto: lo tiene abierto otro programa."
  fi
  expect_true "held at the end, $lang: the notes stay" [ "$(notes_left)" = 1 ]
  let_go
  run_talleron "$kit" "--$lang" estado "$mod_arg"
  if [ "$lang" = en ]; then
    expect_contains "let go, en: the run is finished" \
      "  NOTA   ajustes-prueba ended on the mod '$(winpath "$mod")': what it left to undo is now done."
  else
    expect_contains "let go, es: the run is finished" \
      "  NOTA   ajustes-prueba terminó con el mod «$(winpath "$mod")»: ya está terminado lo que dejó por deshacer."
  fi
  expect_true "let go, $lang: a run that ended isn't called stopped" said_nothing_of_a_stop
  expect_true "let go, $lang: the mod as before" [ "$(tree_digest "$mod")" = "$before" ]
  expect_true "let go, $lang: the notes are gone" [ "$(notes_left)" = 0 ]
done

# -- the weapon noted before it is made -----------------------------------------
# Once editor-prueba has written its notes, the player gives a thing of their
# own the weapon's id. The weapon is made under the next id, noted first; the
# player's thing is never taken for the run's. When the notes can't be
# written just then (another program holds them), no weapon is made.
# Each case: label | the notes held
weapon_cases=("id taken|no" "id taken, notes held|yes")
n=0
for case in "${weapon_cases[@]}"; do
  IFS='|' read -r label notes_held <<<"$case"
  n=$((n + 1))
  new_kit "weapon_$n"
  TALLERON_PARAR_TRAS_PASO=1 in_background "weapon_$n" arma --en editor-prueba "$mod_arg"
  expect_true "$label: the run is held before its weapon" paused "weapon_$n"
  printf '[\r\n  {\r\n    "id": "mi_mod_hacha_de_hielo",\r\n    "name": "Hacha del Jugador"\r\n  }\r\n]\r\n' \
    > "$mod/mods/items/jugador.json"
  cp "$mod/mods/items/jugador.json" "$top/players_file"
  [ "$notes_held" = yes ] && hold_open "$(ls -d "$kit"/kit/prueba_a_medias_*)/notas.txt"
  go_on "weapon_$n"
  if [ "$notes_held" = yes ]; then
    expect_contains "$label: no weapon, and why" \
      "MAL   crear un arma  (can't save the self-check's notes in the kit's kit folder)"
    expect_true "$label: no weapon made" [ -z "$(grep -rl 'mi_mod_hacha_de_hielo_2' "$mod/mods")" ]
    let_go
  else
    expect_contains "$label: the weapon is made" "ok    crear un arma"
    expect_true "$label: under the next id" grep -q '"mi_mod_hacha_de_hielo_2"' "$mod/mods/items/mi_mod.json"
  fi
  run_talleron "$kit" --en estado "$mod_arg"
  expect_contains "$label: the run is finished" "$(finished_en editor-prueba)"
  expect_true "$label: the weapon is gone" [ -z "$(grep -rl 'mi_mod_hacha_de_hielo_2' "$mod/mods")" ]
  expect_true "$label: the player's thing stays byte for byte" cmp -s "$top/players_file" "$mod/mods/items/jugador.json"
  [ "$notes_held" = no ] && expect_true "$label: nothing named as left" [ -z "$(grep -a 'Left as you have it' "$e2e_out")" ]
  expect_true "$label: the notes are gone" [ "$(notes_left)" = 0 ]
done

e2e_finish
