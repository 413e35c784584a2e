#!/usr/bin/env bash
# What the finish of a stopped self-check leaves when the world moved on
# after the stop: it puts back only what is still as the run left it and
# names what it leaves as the player has it; a file held by another program
# is named with why, and the next start finishes once it is let go; notes
# follow a renamed or copied kit; a mod whose folder can't be reached waits;
# a second self-check on a mod under one is refused; a run that ended well is
# never taken for a stopped one while it lets go of its notes; notes that
# could lead out of the mod are kept, not acted on.
#   selfcheck_finish_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
source "$(dirname "$0")/../support/stopped_self_check.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT

not_all_en() {
  printf "  AVISO  %s stopped part-way on the mod '%s' and not everything is back as it was: the kit will try again the next time you use it." \
    "$1" "$(winpath "$mod")"
}
not_all_es() {
  printf '  AVISO  %s se paró a medias con el mod «%s» y no todo ha vuelto a como estaba: se intentará otra vez la próxima vez que uses el kit.' \
    "$1" "$(winpath "$mod")"
}
said_nothing_done() { [ -z "$(grep -a 'is now done\|ya está terminado' "$e2e_out")" ]; }
time_minutes() { grep -o '"dayMinutes": [0-9]*' "$mod/mods/world/time.json" | grep -o '[0-9]*$'; }

# reference : a copy of the mod as it is now, beside the kit, to apply the
# player's changes to and compare with.
reference() { rm -rf "$top/reference"; cp -a "$mod" "$top/reference"; }
expect_as_reference() {
  expect_true "$1" [ "$(tree_digest "$mod")" = "$(tree_digest "$top/reference")" ]
  if [ "$(tree_digest "$mod")" != "$(tree_digest "$top/reference")" ]; then
    diff <(tree_digest "$top/reference") <(tree_digest "$mod") | head -10
  fi
}

# -- the player's later work is kept, in both languages -------------------------
for lang in en es; do
  new_kit "later_$lang"
  own_settings
  reference
  players_changes "$top/reference"
  stop_at 6 "$lang" ajustes-prueba "$mod_arg"
  expect_true "later $lang: the stop left the 45-minute day" [ "$(time_minutes)" = 45 ]
  players_changes "$mod"
  run_talleron "$kit" "--$lang" estado "$mod_arg"
  expect_code "later $lang: estado" 0
  expect_contains "later $lang: the run is finished" "$(finished_$lang ajustes-prueba)"
  if [ "$lang" = en ]; then names="'mod.json', 'mods\\world\\climate.json'"; else names="«mod.json», «mods\\world\\climate.json»"; fi
  expect_contains "later $lang: what stays as the player has it is named" "$(left_$lang "$names")"
  expect_as_reference "later $lang: the 30-minute day is back and the player's copy and name stay"
  expect_true "later $lang: the notes are gone" [ "$(notes_left)" = 0 ]
done

# editor-prueba: a weapon renamed by hand after the stop stays with its
# recipe; a weapon as the run left it goes even when the player changed
# another thing of the same file.
# Each case: label | step it stops after | what the player changes | the weapon stays
editor_cases=(
  "weapon renamed|1|Hacha de Hielo|yes"
  "weapon renamed after its recipe|4|Hacha de Hielo|yes"
  "only the soup renamed|4|Sopa de Setas|no"
)
for case in "${editor_cases[@]}"; do
  IFS='|' read -r label stop changed stays <<<"$case"
  new_kit "editor_$stop$stays"
  stop_at "$stop" en editor-prueba "$mod_arg"
  sed -i "s/\"$changed\"/\"$changed Mío\"/" "$mod/mods/items/mi_mod.json"
  reference
  run_talleron "$kit" --en revisar "$mod_arg"
  expect_contains "$label: the run is finished" "$(finished_en editor-prueba)"
  weapon_files="$(grep -rl mi_mod_hacha_de_hielo "$mod/mods" | sort | tr '\n' ' ')"
  if [ "$stays" = yes ]; then
    expect_contains "$label: the weapon is named as left" "$(left_en "'mi_mod_hacha_de_hielo'")"
    expect_as_reference "$label: the weapon and its recipe stay as the player has them"
  else
    expect_true "$label: the weapon and its recipe are gone" [ -z "$weapon_files" ]
    expect_true "$label: the player's soup stays" grep -q '"Sopa de Setas Mío"' "$mod/mods/items/mi_mod.json"
  fi
done

# raza-prueba: a model of the race's folder changed after the stop keeps the
# whole race, named: its folder of models, its file and its skill tree.
new_kit race_model
stop_at 2 es raza-prueba "$mod_arg"
models="$mod/mods/models/mi_mod/mi_mod_pato_de_goma"
printf 'retocado' >> "$(ls -d "$models"/*.vox | head -1)"
stopped="$(tree_digest "$mod")"
run_talleron "$kit" --es estado "$mod_arg"
expect_contains "changed model: the race is named as left" \
  "$(left_es "«mods\\races\\mi_mod_pato_de_goma.json», «mods\\skills\\mi_mod_pato_de_goma.json», «mods\\models\\mi_mod\\mi_mod_pato_de_goma»")"
expect_true "changed model: the race stays whole" [ "$(tree_digest "$mod")" = "$stopped" ]

# -- a file held by another program --------------------------------------------
# Named with why at each start, nothing of the player's touched; once it is
# let go the next start finishes.
new_kit held
own_settings
reference
players_changes "$top/reference"
stop_at 6 en ajustes-prueba "$mod_arg"
players_changes "$mod"
hold_open "$mod/mods/world/time.json"
for round in 1 2; do
  run_talleron "$kit" --en estado "$mod_arg"
  expect_contains "held, round $round: not all is back" "$(not_all_en ajustes-prueba)"
  expect_contains "held, round $round: the held file is named with why" \
    "         -> 'mods\\world\\time.json' isn't back yet: another program has it open."
  expect_contains "held, round $round: the player's files are named" \
    "$(left_en "'mod.json', 'mods\\world\\climate.json'")"
  expect_true "held, round $round: the player's copy stays" [ -f "$mod/mods/world/climate.json" ]
  expect_true "held, round $round: the player's name stays" grep -q '"Mi Mod de Lluvia"' "$mod/mod.json"
  expect_true "held, round $round: the notes stay" [ "$(notes_left)" = 1 ]
done
run_talleron "$kit" --es estado "$mod_arg"
expect_contains "held, Spanish: the held file is named with why" \
  "         -> «mods\\world\\time.json» aún no ha vuelto: lo tiene abierto otro programa."
let_go
run_talleron "$kit" --en estado "$mod_arg"
expect_contains "let go: the run is finished" "$(finished_en ajustes-prueba)"
expect_as_reference "let go: the 30-minute day is back and the player's copy and name stay"
expect_true "let go: the notes are gone" [ "$(notes_left)" = 0 ]

# A file held when the run began (noted as unreadable) that the player later
# deletes can't be put back: it doesn't keep the notes.
new_kit unread
own_settings
hold_open "$mod/mods/progression/xp.json"
stop_at 6 en ajustes-prueba "$mod_arg"
let_go
rm "$mod/mods/progression/xp.json"
run_talleron "$kit" --en estado "$mod_arg"
expect_contains "unread, then deleted: the run is finished" "$(finished_en ajustes-prueba)"
expect_contains "unread, then deleted: named as left" "$(left_en "'mods\\progression\\xp.json'")"
expect_true "unread, then deleted: the notes are gone" [ "$(notes_left)" = 0 ]
run_talleron "$kit" --en estado "$mod_arg"
expect_true "unread, then deleted: nothing more is said" said_nothing_of_a_stop

# -- the kit renamed or copied after the stop ----------------------------------
# Each case: label | step it stops after
for case in "45-minute day|6" "folder renamed|24"; do
  IFS='|' read -r label stop <<<"$case"
  new_kit "moved_$stop"
  own_settings
  before="$(tree_digest "$mod")"
  stop_at "$stop" es ajustes-prueba "$mod_arg"
  mv "$kit" "$top/moved_$stop/Talleron 1.5"
  kit="$top/moved_$stop/Talleron 1.5"; mod="$kit/mis_mods/mi_mod"
  run_talleron "$kit" --es estado "$mod_arg"
  expect_contains "renamed kit, $label: its own mod is finished" "$(finished_es ajustes-prueba)"
  expect_true "renamed kit, $label: the mod as before" [ "$(tree_digest "$mod")" = "$before" ]
  expect_true "renamed kit, $label: no folder left renamed" [ ! -e "$kit/mis_mods/mi_mod_x" ]
  expect_true "renamed kit, $label: the notes are gone" [ "$(notes_left)" = 0 ]
done

new_kit copied
own_settings
before="$(tree_digest "$mod")"
stop_at 6 en ajustes-prueba "$mod_arg"
original="$kit"
cp -a "$kit" "$top/copied/Talleron copia"
run_talleron "$original" --en estado "$mod_arg"
expect_contains "copied kit: the original finishes its own mod" "$(finished_en ajustes-prueba "$original/mis_mods/mi_mod")"
printf '{\r\n  "rainChance": 0.9\r\n}\r\n' > "$original/mis_mods/mi_mod/mods/world/climate.json"
kit="$top/copied/Talleron copia"; mod="$kit/mis_mods/mi_mod"
run_talleron "$kit" --en estado "$mod_arg"
expect_contains "copied kit: the copy finishes its own mod" "$(finished_en ajustes-prueba)"
expect_true "copied kit: the copy's mod as before" [ "$(tree_digest "$mod")" = "$before" ]
expect_true "copied kit: the original's new file stays" [ -f "$original/mis_mods/mi_mod/mods/world/climate.json" ]

# A mod outside the kit whose folder can't be reached (its drive, here its
# parent folder, gone for a while) is not taken for gone.
new_kit away
mkdir "$top/away/fuera"
mv "$mod" "$top/away/fuera/mi_mod"
mod="$top/away/fuera/mi_mod"
own_settings
before="$(tree_digest "$mod")"
stop_at 6 en ajustes-prueba "$(winpath "$mod")"
mv "$top/away/fuera" "$top/away/lejos"
run_talleron "$kit" --en estado
expect_contains "unreachable: said, to be tried again" \
  "  AVISO  ajustes-prueba stopped part-way on the mod '$(winpath "$mod")', and its folder can't be reached now: the kit will try again the next time you use it."
expect_true "unreachable: the notes stay" [ "$(notes_left)" = 1 ]
mv "$top/away/lejos" "$top/away/fuera"
run_talleron "$kit" --en estado
expect_contains "reachable again: the run is finished" "$(finished_en ajustes-prueba)"
expect_true "reachable again: the mod as before" [ "$(tree_digest "$mod")" = "$before" ]

# -- a second self-check on a mod under one --------------------------------------
new_kit twice
own_settings
run_talleron "$kit" --es nuevo --nombre "Otro"
before="$(tree_digest "$mod")"
rm -f "$top/pause"
(TALLERON_PAUSA_EN="paso 6" TALLERON_PAUSA="$(winpath "$top/pause")" run_talleron "$kit" --es ajustes-prueba "$mod_arg"
 cp "$e2e_out" "$top/first.out") &
first=$!
wait_for_file "$top/pause"
during="$(tree_digest "$mod")"
refusal_es="Hay otra prueba del kit (ajustes-prueba) en marcha con el mod «$(winpath "$mod")»: esta prueba no toca el mod. Espera a que termine y vuelve a probar."
refusal_en="Another self-check of the kit (ajustes-prueba) is at work on the mod '$(winpath "$mod")': this self-check leaves the mod alone. Wait for it to end and try again."
for second in "es ajustes-prueba" "en raza-prueba"; do
  read -r lang command <<<"$second"
  run_talleron "$kit" "--$lang" "$command" "$mod_arg"
  expect_code "second $command on the mod" 1
  refusal="refusal_$lang"
  expect_contains "second $command: refused" "${!refusal}"
  expect_true "second $command: no step run" [ "$(self_check_lines)" = 0 ]
  expect_true "second $command: the mod as the first run has it" [ "$(tree_digest "$mod")" = "$during" ]
  expect_true "second $command: only the first run's notes" [ "$(notes_left)" = 1 ]
done
run_talleron "$kit" --en raza-prueba 'mis_mods\otro'
expect_code "a self-check on another mod meanwhile" 0
rm -f "$top/pause"
wait "$first"
expect_true "the first run goes on to its end" grep -qa 'y volver a como estaba' "$top/first.out"
expect_true "the first run puts the mod back as it was" [ "$(tree_digest "$mod")" = "$before" ]
expect_true "the first run leaves no notes" [ "$(notes_left)" = 0 ]

# -- the moment a run lets go of its notes -------------------------------------
# A command started just as raza-prueba --dejar lets go of its work folder
# finds nothing of it to finish: the race the player asked to keep stays.
new_kit letting_go
rm -f "$top/pause"
(TALLERON_PAUSA_EN=soltar TALLERON_PAUSA="$(winpath "$top/pause")" run_talleron "$kit" --en raza-prueba --dejar "$mod_arg") &
first=$!
wait_for_file "$top/pause"
run_talleron "$kit" --en estado "$mod_arg"
expect_true "letting go: estado finishes nothing" said_nothing_of_a_stop
expect_true "letting go: the kept race stays" [ -f "$mod/mods/races/mi_mod_pato_de_goma.json" ]
rm -f "$top/pause"
wait "$first"
expect_true "let go: the kept race stays" [ -f "$mod/mods/races/mi_mod_pato_de_goma.json" ]
expect_true "let go: no notes left" [ "$(notes_left)" = 0 ]

# -- damaged notes -------------------------------------------------------------
# Notes edited by hand or cut short, with a path that leads out of the mod or
# a byte count that can't be: kept, not acted on, and said with what to do.
# Each case: label | notes file | the line replaced (a regular expression) | its replacement
damaged_cases=(
  'made folder ..|notas.txt|^carpeta_hecha\t.*$|carpeta_hecha\t..'
  'made folder empty|notas.txt|^carpeta_hecha\t.*$|carpeta_hecha\t'
  'made folder of another mod|notas.txt|^carpeta_hecha\t.*$|carpeta_hecha\t..\\..\\otro'
  'a game file as a copy|notas.txt|^copia\tsin\t0\traces\\mi_mod_pato_de_goma\.json$|copia\tsin\t0\t..\\..\\..\\..\\Vastrelle\\mods\\world\\time.json'
  'a byte count that wraps|notas.txt|^copia\tsin\t0\traces\\mi_mod_pato_de_goma\.json$|copia\tbytes\t18446744073709551615\traces\\mi_mod_pato_de_goma.json'
  'a change of another mod|cambios.txt|^escrito\t(.*)\tmods\\races\\(.*)$|escrito\t\1\t..\\otro\\mods\\races\\\2'
)
new_kit damaged
run_talleron "$kit" --es nuevo --nombre "Otro"
cp -a "$mod" "$top/pristine"
for case in "${damaged_cases[@]}"; do
  IFS='|' read -r label file pattern replacement <<<"$case"
  rm -rf "$mod" "$kit"/kit/prueba_a_medias_*; cp -a "$top/pristine" "$mod"
  stop_at 2 en raza-prueba "$mod_arg"
  work="$(ls -d "$kit"/kit/prueba_a_medias_*)"
  python3 - "$work/$file" "$pattern" "$replacement" <<'PY'
import re, sys
path, pattern, replacement = sys.argv[1:]
text = open(path, "rb").read().decode("utf-8")
changed = re.sub(pattern, replacement, text, count=1, flags=re.M)
assert changed != text, "no line matched " + pattern
open(path, "wb").write(changed.encode("utf-8"))
PY
  stopped="$(tree_digest "$kit/mis_mods")"; game_before="$(tree_digest "$game")"
  run_talleron "$kit" --en estado "$mod_arg"
  expect_code "$label: estado" 0
  expect_contains "$label: the damaged notes are named" \
    "  AVISO  The notes of a self-check that stopped part-way are damaged, and the kit won't use them: $(winpath "$work/$file")"
  expect_contains "$label: what to do is said" \
    "         -> Check that your mod is as you want it, then delete the folder $(winpath "$work") so that the kit stops telling you this."
  expect_true "$label: no mod touched" [ "$(tree_digest "$kit/mis_mods")" = "$stopped" ]
  expect_true "$label: the game untouched" [ "$(tree_digest "$game")" = "$game_before" ]
  expect_true "$label: the notes are kept" [ -d "$work" ]
  expect_true "$label: nothing said done" said_nothing_done
done
run_talleron "$kit" --es estado "$mod_arg"
expect_contains "damaged, Spanish: named" \
  "  AVISO  Las notas de una prueba que se paró a medias están dañadas y el kit no las usa: $(winpath "$work/$file")"
expect_contains "damaged, Spanish: what to do" \
  "         -> Mira si tu mod está como lo quieres y luego borra la carpeta $(winpath "$work") para que el kit deje de avisarte."

e2e_finish
