#!/usr/bin/env bash
# `Talleron.exe revisar` over mods with one fault each, in English and in
# Spanish, against the stand-in game and engine: the whole output, the exit
# code, and a kit and a game left exactly as they were.
#   revisar_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT

fresh_kit

mod() {  # mod ID NAME [GAME VERSION] : a mod folder with its mod.json
  mkdir -p "$kit/mis_mods/$1/mods"
  printf '{\r\n  "nombre": "%s",\r\n  "autor": "Pruebas",\r\n  "juego": "%s"\r\n}\r\n' "$2" "${3:-Alfa 0.5.2.1}" \
    > "$kit/mis_mods/$1/mod.json"
}
put() {  # put ID RELATIVE_PATH TEXT
  mkdir -p "$(dirname "$kit/mis_mods/$1/mods/$2")"
  printf '%s' "$3" > "$kit/mis_mods/$1/mods/$2"
}

mod limpio "Limpio"
put limpio items/limpio.json \
  '[{"id": "limpio_pala", "name": "Pala limpia", "category": "tool", "color": "stone", "maxStack": 1}]'

# Another mod installed as the install leaves it: its file in the game, its manifest.
mod otro "Otro mod"
put otro items/compartido.json '[{"id": "otro_cosa", "name": "Cosa"}]'
cp "$kit/mis_mods/otro/mods/items/compartido.json" "$game/mods/items/"
mkdir -p "$game/mods_instalados"
printf '# Kit\r\nmod\totro\r\nnombre\tOtro mod\r\ncarpeta\t%s\r\nnuevo\titems\\compartido.json\r\n' \
  "$(winpath "$kit/mis_mods/otro")" > "$game/mods_instalados/otro.txt"
mod choque "Choque"
put choque items/compartido.json '[{"id": "choque_cosa", "name": "Otra cosa"}]'
# An installed mod whose folder is gone, and a mod that ships its file.
mkdir -p "$game/mods/items"
printf '[{"id": "hachas_hielo", "name": "Hacha"}]' > "$game/mods/items/hielo.json"
printf '# Kit\r\nmod\thachas\r\nnombre\tHachas de hielo\r\ncarpeta\t%s\r\nnuevo\titems\\hielo.json\r\n' \
  "$(winpath "$kit/mis_mods/hachas")" > "$game/mods_instalados/hachas.txt"
mod hielo "Hielo"
put hielo items/hielo.json '[{"id": "hielo_hacha", "name": "Otra hacha"}]'

mod reemplazo "Reemplazo"
put reemplazo world/time.json "$(sed 's/"dayMinutes": [0-9]*/"dayMinutes": 30/' "$game/mods/world/time.json")"

# The engine reports the broken file too ("roto.json: JSON inválido ..."); only the checker's words stay.
mod roto "Roto"
put roto items/roto.json $'[\r\n  {\r\n    "id": "roto_palo",\r\n    "name": "Palo"\r\n    "maxStack": 5\r\n  }\r\n]\r\n'

mod grande "Grande"
put grande items/grande.json "[$(printf '%*s' $((1048577 - 2)) '')]"

mod lugar "Lugar"
put lugar item/lugar.json '[{"id": "lugar_palo", "name": "Palo"}]'

mod version "Version" "Alfa 0.8"
put version items/version.json '[{"id": "version_palo", "name": "Palo"}]'

mod claves "Claves"
put claves items/claves.json '[{"id": "claves_vara", "name": "Vara", "maxStak": 1, "brillo": true}]'

mod receta "Receta"
put receta recipes/receta.json \
  '[{"id": "receta_vara", "result": "pickaxe_stone", "station": "workbench", "ingredients": [{"item": "hierro_raro", "count": 2}]}]'

mod mazmorra "Mazmorra"
put mazmorra dungeons/mazmorra_cueva.json '{"id": "mazmorra_cueva", "name": "Cueva", "faction": "orcos", "boss": "wolf"}'

# The second model is named by its full path in the game: the engine's message shows it as "mods".
mod modelos "Modelos"
full_model="$(winpath "$game/mods/models/pico" | sed 's/\\/\\\\/g')"
put modelos items/modelos.json \
  "[{\"id\": \"modelos_hacha\", \"name\": \"Hacha\", \"model\": \"hacha_rara\"}, {\"id\": \"modelos_pico\", \"name\": \"Pico\", \"model\": \"$full_model\"}]"

mod raza "Raza"
put raza races/raza_nueva.json \
  '{"id": "raza_nueva", "name": "Nueva", "description": "Gente nueva.", "parts": [{"model": "races/elf/body", "bone": "body"}]}'

mod vacio "Vacio"

banner_en=$'Vastrelle \xc2\xb7 Mod kit 1.5 (Alpha 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 and 0.8)\n'"Game: $(winpath "$game")"$'\n'
banner_es=$'Vastrelle \xc2\xb7 Kit de mods 1.5 (Alfa 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 y 0.8)\n'"Juego: $(winpath "$game")"$'\n'
good_en='  All good: the game loads it with no warnings.'
good_es='  Todo bien: el juego lo carga sin ningún aviso.'
warned_en='  No errors. Have a look at the warnings just in case.'
warned_es='  Sin errores. Echa un vistazo a los avisos por si acaso.'
one_en='  1 error(s): the game will skip whatever is wrong. Fix it and check again.'
one_es='  1 error(es): el juego se saltará lo que esté mal. Arréglalo y vuelve a revisar.'
changes_en="changes the game's file (a copy is kept and restored when the mod is removed)"
changes_es='cambia el archivo del juego (se guarda una copia y se restaura al quitar el mod)'

# The first run finds the game and remembers it in kit\juego.txt; after that
# nothing may change.
run_talleron "$kit" --en estado
kit_before="$(tree_digest "$kit")"
game_before="$(tree_digest "$game")"

# check ID CODE EXPECTED_EN EXPECTED_ES : the report lines after the banner, one per line.
check() {
  local id="$1" code="$2"
  run_talleron "$kit" --en revisar "$(winpath "$kit/mis_mods/$id")"
  expect_output "$id (en)" "$code" "$banner_en$3"$'\n'
  run_talleron "$kit" revisar --es "$(winpath "$kit/mis_mods/$id")"
  expect_output "$id (es)" "$code" "$banner_es$4"$'\n'
}

check limpio 0 \
"== Limpio  (limpio)  1 files
$good_en" \
"== Limpio  (limpio)  1 archivos
$good_es"

check choque 1 \
"== Choque  (choque)  1 files
$one_en
  ERROR  mods\\items\\compartido.json: the mod 'Otro mod' already installed it. Two mods can't ship the same file; rename one." \
"== Choque  (choque)  1 archivos
$one_es
  ERROR  mods\\items\\compartido.json: ya lo instaló el mod «Otro mod». Dos mods no pueden traer el mismo archivo; cambia el nombre de uno."

# The other mod's file in the game is no file of the game's: no note calls it so.
check hielo 1 \
"== Hielo  (hielo)  1 files
$one_en
  ERROR  mods\\items\\hielo.json: the mod 'Hachas de hielo' (no folder in mis_mods: if it's an old version of this mod, remove it from the game) already installed it. Two mods can't ship the same file; rename one." \
"== Hielo  (hielo)  1 archivos
$one_es
  ERROR  mods\\items\\hielo.json: ya lo instaló el mod «Hachas de hielo» (sin carpeta en mis_mods: si es una versión antigua de este mod, quítala del juego). Dos mods no pueden traer el mismo archivo; cambia el nombre de uno."

check reemplazo 0 \
"== Reemplazo  (reemplazo)  1 files
$good_en
  NOTA   mods\\world\\time.json: $changes_en" \
"== Reemplazo  (reemplazo)  1 archivos
$good_es
  NOTA   mods\\world\\time.json: $changes_es"

check roto 1 \
"== Roto  (roto)  1 files
$one_en
  ERROR  mods\\items\\roto.json, line 5, column 5: expected ',' or '}' in the object (is a comma missing at the end of the previous line?)" \
"== Roto  (roto)  1 archivos
$one_es
  ERROR  mods\\items\\roto.json, línea 5, columna 5: se esperaba ',' o '}' en el objeto (¿falta una coma al final de la línea anterior?)"

check grande 1 \
"== Grande  (grande)  1 files
$one_en
  ERROR  mods\\items\\grande.json: over 1 MB, the game won't read it; split it into several files" \
"== Grande  (grande)  1 archivos
$one_es
  ERROR  mods\\items\\grande.json: pasa de 1 MB y el juego no lo lee; pártelo en varios archivos"

check lugar 0 \
"== Lugar  (lugar)  1 files
$warned_en
  AVISO  mods\\item\\lugar.json: the game doesn't read this file in that folder (did you mean mods\\items?)" \
"== Lugar  (lugar)  1 archivos
$warned_es
  AVISO  mods\\item\\lugar.json: el juego no lee este archivo en esa carpeta (¿quisiste decir mods\\items?)"

check version 0 \
"== Version  (version)  1 files
$warned_en
  AVISO  This mod was made for Alfa 0.8 (paid) and your game is Alfa 0.5.2.1 (paid): if it names something that doesn't exist here, it shows below as an error." \
"== Version  (version)  1 archivos
$warned_es
  AVISO  Este mod se hizo para la Alfa 0.8 (de pago) y tu juego es la Alfa 0.5.2.1 (de pago): si nombra algo que aquí no existe, sale abajo como error."

check claves 0 \
"== Claves  (claves)  1 files
$warned_en
  AVISO  mods\\items\\claves.json: the game doesn't know 'maxStak' and won't read it (did you mean 'maxStack'?)
  AVISO  mods\\items\\claves.json: the game doesn't read 'brillo': it skips it silently (see FIELD_GUIDE.txt for this type's fields)" \
"== Claves  (claves)  1 archivos
$warned_es
  AVISO  mods\\items\\claves.json: el juego no conoce «maxStak» y no lo lee (¿quisiste decir «maxStack»?)
  AVISO  mods\\items\\claves.json: el juego no lee «brillo»: lo salta sin decir nada (mira en GUIA_DE_CAMPOS.txt los campos de este tipo)"

# In English the engine translates its own message, which then holds no
# Spanish phrase of the advice table.
check receta 1 \
"== Receta  (receta)  1 files
$one_en
  ERROR  mods\\recipes\\receta.json: recipe 'receta_vara': unknown material 'hierro_raro'" \
"== Receta  (receta)  1 archivos
$one_es
  ERROR  mods\\recipes\\receta.json: receta 'receta_vara': material desconocido 'hierro_raro'
         -> Ese ingrediente no existe. Escribe el id exacto de un objeto (los del juego están en su carpeta mods\\items y en la wiki)."

check mazmorra 1 \
"== Mazmorra  (mazmorra)  1 files
$one_en
  ERROR  mods\\dungeons\\mazmorra_cueva.json: 'faction' is 'orcos', and there's no horde with that id in mods\\horde\\hordes: the dungeon will be empty
  AVISO  mods\\dungeons\\mazmorra_cueva.json: 'wolf' has no \"boss\" block: it will show up as a normal creature, with no boss bar" \
"== Mazmorra  (mazmorra)  1 archivos
$one_es
  ERROR  mods\\dungeons\\mazmorra_cueva.json: 'faction' es 'orcos', y no hay ninguna horda con ese id en mods\\horde\\hordes: la mazmorra saldrá vacía
  AVISO  mods\\dungeons\\mazmorra_cueva.json: 'wolf' no tiene bloque \"boss\": saldrá como una criatura normal, sin barra de jefe"

model_advice='         -> No encuentra el modelo. Comprueba que el .vox está en mods\models con ese nombre (en el campo va sin «.vox»).'
check modelos 1 \
"== Modelos  (modelos)  1 files
  2 error(s): the game will skip whatever is wrong. Fix it and check again.
  ERROR  mods\\items\\modelos.json: 'modelos_hacha': the model 'hacha_rara' is neither a .vox file in mods\\models nor a built-in model
  ERROR  mods\\items\\modelos.json: 'modelos_pico': the model 'mods\\models\\pico' is neither a .vox file in mods\\models nor a built-in model" \
"== Modelos  (modelos)  1 archivos
  2 error(es): el juego se saltará lo que esté mal. Arréglalo y vuelve a revisar.
  ERROR  mods\\items\\modelos.json: 'modelos_hacha': el modelo 'hacha_rara' no es un archivo .vox de mods\\models ni un modelo integrado
$model_advice
  ERROR  mods\\items\\modelos.json: 'modelos_pico': el modelo 'mods\\models\\pico' no es un archivo .vox de mods\\models ni un modelo integrado
$model_advice"

check raza 0 \
"== Raza  (raza)  1 files
$good_en
  NOTA   mods\\races\\raza_nueva.json: a new race's description doesn't show on the character creation screen yet (its name does); it comes in the next game version" \
"== Raza  (raza)  1 archivos
$good_es
  NOTA   mods\\races\\raza_nueva.json: la descripción de una raza nueva aún no sale en la pantalla de crear personaje (sí su nombre); sale en la próxima versión del juego"

check vacio 1 \
"== Vacio  (vacio)  0 files
$one_en
  ERROR  The mod's mods folder is empty: nothing to install." \
"== Vacio  (vacio)  0 archivos
$one_es
  ERROR  La carpeta mods del mod está vacía: no hay nada que instalar."

# Every mod of mis_mods, by name, in one report: any mod with errors makes it 1.
run_talleron "$kit" --en revisar
expect_code "all mods" 1
headings="$(grep '^== ' "$e2e_out" | cut -d'(' -f2 | cut -d')' -f1 | tr '\n' ' ')"
expect_true "all mods by name: $headings" \
  test "$headings" = "choque claves grande hielo limpio lugar mazmorra modelos otro raza receta reemplazo roto vacio version "

# A folder that holds no mod.
mkdir -p "$top/nada"
run_talleron "$kit" --en revisar "$(winpath "$top/nada")"
expect_output "no mods (en)" 2 "${banner_en}There are no mods."$'\n'
run_talleron "$kit" --es revisar "$(winpath "$top/nada")"
expect_output "no mods (es)" 2 "${banner_es}No hay mods."$'\n'

# A check writes nothing, in the kit or in the game.
kit_after="$(tree_digest "$kit")"
expect_true "kit unchanged" test "$kit_before" = "$kit_after"
[ "$kit_before" = "$kit_after" ] || diff <(printf '%s\n' "$kit_before") <(printf '%s\n' "$kit_after") | head
expect_true "game unchanged" test "$game_before" = "$(tree_digest "$game")"

# Two files whose paths differ only in letter case: Windows keeps one of them.
mod gemelos "Gemelos"
put gemelos world/time.json "$(sed 's/"dayMinutes": [0-9]*/"dayMinutes": 30/' "$game/mods/world/time.json")"
put gemelos world/TIME.json "$(sed 's/"dayMinutes": [0-9]*/"dayMinutes": 40/' "$game/mods/world/time.json")"
check gemelos 1 \
"== Gemelos  (gemelos)  2 files
$one_en
  ERROR  mods\\world\\time.json: only letter case tells it apart from mods\\world\\TIME.json; Windows takes both for the same file and the game reads only one: rename or remove one
  NOTA   mods\\world\\TIME.json: $changes_en
  NOTA   mods\\world\\time.json: $changes_en" \
"== Gemelos  (gemelos)  2 archivos
$one_es
  ERROR  mods\\world\\time.json: sólo las mayúsculas lo distinguen de mods\\world\\TIME.json; Windows los toma por el mismo archivo y el juego lee sólo uno: cambia el nombre de uno o bórralo
  NOTA   mods\\world\\TIME.json: $changes_es
  NOTA   mods\\world\\time.json: $changes_es"

# Names that Windows opens as devices: each is an error of its own, and the
# check opens none of them.
mod dispositivos "Dispositivos"
put dispositivos CON.json '[]'
put dispositivos items/aux.json '[]'
put dispositivos items/com1.json '[]'
check dispositivos 1 \
"== Dispositivos  (dispositivos)  3 files
  3 error(s): the game will skip whatever is wrong. Fix it and check again.
  ERROR  mods\\CON.json: Windows reserves the name 'CON.json' for a device and won't open it as a file; rename it
  ERROR  mods\\items\\aux.json: Windows reserves the name 'aux.json' for a device and won't open it as a file; rename it
  ERROR  mods\\items\\com1.json: Windows reserves the name 'com1.json' for a device and won't open it as a file; rename it" \
"== Dispositivos  (dispositivos)  3 archivos
  3 error(es): el juego se saltará lo que esté mal. Arréglalo y vuelve a revisar.
  ERROR  mods\\CON.json: Windows reserva el nombre «CON.json» para un dispositivo y no lo abre como archivo; cámbiale el nombre
  ERROR  mods\\items\\aux.json: Windows reserva el nombre «aux.json» para un dispositivo y no lo abre como archivo; cámbiale el nombre
  ERROR  mods\\items\\com1.json: Windows reserva el nombre «com1.json» para un dispositivo y no lo abre como archivo; cámbiale el nombre"

# The game's own load errors are not the mod's: a clean mod stays clean.
printf '[{"id": "juego_roto", "result": "nada_de_nada", "ingredients": []}]' > "$game/mods/recipes/zz_roto.json"
run_talleron "$kit" --en revisar "$(winpath "$kit/mis_mods/limpio")"
expect_output "game with errors of its own" 0 "$banner_en== Limpio  (limpio)  1 files
$good_en"$'\n'

# No engine library for the game's version: the checker's own findings, then one error.
rm -f "$kit/kit/motores/"*.dll
run_talleron "$kit" --en revisar "$(winpath "$kit/mis_mods/lugar")"
expect_output "no engine (en)" 1 "$banner_en== Lugar  (lugar)  1 files
$one_en
  ERROR  Couldn't check with the game's code: the engine for 0.5.2.1 is missing (kit\\motores\\motor_0.5.2.1.dll): unzip the whole kit again
  AVISO  mods\\item\\lugar.json: the game doesn't read this file in that folder (did you mean mods\\items?)"$'\n'
run_talleron "$kit" --es revisar "$(winpath "$kit/mis_mods/lugar")"
expect_output "no engine (es)" 1 "$banner_es== Lugar  (lugar)  1 archivos
$one_es
  ERROR  No se pudo revisar con el código del juego: falta el motor de la 0.5.2.1 (kit\\motores\\motor_0.5.2.1.dll): vuelve a descomprimir el kit entero
  AVISO  mods\\item\\lugar.json: el juego no lee este archivo en esa carpeta (¿quisiste decir mods\\items?)"$'\n'

e2e_finish
