#!/usr/bin/env bash
# A self-check stopped part-way (TALLERON_PARAR_TRAS_PASO ends the program
# after the given step line, as a kill would) leaves notes in the kit; the
# next command finishes that work before it looks at a mod, says so, and
# leaves the mod's files and folders as they were (for editor-prueba: the
# weapon and its recipe gone, as a whole run leaves them). A whole run
# leaves no folder it made and no notes.
#   selfcheck_stopped_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
source "$(dirname "$0")/../support/stopped_self_check.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT

# half_made_race : as a kill inside the race's copy leaves it: no skill tree
# yet, and the race's file half-written beside it.
half_made_race() {
  rm "$mod/mods/skills/mi_mod_pato_de_goma.json"
  printf '{"id": "mi_mod_pato' > "$mod/mods/races/mi_mod_pato_de_goma.json.tmp"
}

# Each case: label | language | self-check | setup before it | the step line it stops after | setup after the stop |
# the next command | what the mod holds at the end (same: as before the stopped run; no-weapon: the weapon and its
# recipe gone, every other file as the stopped run left it).
cases=(
  "settings at the world's shape|es|ajustes-prueba|own_settings|17|:|revisar|same"
  "settings on a 45-minute day|en|ajustes-prueba|own_settings|6|:|estado|same"
  "settings with the folder renamed|es|ajustes-prueba|:|24|:|ajustes-prueba|same"
  "race just made|en|raza-prueba|:|2|:|revisar|same"
  "race changed|es|raza-prueba|:|5|:|raza-prueba|same"
  "race half made|es|raza-prueba|:|2|half_made_race|estado|same"
  "editor after its weapon|en|editor-prueba|:|1|:|revisar|no-weapon"
  "editor after its dungeon|es|editor-prueba|:|7|:|editor-prueba|no-weapon"
)
n=0
for case in "${cases[@]}"; do
  IFS='|' read -r label lang command setup stop after next expected <<<"$case"
  n=$((n + 1))
  new_kit "case_$n"
  $setup
  before="$(tree_digest "$mod")"
  TALLERON_PARAR_TRAS_PASO="$stop" run_talleron "$kit" --$lang "$command" "$mod_arg"
  expect_true "$label: the run stopped after step $stop" \
    [ "$(grep -acE '^(ok    |MAL   )' "$e2e_out")" = "$stop" ]
  expect_true "$label: notes left by the stopped run" [ "$(notes_left)" = 1 ]
  $after
  stopped="$(tree_digest "$mod")"
  [ -d "$mod" ] && stopped_files="$(grep -v "hacha_de_hielo" <<<"$stopped" | grep -vE ' mods/(items|recipes)/mi_mod\.json ')"

  run_talleron "$kit" --$lang "$next" "$mod_arg"
  expect_contains "$label: $next says what it finished" "$(finished_$lang "$command")"
  expect_true "$label: the notes are gone" [ "$(notes_left)" = 0 ]
  if [ "$next" = "$command" ]; then
    expect_true "$label: $next then runs whole without a failure" \
      [ "$(grep -ac '^MAL   ' "$e2e_out")" = 0 -a "$(grep -ac '^ok    ' "$e2e_out")" -gt "$stop" ]
  fi
  case "$expected" in
    same)
      expect_true "$label: every file and folder as before" [ "$(tree_digest "$mod")" = "$before" ]
      if [ "$(tree_digest "$mod")" != "$before" ]; then diff <(echo "$before") <(tree_digest "$mod") | head -20; fi
      ;;
    no-weapon)
      expect_true "$label: the weapon and its recipe are gone" [ -z "$(grep -rl hacha_de_hielo "$mod/mods")" ]
      if [ "$next" != "$command" ]; then
        expect_true "$label: the rest as the stopped run left it" \
          [ "$(tree_digest "$mod" | grep -vE ' mods/(items|recipes)/mi_mod\.json ')" = "$stopped_files" ]
      fi
      ;;
  esac
  run_talleron "$kit" --es revisar "$mod_arg"
  expect_code "$label: revisar afterwards" 0
done

# What can't be put back yet (a file of the race held by another program)
# keeps the notes, and says so; once it is let go the next command finishes.
new_kit held
before="$(tree_digest "$mod")"
TALLERON_PARAR_TRAS_PASO=2 run_talleron "$kit" --es raza-prueba "$mod_arg"
(cd "$top" && exec wine "$build/bin/hold_file.exe" "$(winpath "$mod/mods/races/mi_mod_pato_de_goma.json")" \
   "$(winpath "$top/held")" "$(winpath "$top/release")" >/dev/null 2>&1) &
wait_for_file "$top/held"
run_talleron "$kit" --en estado "$mod_arg"
expect_contains "held: estado says not all is back" "  AVISO  raza-prueba stopped part-way on the mod '$(winpath "$mod")' \
and not everything is back as it was: the kit will try again the next time you use it."
expect_true "held: the notes stay" [ "$(notes_left)" = 1 ]
touch "$top/release"; wait
run_talleron "$kit" --es revisar "$mod_arg"
expect_contains "held: let go, revisar finishes" "$(finished_es raza-prueba)"
expect_true "held: the notes are gone" [ "$(notes_left)" = 0 ]
expect_true "held: every file and folder as before" [ "$(tree_digest "$mod")" = "$before" ]

# Whole runs: the race's and the settings' leave every file and folder as
# they were (no empty races, skills or lang\en\races folder), and no run
# leaves notes behind; --dejar keeps the race and leaves no notes either.
for lang in es en; do
  new_kit "whole_$lang"
  own_settings
  before="$(tree_digest "$mod")"
  # With its own time.json the settings' step that looks for no copy says MAL.
  for command_code in raza-prueba:0 ajustes-prueba:1; do
    command="${command_code%:*}"
    run_talleron "$kit" --$lang "$command" "$mod_arg"
    expect_code "whole $lang $command" "${command_code#*:}"
    expect_true "whole $lang $command: every file and folder as before" [ "$(tree_digest "$mod")" = "$before" ]
    if [ "$(tree_digest "$mod")" != "$before" ]; then diff <(echo "$before") <(tree_digest "$mod") | head; fi
    expect_true "whole $lang $command: no notes left" [ "$(notes_left)" = 0 ]
  done
  run_talleron "$kit" --$lang editor-prueba "$mod_arg"
  expect_code "whole $lang editor-prueba" 0
  expect_true "whole $lang editor-prueba: no notes left" [ "$(notes_left)" = 0 ]
  run_talleron "$kit" --$lang raza-prueba --dejar "$mod_arg"
  expect_code "whole $lang raza-prueba --dejar" 0
  expect_true "whole $lang raza-prueba --dejar: the race stays" [ -f "$mod/mods/races/mi_mod_pato_de_goma.json" ]
  expect_true "whole $lang raza-prueba --dejar: no notes left" [ "$(notes_left)" = 0 ]
  run_talleron "$kit" --$lang estado "$mod_arg"
  expect_true "whole $lang: nothing to finish afterwards" [ -z "$(grep -a 'stopped part-way\|se paró a medias' "$e2e_out")" ]
done

e2e_finish
