#!/usr/bin/env bash
# Where a self-check's mod and its kit stand, and the way out of a mod that a
# stopped self-check holds back: a kit unpacked inside the game's folder runs
# the self-checks on its mods and finishes notes written before it was moved
# there; a held folder, a folder moved out of mis_mods and a folder out of
# reach are told as waiting, with what the player can do, and once that is
# done the mod comes back byte for byte; a mod deleted and made again is
# told as gone, not as damaged notes; a start that meets another start's
# finish at work waits for it before it reads mis_mods.
#   selfcheck_places_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
source "$(dirname "$0")/../support/stopped_self_check.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT

refused_as_kit_folder() { grep -aq "one of the kit's or the game's own folders\|una carpeta del propio kit" "$e2e_out"; }
said_damaged() { grep -aq "damaged\|dañadas" "$e2e_out"; }
step_lines() { grep -acE '^(ok    |MAL   )' "$e2e_out"; }
not() { ! "$@"; }

# -- a kit inside the game's folder ---------------------------------------------
new_kit inside
mv "$kit" "$game/Talleron"
kit="$game/Talleron"; mod="$kit/mis_mods/mi_mod"
before="$(tree_digest "$mod")"
for case in "ajustes-prueba es" "raza-prueba en" "editor-prueba es"; do
  read -r command lang <<<"$case"
  run_talleron "$kit" "--$lang" "$command" "$mod_arg"
  expect_code "kit inside the game: $command" 0
  expect_true "kit inside the game: $command is not refused" not refused_as_kit_folder
  expect_true "kit inside the game: $command runs its steps" [ "$(step_lines)" -ge 10 ]
  if [ "$command" != editor-prueba ]; then
    expect_true "kit inside the game: $command puts the mod back" [ "$(tree_digest "$mod")" = "$before" ]
  fi
done
expect_true "kit inside the game: no notes left" [ "$(notes_left)" = 0 ]

# Notes written beside the game, finished once the kit was moved into it.
new_kit moved_in
own_settings
before="$(tree_digest "$mod")"
stop_at 13 en ajustes-prueba "$mod_arg"
mv "$kit" "$game/Talleron"
kit="$game/Talleron"; mod="$kit/mis_mods/mi_mod"
run_talleron "$kit" --en estado
expect_code "moved into the game: estado" 0
expect_true "moved into the game: the notes aren't called damaged" not said_damaged
expect_contains "moved into the game: the run is finished" "$(finished_en ajustes-prueba)"
expect_true "moved into the game: the mod's own settings are back" [ "$(tree_digest "$mod")" = "$before" ]
expect_true "moved into the game: the notes are gone" [ "$(notes_left)" = 0 ]

# -- a held folder: not finished yet, and what to do ------------------------------
# ajustes-prueba stopped with the folder under the name it gave it; another
# program holds that folder. The start says what holds it back; a self-check
# on it is refused with the same way out, which loses nothing.
new_kit held_folder
own_settings
before="$(tree_digest "$mod")"
stop_at 24 en ajustes-prueba "$mod_arg"
hold_open "$kit/mis_mods/mi_mod_x"
run_talleron "$kit" --en ajustes-prueba 'mis_mods\mi_mod_x'
expect_code "held folder: the self-check is refused" 1
expect_contains "held folder: the start says it is held" \
  "'$(winpath "$kit/mis_mods/mi_mod_x")' isn't back yet: another program has it open."
expect_contains "held folder: the start says what to do" \
  "Close the program that has it open, and the kit will finish it the next time you use it."
expect_contains "held folder: the refusal says what holds it back" \
  "ajustes-prueba stopped part-way on the mod '$(winpath "$kit/mis_mods/mi_mod_x")' and can't be finished until its folder has its name back"
expect_true "held folder: no advice to delete the notes" not grep -aq "delete the folder" "$e2e_out"
expect_true "held folder: no step run" [ "$(step_lines)" = 0 ]
run_talleron "$kit" --es estado
expect_contains "held folder, Spanish: what to do" \
  "Cierra el programa que lo tiene abierto y el kit lo terminará la próxima vez que lo uses."
let_go
run_talleron "$kit" --en raza-prueba "$mod_arg"
expect_code "let go: the self-check runs" 0
expect_contains "let go: the stopped run is finished first" "$(finished_en ajustes-prueba)"
expect_true "let go: the mod back byte for byte" [ "$(tree_digest "$mod")" = "$before" ]
expect_true "let go: no folder left renamed" [ ! -e "$kit/mis_mods/mi_mod_x" ]
expect_true "let go: no notes left" [ "$(notes_left)" = 0 ]

# The same folder held at the run's own end, let go later.
new_kit held_at_end
own_settings
before="$(tree_digest "$mod")"
rm -f "$top/pause"
(TALLERON_PAUSA_EN="paso 24" TALLERON_PAUSA="$(winpath "$top/pause")" run_talleron "$kit" --en ajustes-prueba "$mod_arg"
 cp "$e2e_out" "$top/end.out"; echo "$e2e_code" > "$top/end.code") &
run_pid=$!
wait_for_file "$top/pause"
hold_open "$kit/mis_mods/mi_mod_x"
rm -f "$top/pause"
wait "$run_pid"
expect_true "held at the end: exit code 1" [ "$(cat "$top/end.code")" = 1 ]
expect_true "held at the end: says what to do" grep -aqF \
  "Close the program that has it open, and the kit will finish it the next time you use it." "$top/end.out"
run_talleron "$kit" --en editor-prueba 'mis_mods\mi_mod_x'
expect_code "held at the end: a self-check is refused" 1
expect_contains "held at the end: the refusal says what holds it back" "can't be finished until its folder has its name back"
expect_true "held at the end: no advice to delete the notes" not grep -aq "delete the folder" "$e2e_out"
let_go
run_talleron "$kit" --en estado
expect_contains "held at the end, let go: finished" \
  "ajustes-prueba ended on the mod '$(winpath "$mod")': what it left to undo is now done."
expect_true "held at the end, let go: the mod back byte for byte" [ "$(tree_digest "$mod")" = "$before" ]

# -- a folder moved out of mis_mods after the stop ---------------------------------
new_kit moved_out
own_settings
before="$(tree_digest "$mod")"
stop_at 13 es ajustes-prueba "$mod_arg"
mkdir "$top/moved_out/fuera"
mv "$mod" "$top/moved_out/fuera/mi_mod"
run_talleron "$kit" --es ajustes-prueba "$(winpath "$top/moved_out/fuera/mi_mod")"
expect_code "moved out: the self-check is refused" 1
expect_contains "moved out: the start says where to put it back" \
  "Vuelve a poner la carpeta del mod en «$(winpath "$kit/mis_mods")» (con el nombre que quieras)"
expect_contains "moved out: the start names what of the player's the notes hold" "«mods\\world\\time.json»"
expect_contains "moved out: the refusal says the same" \
  ", y su carpeta ya no está en «$(winpath "$kit/mis_mods")»: esta prueba no toca el mod. Vuelve a poner la carpeta del mod en «$(winpath "$kit/mis_mods")»"
expect_true "moved out: the notes stay" [ "$(notes_left)" = 1 ]
mv "$top/moved_out/fuera/mi_mod" "$mod"
run_talleron "$kit" --es estado
expect_contains "moved back: finished" "$(finished_es ajustes-prueba)"
expect_true "moved back: the mod back byte for byte" [ "$(tree_digest "$mod")" = "$before" ]

# -- a mod outside the kit whose folder is out of reach ----------------------------
new_kit away
mkdir "$top/away/fuera"
mv "$mod" "$top/away/fuera/mi_mod"; mod="$top/away/fuera/mi_mod"
own_settings
before="$(tree_digest "$mod")"
stop_at 13 en ajustes-prueba "$(winpath "$mod")"
work="$(notes_folder)"
mv "$top/away/fuera" "$top/away/lejos"
for round in 1 2; do
  run_talleron "$kit" --en estado
  expect_contains "out of reach, round $round: says how to end it" \
    "If the folder '$(winpath "$top/away/fuera")' was moved or renamed, or is on a drive that isn't there now, put it back and the kit will finish it; if the mod is gone for good, delete the folder $(winpath "$work"), which holds the only copy of what your files"
done
mv "$top/away/lejos" "$top/away/fuera"
run_talleron "$kit" --en estado
expect_contains "back in reach: finished" "$(finished_en ajustes-prueba)"
expect_true "back in reach: the mod back byte for byte" [ "$(tree_digest "$mod")" = "$before" ]

# -- a mod deleted and made again after the stop -----------------------------------
# Each case: label | command | step it stops after | the notes stay
for case in "settings|ajustes-prueba|13|yes" "content|editor-prueba|1|no"; do
  IFS='|' read -r label command stop stays <<<"$case"
  new_kit "again_$label"
  own_settings
  rm -rf "$top/pristine"; cp -a "$mod" "$top/pristine"
  stop_at "$stop" en "$command" "$mod_arg"
  # The player deletes the mod and copies it back from elsewhere (the copy
  # made first, so that it never takes the deleted folder's number on disk).
  cp -a "$top/pristine" "$top/$label.copy"
  rm -rf "$mod"
  mv "$top/$label.copy" "$mod"
  remade="$(tree_digest "$mod")"
  run_talleron "$kit" --en estado
  expect_true "made again, $label: not called damaged" not said_damaged
  expect_contains "made again, $label: says the run's mod is gone" \
    "$command stopped part-way on the mod '$(winpath "$mod")', which is gone: the folder now at its place isn't the one the self-check worked on, and is left as it is."
  expect_true "made again, $label: the new mod untouched" [ "$(tree_digest "$mod")" = "$remade" ]
  if [ "$stays" = yes ]; then
    expect_contains "made again, $label: says where the player's bytes are" \
      "What your files 'mod.json', 'mods\\world\\time.json', 'mods\\world\\danger.json', 'mods\\lang\\en\\world\\danger.json', 'mods\\progression\\xp.json' held before the self-check changed them stays in the folder $(winpath "$(notes_folder)")."
    expect_true "made again, $label: the notes stay" [ "$(notes_left)" = 1 ]
  else
    expect_contains "made again, $label: nothing to undo" "There's nothing to undo."
    expect_true "made again, $label: the notes go" [ "$(notes_left)" = 0 ]
  fi
done

# -- two starts at once ---------------------------------------------------------------
# Another start finishing the stopped run holds the kit's finish and the run's
# work folder while it gives the folder its name back: a self-check started
# then waits for it, and runs on the mod once it is done.
new_kit two_starts
own_settings
before="$(tree_digest "$mod")"
stop_at 24 en ajustes-prueba "$mod_arg"
work="$(notes_folder)"
touch "$kit/kit/terminando.lock" "$work/en_uso.lock"
hold_open "$kit/kit/terminando.lock"
first_holder="$holder"
rm -f "$top/second.held" "$top/second.let_go"
(cd "$top" && exec wine "$build/bin/hold_file.exe" "$(winpath "$work/en_uso.lock")" "$(winpath "$top/second.held")" \
   "$(winpath "$top/second.let_go")" >/dev/null 2>&1) &
second_holder=$!
wait_for_file "$top/second.held"
rm -f "$top/two.code"
(run_talleron "$kit" --en raza-prueba "$mod_arg"; cp "$e2e_out" "$top/two.out"; echo "$e2e_code" > "$top/two.code") &
run_pid=$!
sleep 8
expect_true "two starts: the second waits while the finish is at work" [ ! -e "$top/two.code" ]
touch "$top/second.let_go"; wait "$second_holder"
holder="$first_holder"; let_go
wait "$run_pid"
expect_true "two starts: the second runs once the finish is done" [ "$(cat "$top/two.code")" = 0 ]
expect_true "two starts: it ran its steps" [ "$(grep -acE '^(ok    |MAL   )' "$top/two.out")" -gt 8 ]
expect_true "two starts: the mod back byte for byte" [ "$(tree_digest "$mod")" = "$before" ]
expect_true "two starts: no folder left renamed" [ ! -e "$kit/mis_mods/mi_mod_x" ]

# The same with two real commands: estado held inside its finish, then a
# self-check started beside it.
new_kit two_real
own_settings
before="$(tree_digest "$mod")"
stop_at 24 en ajustes-prueba "$mod_arg"
rm -f "$top/pause"
(TALLERON_PAUSA_EN=terminar TALLERON_PAUSA="$(winpath "$top/pause")" run_talleron "$kit" --en estado) &
first=$!
wait_for_file "$top/pause"
rm -f "$top/two.code"
(run_talleron "$kit" --en raza-prueba "$mod_arg"; cp "$e2e_out" "$top/two.out"; echo "$e2e_code" > "$top/two.code") &
run_pid=$!
sleep 5
rm -f "$top/pause"
wait "$first"; wait "$run_pid"
expect_true "beside estado's finish: the self-check runs" [ "$(cat "$top/two.code")" = 0 ]
expect_true "beside estado's finish: the mod back byte for byte" [ "$(tree_digest "$mod")" = "$before" ]

e2e_finish
