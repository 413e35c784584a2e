# Shared by the scripts on self-checks stopped part-way (after end_to_end.sh,
# with build and top set): a kit with one mod, the mod's own settings, and
# what the next command says of a finished run.

# new_kit NAME : a kit in $top/NAME holding "Mi Mod" made from the template;
# sets kit, game, mod and mod_arg.
new_kit() {
  fixture_kit "$top/$1"
  kit="$top/$1/Talleron"; game="$top/$1/Vastrelle"; mod="$kit/mis_mods/mi_mod"; mod_arg='mis_mods\mi_mod'
  run_talleron "$kit" --es nuevo --nombre "Mi Mod"
  expect_code "$1: nuevo" 0
}

# own_settings : the mod gets its own time.json (a 30-minute day), xp.json
# (level 77) and danger.json with its English file.
own_settings() {
  mkdir -p "$mod/mods/world" "$mod/mods/progression" "$mod/mods/lang/en/world"
  printf '{\n  "dayMinutes": 30,\n  "sleepFrom": 19,\n  "wakeAt": 6,\n  "sleepInStorm": false,\n  "sleepFadeSeconds": 2\n}\n' \
    > "$mod/mods/world/time.json"
  sed 's/"maxLevel": 60/"maxLevel": 77/' "$game/mods/progression/xp.json" > "$mod/mods/progression/xp.json"
  cp "$game/mods/world/danger.json" "$mod/mods/world/danger.json"
  cp "$game/mods/lang/en/world/danger.json" "$mod/mods/lang/en/world/danger.json"
}

# notes_left : how many notes folders the kit holds.
notes_left() { ls "$kit/kit" | grep -c '^prueba_a_medias_'; }

# finished_es / finished_en COMMAND [MOD_FOLDER] : the line that says a stopped run is finished.
finished_es() { printf '  NOTA   %s se paró a medias con el mod «%s»: ya está terminado lo que dejó por deshacer.' "$1" "$(winpath "${2:-$mod}")"; }
finished_en() { printf "  NOTA   %s stopped part-way on the mod '%s': what it left to undo is now done." "$1" "$(winpath "${2:-$mod}")"; }

# left_en / left_es NAMES : the note that names what stays as the player has it.
left_en() { printf "  NOTA   Left as you have it, since it changed after the stop: %s." "$1"; }
left_es() { printf "  NOTA   Queda como lo tienes, porque cambió después de pararse: %s." "$1"; }
# said_nothing_of_a_stop : the last run's output speaks of no stopped run.
said_nothing_of_a_stop() { [ -z "$(grep -a 'stopped part-way\|se paró a medias' "$e2e_out")" ]; }

# stop_at STEP LANGUAGE COMMAND [WORDS...] : the self-check run until it ends after its STEP-th step line, as a kill would.
stop_at() {
  local step="$1" language="$2"; shift 2
  TALLERON_PARAR_TRAS_PASO="$step" run_talleron "$kit" "--$language" "$@"
  expect_true "$* stopped after step $step" [ "$(self_check_lines)" = "$step" ]
}

# players_changes MOD_FOLDER : after the stop, the player adds a settings
# copy with a text editor and renames the mod in mod.json.
players_changes() {
  printf '{\r\n  "rainChance": 0.9\r\n}\r\n' > "$1/mods/world/climate.json"
  sed -i 's/"nombre": "Mi Mod"/"nombre": "Mi Mod de Lluvia"/' "$1/mod.json"
}

# notes_folder : the one notes folder the kit holds.
notes_folder() { ls -d "$kit"/kit/prueba_a_medias_*; }

# self_check_lines : how many step lines the last run printed.
self_check_lines() { grep -acE '^(ok    |MAL   )' "$e2e_out"; }
