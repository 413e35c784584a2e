#!/usr/bin/env bash
# The finish of a stopped self-check acts only on the folder the run was on,
# told by its identity, not by what stands at the noted place: notes naming
# the game's folder or the kit's are kept, not acted on; another mod named in
# the notes is never touched; a new folder at the noted place is not the
# run's; a folder the player renamed, before or after the run's own rename,
# is finished under the player's name; a folder that left mis_mods keeps the
# notes, and says where they are. A self-check refused because of another
# says what holds the mod back and what to do.
#   selfcheck_own_folder_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
source "$(dirname "$0")/../support/stopped_self_check.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT

said_nothing_done() { [ -z "$(grep -a 'is now done\|ya está terminado' "$e2e_out")" ]; }
no_weapon() { [ -z "$(grep -rl hacha_de_hielo "$1/mods")" ]; }

# replace_line FILE PATTERN REPLACEMENT : the notes edited by hand (the first
# line that matches the regular expression).
replace_line() {
  python3 - "$1" "$2" "$3" <<'PY'
import re, sys
path, pattern, replacement = sys.argv[1:]
text = open(path, "rb").read().decode("utf-8")
assert re.search(pattern, text, flags=re.M), "no line matched " + pattern
changed = re.sub(pattern, lambda m: replacement, text, count=1, flags=re.M)
open(path, "wb").write(changed.encode("utf-8"))
PY
}

# written_line FILE RELATIVE : the changes line that says the run wrote FILE
# as it is now (its size and FNV-1a hash), relative to the mod's folder.
written_line() {
  python3 - "$1" "$2" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
h = 0xcbf29ce484222325
for b in data:
    h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
sys.stdout.write("escrito\t%d\t%016x\t%s" % (len(data), h, sys.argv[2]))
PY
}

# -- notes naming a folder that isn't the run's ---------------------------------
# ajustes-prueba stopped after it deleted the mod's own settings copies; the
# notes then name the game's folder (with a change that matches the game's
# own time.json), the kit's folder, another mod, or a copy of the mod outside
# the kit.
# Each case: label | what the notes name (game, kit, otro or fuera)
for case in "the game's folder|game" "the kit's folder|kit" "another mod|otro" "a folder outside the kit|fuera"; do
  IFS='|' read -r label named <<<"$case"
  new_kit "named_$named"
  run_talleron "$kit" --es nuevo --nombre "Otro"
  own_settings
  before="$(tree_digest "$mod")"
  stop_at 13 en ajustes-prueba "$mod_arg"
  work="$(notes_folder)"
  case "$named" in
    game) place="$(winpath "$game")" ;;
    kit) place="$(winpath "$kit")" ;;
    otro) place='mis_mods\otro' ;;
    fuera) rm -rf "$top/fuera"; cp -a "$mod" "$top/fuera"; place="$(winpath "$top/fuera")" ;;
  esac
  replace_line "$work/notas.txt" '^carpeta\t.*$' "carpeta	$place"
  replace_line "$work/notas.txt" '^renombrada\t.*$' "renombrada	"
  if [ "$named" = game ]; then
    printf 'Talleron: cambios de una prueba a medias\n%s\nfin\n' \
      "$(written_line "$game/mods/world/time.json" 'mods\world\time.json')" > "$work/cambios.txt"
  fi
  game_before="$(tree_digest "$game")"; kit_before="$(tree_digest "$kit" | grep -v ' kit/prueba_a_medias_')"
  other_before="$(tree_digest "$kit/mis_mods/otro")"
  outside_before="$(tree_digest "$top/fuera" 2>/dev/null)"
  run_talleron "$kit" --en estado "$mod_arg"
  expect_code "$label: estado" 0
  expect_true "$label: the game untouched" [ "$(tree_digest "$game")" = "$game_before" ]
  expect_true "$label: the other mod untouched" [ "$(tree_digest "$kit/mis_mods/otro")" = "$other_before" ]
  expect_true "$label: the folder outside untouched" [ "$(tree_digest "$top/fuera" 2>/dev/null)" = "$outside_before" ]
  if [ "$named" = otro ]; then
    # The notes still say which folder the run was on: it is finished there.
    expect_contains "$label: the run's own folder is finished" "$(finished_en ajustes-prueba)"
    expect_true "$label: the run's own mod as before" [ "$(tree_digest "$mod")" = "$before" ]
    expect_true "$label: the notes are gone" [ "$(notes_left)" = 0 ]
  elif [ "$named" = fuera ]; then
    # A folder at the noted place that isn't the run's: the run's mod is
    # told as gone from there, and the notes, which hold the player's
    # bytes, stay.
    expect_contains "$label: the folder there is not the run's" \
      "  AVISO  ajustes-prueba stopped part-way on the mod '$place', which is gone: the folder now at its place isn't the one the self-check worked on, and is left as it is."
    expect_true "$label: not called damaged" [ -z "$(grep -a damaged "$e2e_out")" ]
    expect_true "$label: nothing said done" said_nothing_done
    expect_true "$label: the notes are kept" [ -d "$work" ]
  else
    expect_contains "$label: the notes are named as damaged" \
      "  AVISO  The notes of a self-check that stopped part-way are damaged, and the kit won't use them: $(winpath "$work/notas.txt")"
    expect_contains "$label: what to do is said" \
      "         -> Check that your mod is as you want it, then delete the folder $(winpath "$work") so that the kit stops telling you this."
    expect_true "$label: nothing said done" said_nothing_done
    expect_true "$label: nothing of the kit touched" \
      [ "$(tree_digest "$kit" | grep -v ' kit/prueba_a_medias_')" = "$kit_before" ]
    expect_true "$label: the notes are kept" [ -d "$work" ]
  fi
done

# -- a new folder at the noted place ----------------------------------------------
# Stopped while the run had the mod's folder as mi_mod_x; the player then
# makes a new mi_mod. The new folder is left alone; the run's folder is put
# back as it was, its name kept since mi_mod is taken, and that is said.
for lang in en es; do
  new_kit "new_place_$lang"
  own_settings
  before="$(tree_digest "$mod")"
  stop_at 24 "$lang" ajustes-prueba "$mod_arg"
  expect_true "new folder $lang: the stop left the folder as mi_mod_x" [ -d "$kit/mis_mods/mi_mod_x" ]
  mkdir -p "$mod/mods/items"
  printf '{\r\n  "nombre": "Nuevo"\r\n}\r\n' > "$mod/mod.json"
  printf '[]\r\n' > "$mod/mods/items/nuevo.json"
  newcomer="$(tree_digest "$mod")"
  run_talleron "$kit" "--$lang" estado
  expect_code "new folder $lang: estado" 0
  expect_contains "new folder $lang: the run's folder is finished" \
    "$(finished_$lang ajustes-prueba "$kit/mis_mods/mi_mod_x")"
  if [ "$lang" = en ]; then
    expect_contains "new folder en: the kept name is said" \
      "  NOTA   Its folder keeps the name the self-check gave it, since another one stands at '$(winpath "$mod")' now: rename it yourself when you want."
  else
    expect_contains "new folder es: the kept name is said" \
      "  NOTA   Su carpeta sigue con el nombre que le dio la prueba, porque ahora hay otra en «$(winpath "$mod")»: cámbiale el nombre tú cuando quieras."
  fi
  expect_true "new folder $lang: the new folder untouched" [ "$(tree_digest "$mod")" = "$newcomer" ]
  expect_true "new folder $lang: the run's folder as before" [ "$(tree_digest "$kit/mis_mods/mi_mod_x")" = "$before" ]
  expect_true "new folder $lang: the notes are gone" [ "$(notes_left)" = 0 ]
done

# -- the player's rename before the run's own -------------------------------------
# Stopped before the run renames anything, the player renames the folder to
# the name the run would give it: the finish keeps the player's name.
# Each case: step it stops after | language
for case in "5|es" "6|en"; do
  IFS='|' read -r stop lang <<<"$case"
  new_kit "players_rename_$stop"
  own_settings
  before="$(tree_digest "$mod")"
  stop_at "$stop" "$lang" ajustes-prueba "$mod_arg"
  mv "$mod" "$kit/mis_mods/mi_mod_x"
  run_talleron "$kit" "--$lang" estado
  expect_contains "renamed by the player at $stop: finished under the player's name" \
    "$(finished_$lang ajustes-prueba "$kit/mis_mods/mi_mod_x")"
  expect_true "renamed by the player at $stop: the player's name stays" \
    [ -d "$kit/mis_mods/mi_mod_x" -a ! -e "$mod" ]
  expect_true "renamed by the player at $stop: the mod as before" \
    [ "$(tree_digest "$kit/mis_mods/mi_mod_x")" = "$before" ]
  expect_true "renamed by the player at $stop: the notes are gone" [ "$(notes_left)" = 0 ]
done

# -- the mod renamed after the stop -------------------------------------------------
# The player renames the folder as in Explorer: each self-check is finished
# in it under its new name, the player's settings copies (whose bytes were
# only in the notes) back.
# Each case: self-check | setup | step it stops after | the next command | language
rename_cases=(
  "ajustes-prueba|own_settings|13|estado|en"
  "ajustes-prueba|own_settings|24|revisar|es"
  "raza-prueba|:|2|revisar|es"
  "editor-prueba|:|2|estado|en"
)
for case in "${rename_cases[@]}"; do
  IFS='|' read -r command setup stop next lang <<<"$case"
  new_kit "renamed_${command}_$stop"
  $setup
  before="$(tree_digest "$mod")"
  stop_at "$stop" "$lang" "$command" "$mod_arg"
  [ -d "$mod" ] && mv "$mod" "$kit/mis_mods/lluvia"
  [ -d "$kit/mis_mods/mi_mod_x" ] && mv "$kit/mis_mods/mi_mod_x" "$kit/mis_mods/lluvia"
  lluvia="$kit/mis_mods/lluvia"
  run_talleron "$kit" "--$lang" "$next" 'mis_mods\lluvia'
  expect_contains "$command renamed after step $stop: finished in the renamed folder" \
    "$(finished_$lang "$command" "$lluvia")"
  expect_true "$command renamed after step $stop: the notes are gone" [ "$(notes_left)" = 0 ]
  expect_true "$command renamed after step $stop: the player's name stays" [ ! -e "$mod" ]
  if [ "$command" = editor-prueba ]; then
    expect_true "$command renamed after step $stop: the weapon is gone" no_weapon "$lluvia"
  else
    expect_true "$command renamed after step $stop: the mod as before" [ "$(tree_digest "$lluvia")" = "$before" ]
    if [ "$(tree_digest "$lluvia")" != "$before" ]; then diff <(echo "$before") <(tree_digest "$lluvia") | head; fi
  fi
done

# -- a folder that left mis_mods ----------------------------------------------------
# The notes hold the player's own settings copies that the run deleted: they
# stay, named with where they are and what the player can do, until the
# folder is back in mis_mods under any name.
new_kit moved_out
own_settings
before="$(tree_digest "$mod")"
stop_at 13 en ajustes-prueba "$mod_arg"
work="$(notes_folder)"
mkdir "$top/moved_out/fuera"
mv "$mod" "$top/moved_out/fuera/mi_mod"
for lang in en es; do
  run_talleron "$kit" "--$lang" estado
  expect_code "moved out $lang: estado" 0
  if [ "$lang" = en ]; then
    expect_contains "moved out en: said, with the notes folder" \
      "  AVISO  ajustes-prueba stopped part-way on the mod '$(winpath "$mod")', and that folder isn't in '$(winpath "$kit/mis_mods")' any more: what it left to undo stays in the folder $(winpath "$work"), with what your files 'mod.json', 'mods\\world\\time.json', 'mods\\world\\danger.json', 'mods\\lang\\en\\world\\danger.json', 'mods\\progression\\xp.json' held before the self-check changed them."
    expect_contains "moved out en: what to do" \
      "         -> Put the mod's folder back in '$(winpath "$kit/mis_mods")' (under any name) and the kit will finish it the next time you use it; or, once you don't need those files, delete the folder $(winpath "$work") so that the kit stops telling you this."
  else
    expect_contains "moved out es: said, with the notes folder" \
      "  AVISO  ajustes-prueba se paró a medias con el mod «$(winpath "$mod")», y esa carpeta ya no está en «$(winpath "$kit/mis_mods")»: lo que dejó por deshacer queda en la carpeta $(winpath "$work"), con lo que había en tus archivos «mod.json», «mods\\world\\time.json», «mods\\world\\danger.json», «mods\\lang\\en\\world\\danger.json», «mods\\progression\\xp.json» antes de que la prueba los cambiara."
    expect_contains "moved out es: what to do" \
      "         -> Vuelve a poner la carpeta del mod en «$(winpath "$kit/mis_mods")» (con el nombre que quieras) y el kit lo terminará la próxima vez que lo uses; o, cuando ya no necesites esos archivos, borra la carpeta $(winpath "$work") para que el kit deje de avisarte."
  fi
  expect_true "moved out $lang: the notes stay" [ -d "$work" ]
  expect_true "moved out $lang: nothing said done" said_nothing_done
done
mv "$top/moved_out/fuera/mi_mod" "$kit/mis_mods/De Vuelta"
run_talleron "$kit" --en estado
expect_contains "moved back: finished under its new name" \
  "$(finished_en ajustes-prueba "$kit/mis_mods/De Vuelta")"
expect_true "moved back: the mod as before" [ "$(tree_digest "$kit/mis_mods/De Vuelta")" = "$before" ]
expect_true "moved back: the notes are gone" [ "$(notes_left)" = 0 ]

# -- what keeps a self-check off its mod ------------------------------------------
# raza-prueba stopped after it made its race; then its notes can't be
# finished (their changes damaged), a file of the race is held by another
# program, or its notes can't be read. Each refusal says which and what to
# do; nothing runs and nothing of the mod changes.
# Each case: label | language | what happens after the stop | the refusal's text (MOD and WORK filled in below)
refusal_cases=(
  "damaged changes|en|damage_changes|raza-prueba stopped part-way on the mod 'MOD', and the kit can't finish what it left: this self-check leaves the mod alone. Check that your mod is as you want it, then delete the folder WORK (it holds nothing of yours) and try again."
  "damaged changes|es|damage_changes|raza-prueba se paró a medias con el mod «MOD», y el kit no puede terminar lo que dejó: esta prueba no toca el mod. Mira si tu mod está como lo quieres, luego borra la carpeta WORK (no guarda nada tuyo) y vuelve a probar."
  "a held file|en|hold_race|raza-prueba stopped part-way on the mod 'MOD' and can't be finished while another program has open 'mods\\races\\mi_mod_pato_de_goma.json': this self-check leaves the mod alone. Close that program and try again."
  "a held file|es|hold_race|raza-prueba se paró a medias con el mod «MOD» y no se puede terminar mientras otro programa tenga abierto «mods\\races\\mi_mod_pato_de_goma.json»: esta prueba no toca el mod. Cierra ese programa y vuelve a probar."
  "unreadable notes|en|hold_notes|Can't read the notes of another self-check of the kit (in the folder WORK), which may be about this mod: this self-check leaves the mod alone. Try again in a moment; if it keeps happening, check that your mods are as you want them, then delete that folder."
  "unreadable notes|es|hold_notes|No se pueden leer las notas de otra prueba del kit (en la carpeta WORK), que pueden ser de este mod: esta prueba no toca el mod. Vuelve a probar dentro de un momento; si sigue pasando, mira si tus mods están como los quieres y luego borra esa carpeta."
)
damage_changes() { printf 'dañado\n' >> "$work/cambios.txt"; }
hold_race() { hold_open "$mod/mods/races/mi_mod_pato_de_goma.json"; }
hold_notes() { hold_open "$work/notas.txt"; }
n=0
for case in "${refusal_cases[@]}"; do
  IFS='|' read -r label lang after text <<<"$case"
  n=$((n + 1))
  new_kit "refused_$n"
  stop_at 2 "$lang" raza-prueba "$mod_arg"
  work="$(notes_folder)"
  $after
  # What the finish can put back at a start is put back before the refusals.
  run_talleron "$kit" "--$lang" estado "$mod_arg"
  stopped="$(tree_digest "$mod")"
  text="${text//MOD/$(winpath "$mod")}"; text="${text//WORK/$(winpath "$work")}"
  for command in ajustes-prueba raza-prueba; do
    run_talleron "$kit" "--$lang" "$command" "$mod_arg"
    expect_code "$label $lang, $command: refused" 1
    expect_contains "$label $lang, $command: says what holds the mod back" "$text"
    expect_true "$label $lang, $command: no step run" [ "$(self_check_lines)" = 0 ]
    expect_true "$label $lang, $command: the mod untouched" [ "$(tree_digest "$mod")" = "$stopped" ]
    expect_true "$label $lang, $command: only the stopped run's notes" [ "$(notes_left)" = 1 ]
  done
  if [ "$after" != damage_changes ]; then
    let_go
    run_talleron "$kit" "--$lang" raza-prueba "$mod_arg"
    expect_contains "$label $lang: let go, the stopped run is finished" "$(finished_$lang raza-prueba)"
    expect_code "$label $lang: let go, the self-check runs" 0
    expect_true "$label $lang: let go, no notes left" [ "$(notes_left)" = 0 ]
  fi
done

# -- the kit's own folders are no mod to self-check ---------------------------------
new_kit template
template="$(tree_digest "$kit/kit/plantilla")"
for lang in en es; do
  run_talleron "$kit" "--$lang" ajustes-prueba 'kit\plantilla'
  expect_code "template $lang: refused" 1
  if [ "$lang" = en ]; then
    expect_contains "template en: said" \
      "'$(winpath "$kit/kit/plantilla")' is one of the kit's or the game's own folders: the self-check leaves it alone. Self-checks are for your mods, in mis_mods."
  else
    expect_contains "template es: said" \
      "«$(winpath "$kit/kit/plantilla")» es una carpeta del propio kit o del juego: la prueba no la toca. Las pruebas son para tus mods, en mis_mods."
  fi
  expect_true "template $lang: no step run" [ "$(self_check_lines)" = 0 ]
  expect_true "template $lang: the template untouched" [ "$(tree_digest "$kit/kit/plantilla")" = "$template" ]
  expect_true "template $lang: no notes" [ "$(notes_left)" = 0 ]
done

e2e_finish
