#!/usr/bin/env bash
# The self-check commands editor-prueba, ajustes-prueba and raza-prueba on a
# mod made from the kit's template, in Spanish and in English, against the
# stand-in game and engine: the step lines, the exit codes and what the mod
# holds afterwards. Then the same with the engine told to fail, with a game
# too old for the world's shape, on an installed mod and on a mod without
# the template's boar, on folders whose name is not their id, and with no mod.
#   selfcheck_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT

editor_steps=(
  "crear un arma" "crear una comida" "crear un material" "crear una receta"
  "crear una criatura copiando al lobo" "crear una horda" "crear una mazmorra" "leer la criatura"
  "guardar la criatura cambiada" "lo guardado se lee igual (vida 99, Snow Wolf)"
  "cambiar «hasta km» de la mazmorra" "borrar el arma" "su receta se borró con ella"
  "todo está en la carpeta del mod, con su prefijo y junto a la plantilla" "el juego lo carga sin errores"
)
settings_head=(
  "salen los ajustes con nombre y todo el juego" "se leen todos los archivos del juego"
  "escribirlos los deja igual (números y textos)" "guardar sin cambios no deja copias en el mod"
  'leer world\time.json' "un día de 45 minutos deja su copia en el mod" "se lee de la copia del mod"
  "el juego lo carga sin errores" "volver al valor del juego borra la copia (y su carpeta vacía)"
  'leer world\danger.json' "cambiar sólo el inglés deja sólo la traducción" "la traducción se lee en su sitio"
  "«como en el juego» borra las copias" "nivel máximo 100: el juego lo carga sin errores"
  "«Forma y tamaño del mundo» sale en los ajustes" "se lee con los valores por defecto del kit"
  "una isla con borde a 4 km queda en el mod" "el juego lo acepta y la revisión sabe que lo lee"
  "un borde de 500 km y una forma que no existe son dos errores" "y «como en el juego» lo quita"
  "los ajustes del mod quedan como estaban" "cambiar el nombre" "el nombre cambia y el id no"
)
settings_steps=("${settings_head[@]}" "cambiar también la carpeta" "y volver a como estaba")
settings_installed_steps=("${settings_head[@]}" "instalado: no deja cambiar la carpeta")
race_kept_steps=(
  "el motor da las razas del juego (10)" "crear una raza partiendo del hombre rana"
  "copia sus modelos (4 .vox) y su árbol de habilidades" "leer la raza"
  "cambiarle descripción, vida, nado y nombre en inglés" "el juego la carga sin errores"
  "la revisión avisa de que la descripción aún no sale" "el juego la ve como raza jugable"
)
race_steps=("${race_kept_steps[@]}" "borrarla" "borrarla se lleva su árbol y sus modelos")

ok_lines() { printf 'ok    %s\n' "$@"; }
# mal TEXT [DETAIL] : turns the step's ok line in the text on stdin into a MAL line.
mal() {
  T="ok    $1" R="MAL   $1${2:+  ($2)}" awk '$0 == ENVIRON["T"] { print ENVIRON["R"]; next } { print }'
}
# expect_steps LABEL CODE EXPECTED_LINES : the last run's step lines, in order, and its exit code.
expect_steps() {
  expect_code "$1" "$2"
  if ! diff <(printf '%s\n' "$3") <(grep -aE '^(ok    |MAL   )' "$e2e_out") >/dev/null; then
    echo "FAIL $1: step lines differ"; diff <(printf '%s\n' "$3") <(grep -aE '^(ok    |MAL   )' "$e2e_out") | head -20
    e2e_failures=$((e2e_failures + 1))
  fi
}
# expect_clean LABEL KIT MOD_FOLDER : revisar finds no error and no warning.
expect_clean() {
  run_talleron "$2" --es revisar "$3"
  expect_code "$1: revisar" 0
  if grep -aqE '^  (ERROR|AVISO)  ' "$e2e_out"; then
    echo "FAIL $1: revisar reports"; sed 's/^/    /' "$e2e_out"; e2e_failures=$((e2e_failures + 1))
  fi
}
files_digest() { tree_digest "$1" | grep '^file '; }
# The mod's details as mod.json gives them.
details() {
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1],encoding="utf-8")); print([d.get(k) for k in ("nombre","autor","version","resumen")])' "$1/mod.json"
}
# json_at FILE PYTHON_EXPRESSION_OVER_d : prints the expression's value.
json_at() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1],encoding="utf-8")); print(eval(sys.argv[2]))' "$1" "$2"; }

# new_kit NAME [make_fixture_kit options] : a kit in $top/NAME holding "Mi Mod" made from the template.
new_kit() {
  local name="$1"; shift
  fixture_kit "$top/$name" "$@"
  kit="$top/$name/Talleron"; mod="$kit/mis_mods/mi_mod"; mod_arg='mis_mods\mi_mod'
  run_talleron "$kit" --es nuevo --nombre "Mi Mod"
  expect_code "$name: nuevo" 0
}

# A sound kit, in both languages: only ok lines, and the mod left as the scripts promise.
for lang in es en; do
  new_kit "$lang"
  before="$(files_digest "$mod")"; details_before="$(details "$mod")"
  mod_json_before="$(grep -v ' mod.json ' <<<"$before")"

  run_talleron "$kit" --$lang ajustes-prueba "$mod_arg"
  expect_steps "$lang ajustes-prueba" 0 "$(ok_lines "${settings_steps[@]}")"
  expect_contains "$lang ajustes-prueba: the game reads the world's shape" "      juego que lee generation.json"
  expect_true "$lang ajustes-prueba: every file but mod.json as before" \
    [ "$(files_digest "$mod" | grep -v ' mod.json ')" = "$mod_json_before" ]
  expect_true "$lang ajustes-prueba: the details as before" [ "$(details "$mod")" = "$details_before" ]
  expect_true "$lang ajustes-prueba: mod.json as before" [ "$(files_digest "$mod")" = "$before" ]
  expect_clean "$lang ajustes-prueba" "$kit" "$mod_arg"

  run_talleron "$kit" --$lang raza-prueba "$mod_arg"
  expect_steps "$lang raza-prueba" 0 "$(ok_lines "${race_steps[@]}")"
  expect_true "$lang raza-prueba: every file as before" \
    [ "$(files_digest "$mod" | grep -v ' mod.json ')" = "$mod_json_before" ]
  expect_clean "$lang raza-prueba" "$kit" "$mod_arg"

  after_settings="$(files_digest "$mod")"
  run_talleron "$kit" --$lang editor-prueba "$mod_arg"
  expect_steps "$lang editor-prueba" 0 "$(ok_lines "${editor_steps[@]}")"
  # The listing: one line per thing, the template's boar among them.
  expect_contains "$lang editor-prueba: listing" "      2  mi_mod_jabali  «Jabalí de ceniza»"
  # What the script does not write to stays as it was; the weapon and its recipe are gone.
  expect_true "$lang editor-prueba: the files it does not write to as before" [ -z "$(comm -23 \
    <(grep -vE ' mods/(items|recipes)/mi_mod\.json ' <<<"$after_settings" | sort) \
    <(files_digest "$mod" | sort))" ]
  expect_true "$lang editor-prueba: the weapon is gone" [ -z "$(grep -rl hacha_de_hielo "$mod/mods")" ]
  creature="$mod/mods/mobs/mi_mod_lobo_de_las_nieves.json"
  expect_true "$lang editor-prueba: the creature keeps its changes" [ "$(json_at "$creature" \
    '[d["stats"]["health"], d["loot"][-1]["item"], d["spawn"]["biomes"]]')" = "[99, 'mi_mod_colmillo_de_lobo', ['snowy']]" ]
  expect_true "$lang editor-prueba: its English name" \
    [ "$(json_at "$mod/mods/lang/en/mobs/mi_mod_lobo_de_las_nieves.json" 'd["name"]')" = "Snow Wolf" ]
  expect_true "$lang editor-prueba: the dungeon's far edge" \
    [ "$(json_at "$mod/mods/dungeons/mi_mod_la_cueva_del_lobo.json" 'd["km"][1]')" = "4.5" ]
  expect_clean "$lang editor-prueba" "$kit" "$mod_arg"

  # --dejar: no lines for the deletion, and the race stays with its tree and models.
  run_talleron "$kit" --$lang raza-prueba --dejar "$mod_arg"
  expect_steps "$lang raza-prueba --dejar" 0 "$(ok_lines "${race_kept_steps[@]}")"
  expect_true "$lang raza-prueba --dejar: the race stays" [ -f "$mod/mods/races/mi_mod_pato_de_goma.json" ]
  expect_true "$lang raza-prueba --dejar: its skill tree stays" [ -f "$mod/mods/skills/mi_mod_pato_de_goma.json" ]
  expect_true "$lang raza-prueba --dejar: its models stay" \
    [ "$(ls "$mod/mods/models/mi_mod/mi_mod_pato_de_goma" | wc -l)" = 4 ]
  expect_clean "$lang raza-prueba --dejar" "$kit" "$mod_arg"
done

# The engine told to fail: every step that needs the game's load says MAL, the others still pass.
new_kit motor_mal
engine_control '{"errorText": {"load": "el motor se cayó"}}'
run_talleron "$kit" --es editor-prueba "$mod_arg"
expect_steps "failing engine: editor-prueba" 1 "$(ok_lines "${editor_steps[@]}" | mal "el juego lo carga sin errores")"
expect_contains "failing engine: editor-prueba report" "  ERROR  No se pudo revisar con el código del juego: el motor se cayó"
run_talleron "$kit" --en ajustes-prueba "$mod_arg"
expect_steps "failing engine: ajustes-prueba" 1 "$(ok_lines "${settings_steps[@]}" | mal "el juego lo carga sin errores" |
  mal "nivel máximo 100: el juego lo carga sin errores" | mal "el juego lo acepta y la revisión sabe que lo lee" |
  mal "un borde de 500 km y una forma que no existe son dos errores" 0)"
run_talleron "$kit" --es raza-prueba "$mod_arg"
expect_steps "failing engine: raza-prueba" 1 "$(ok_lines "${race_steps[@]}" | mal "el motor da las razas del juego (10)" |
  sed 's/^MAL   el motor da las razas del juego (10)$/MAL   el motor da las razas del juego (0)/' |
  mal "el juego la carga sin errores" | mal "la revisión avisa de que la descripción aún no sale" |
  mal "el juego la ve como raza jugable")"

# One more engine error on the world's shape: the step that counts them shows the count.
engine_control '{"extraErrors": {"world\\generation.json": ["\"edgeKm\" no cuadra con \"islandKm\""]}}'
run_talleron "$kit" --es ajustes-prueba "$mod_arg"
expect_steps "extra shape error: ajustes-prueba" 1 "$(ok_lines "${settings_steps[@]}" |
  mal "el juego lo acepta y la revisión sabe que lo lee" |
  mal "un borde de 500 km y una forma que no existe son dos errores" 3)"
engine_control '{}'

# A failing operation shows its error text: a game without the frogman.
mv "$top/motor_mal/Vastrelle/mods/races/frogman.json" "$top/frogman.json"
run_talleron "$kit" --en raza-prueba "$mod_arg"
expect_steps "no frogman" 1 "$(ok_lines "${race_steps[@]}" | sed 's/(10)$/(9)/; s/(4 \.vox)/(0 .vox)/' |
  mal "el motor da las razas del juego (9)" | mal "crear una raza partiendo del hombre rana" "can't find the race frogman" |
  mal "copia sus modelos (0 .vox) y su árbol de habilidades" | mal "leer la raza" ": doesn't exist" |
  mal "cambiarle descripción, vida, nado y nombre en inglés" ": doesn't exist" |
  mal "la revisión avisa de que la descripción aún no sale" | mal "el juego la ve como raza jugable" |
  mal "borrarla" "can't delete a thing without an id: " | mal "borrarla se lleva su árbol y sus modelos")"
mv "$top/frogman.json" "$top/motor_mal/Vastrelle/mods/races/frogman.json"

# A game older than the world's shape: the reading line says so in both languages.
for lang in es en; do
  new_kit "viejo_$lang" --sin-marca
  run_talleron "$kit" --$lang ajustes-prueba "$mod_arg"
  expect_steps "old game ($lang)" 0 "$(ok_lines "${settings_steps[@]}")"
  expect_contains "old game ($lang): reading line" "      juego que NO lee generation.json"
done

# An installed mod keeps its folder; its details are written back.
new_kit instalado
run_talleron "$kit" --es instalar "$mod_arg"
expect_code "installed: instalar" 0
details_before="$(details "$mod")"; before="$(files_digest "$mod")"
run_talleron "$kit" --en ajustes-prueba "$mod_arg"
expect_steps "installed: ajustes-prueba" 0 "$(ok_lines "${settings_installed_steps[@]}")"
expect_true "installed: mod.json as before" [ "$(files_digest "$mod")" = "$before" ]
expect_true "installed: the folder stays" [ -d "$mod" ]
expect_true "installed: no renamed folder" [ ! -e "$kit/mis_mods/mi_mod_x" ]
expect_true "installed: the details as before" [ "$(details "$mod")" = "$details_before" ]

# A mod without the template's boar fails the one step that looks for it; the other scripts pass.
new_kit sin_jabali
mkdir -p "$kit/mis_mods/sin_jabali/mods/items"
printf '[{"id": "sin_jabali_palo", "name": "Palo", "category": "material", "maxStack": 64}]' \
  > "$kit/mis_mods/sin_jabali/mods/items/sin_jabali.json"
run_talleron "$kit" --es editor-prueba 'mis_mods\sin_jabali'
expect_steps "no boar: editor-prueba" 1 \
  "$(ok_lines "${editor_steps[@]}" | mal "todo está en la carpeta del mod, con su prefijo y junto a la plantilla")"
run_talleron "$kit" --es raza-prueba 'mis_mods\sin_jabali'
expect_steps "no boar: raza-prueba" 0 "$(ok_lines "${race_steps[@]}")"
run_talleron "$kit" --es ajustes-prueba 'mis_mods\sin_jabali'
expect_steps "no boar: ajustes-prueba" 0 "$(ok_lines "${settings_steps[@]}")"

# A folder whose name is not its id: the folder and mod.json end as they
# were, byte for byte, whatever the steps changed on the way.
for folder in "Mis Espadas" "Mi-Mod"; do
  new_kit "carpeta_$folder"
  mv "$kit/mis_mods/mi_mod" "$kit/mis_mods/$folder"
  mod="$kit/mis_mods/$folder"
  before="$(files_digest "$mod")"; mod_json="$(od -An -tx1 "$mod/mod.json")"
  run_talleron "$kit" --es ajustes-prueba "mis_mods\\$folder"
  expect_steps "folder '$folder': ajustes-prueba" 0 "$(ok_lines "${settings_steps[@]}")"
  expect_true "folder '$folder' keeps its name" [ -d "$mod" ]
  expect_true "folder '$folder': mis_mods holds it alone" [ "$(ls -A "$kit/mis_mods")" = "$folder" ]
  expect_true "folder '$folder': mod.json byte for byte" [ "$(od -An -tx1 "$mod/mod.json")" = "$mod_json" ]
  expect_true "folder '$folder': every file as before" [ "$(files_digest "$mod")" = "$before" ]
done
# Without mod.json the self-check leaves none behind.
rm "$mod/mod.json"
run_talleron "$kit" --en ajustes-prueba "mis_mods\\Mi-Mod"
expect_steps "no mod.json: ajustes-prueba" 0 "$(ok_lines "${settings_steps[@]}")"
expect_true "no mod.json: none left" [ ! -e "$mod/mod.json" -a -d "$mod" ]

# The mod's own settings: every copy the steps may touch ends as it was,
# byte for byte, whatever the steps find; with the game's own file
# unreadable, no value the steps couldn't read is written.
new_kit propios
mkdir -p "$mod/mods/world" "$mod/mods/progression"
printf '{\n  "dayMinutes": 30,\n  "sleepFrom": 19,\n  "wakeAt": 6,\n  "sleepInStorm": false,\n  "sleepFadeSeconds": 2\n}\n' \
  > "$mod/mods/world/time.json"
sed 's/"maxLevel": 60/"maxLevel": 77/' "$top/propios/Vastrelle/mods/progression/xp.json" > "$mod/mods/progression/xp.json"
before="$(files_digest "$mod")"
run_talleron "$kit" --es ajustes-prueba "$mod_arg"
expect_steps "own settings: ajustes-prueba" 1 "$(ok_lines "${settings_steps[@]}" |
  mal "volver al valor del juego borra la copia (y su carpeta vacía)")"
expect_true "own settings: every file as before" [ "$(files_digest "$mod")" = "$before" ]
# unreadable_game_time LABEL : the game's world\time.json broken, then
# ajustes-prueba: the reading steps fail and the mod's files end as they were.
unreadable_game_time() {
  printf '{"dayMinutes": ' > "$top/$1/Vastrelle/mods/world/time.json"
  before="$(files_digest "$mod")"
  run_talleron "$kit" --en ajustes-prueba "$mod_arg"
  expect_code "$1: unreadable game file" 1
  expect_contains "$1: unreadable game file: read fails" 'MAL   leer world\time.json'
  expect_contains "$1: unreadable game file: put back" "ok    los ajustes del mod quedan como estaban"
  expect_true "$1: unreadable game file: every file as before" [ "$(files_digest "$mod")" = "$before" ]
}
unreadable_game_time propios
new_kit sin_copia
unreadable_game_time sin_copia
expect_true "sin_copia: no copy of time.json" [ ! -e "$mod/mods/world/time.json" ]

# No mod to work on: each self-check stops before its work, with exit code 2
# and nothing after the banner and the game line.
new_kit sin_mods
rm -rf "$kit/mis_mods/mi_mod"
for command in editor-prueba ajustes-prueba raza-prueba; do
  run_talleron "$kit" --en "$command"
  expect_output "no mod: $command" 2 "Vastrelle · Mod kit 1.5 (Alpha 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 and 0.8)
Game: $(winpath "$top/sin_mods/Vastrelle")
"
done

e2e_finish
