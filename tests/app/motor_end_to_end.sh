#!/usr/bin/env bash
# `Talleron.exe motor`: what the stand-in engine loads of the game, its first
# load errors, the newer-game warning and a missing engine library.
#   motor_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT

# Every kit of the run lies in $top/k: the game line is the same for all.
banner_en=$'Vastrelle \xc2\xb7 Mod kit 1.5 (Alpha 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 and 0.8)\n'"Game: $(winpath "$top/k/Vastrelle")"$'\n'
banner_es=$'Vastrelle \xc2\xb7 Kit de mods 1.5 (Alfa 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 y 0.8)\n'"Juego: $(winpath "$top/k/Vastrelle")"$'\n'

# The stand-in game loads without errors.
fresh_kit
counts=$'objetos 32, criaturas 12 (jefes 2), hordas 3, mazmorras 4, bloques 49\n'
run_talleron "$kit" --es motor
expect_output "clean game" 0 "${banner_es}"$'version del juego: Alfa 0.5.2.1\nmotor: 0.5.2.1\n'"${counts}"$'errores del juego sin mods: 0\n'

# Twenty recipes of the game's own with an unknown material: the count and the first fifteen.
recipes="["
errors=""
for i in $(seq -w 1 20); do
  [ "$i" = 01 ] || recipes+=", "
  recipes+="{\"id\": \"rota_$i\", \"result\": \"pickaxe_stone\", \"ingredients\": [{\"item\": \"nada_$i\"}]}"
  [ "$i" -gt 15 ] || errors+="   zz_rotas.json: receta 'rota_$i': material desconocido 'nada_$i'"$'\n'
done
printf '%s]' "$recipes" > "$game/mods/recipes/zz_rotas.json"
run_talleron "$kit" --en motor
# The engine's catalogue and messages are the same whatever the interface language.
expect_output "twenty errors" 0 "${banner_en}"$'version del juego: Alfa 0.5.2.1\nmotor: 0.5.2.1\n'"${counts}"$'errores del juego sin mods: 20\n'"${errors}"

# A game newer than the newest engine of the kit.
fresh_kit --juego 0.8.1
run_talleron "$kit" --es motor
expect_output "newer game (es)" 0 "${banner_es}"$'version del juego: Alfa 0.8.1\nmotor: 0.8\n'\
$'AVISO  Tu juego es la Alfa 0.8.1 y este kit revisa con el c\xc3\xb3digo de la 0.8: puede dar errores que en tu juego no lo son. Descarga el kit nuevo de la web.\n'\
"${counts}"$'errores del juego sin mods: 0\n'
run_talleron "$kit" --en motor
expect_contains "newer game (en)" $'AVISO  Your game is Alfa 0.8.1 and this kit checks with the code of 0.8: it may report errors that aren\'t errors in your game. Download the new kit from the website.\n'

# No engine library in the kit: the failure's text in the interface language.
fresh_kit --motores ""
run_talleron "$kit" --es motor
expect_output "no engine (es)" 1 "${banner_es}"$'version del juego: Alfa 0.5.2.1\nmotor: 0.5.2.1\n'\
$'MAL falta el motor de la 0.5.2.1 (kit\\motores\\motor_0.5.2.1.dll): vuelve a descomprimir el kit entero\n'
run_talleron "$kit" --en motor
expect_output "no engine (en)" 1 "${banner_en}"$'version del juego: Alfa 0.5.2.1\nmotor: 0.5.2.1\n'\
$'MAL the engine for 0.5.2.1 is missing (kit\\motores\\motor_0.5.2.1.dll): unzip the whole kit again\n'

# A library that is there but is no engine.
fresh_kit
cp "$build/fixtures/bin/motor_sin_entrada.dll" "$kit/kit/motores/motor_0.5.2.1.dll"
run_talleron "$kit" --es motor
expect_output "library without the entry" 1 "${banner_es}"$'version del juego: Alfa 0.5.2.1\nmotor: 0.5.2.1\n'\
$'MAL falta el motor de la 0.5.2.1 (kit\\motores\\motor_0.5.2.1.dll): vuelve a descomprimir el kit entero\n'

# An engine that does not answer.
cp "$build/fixtures/bin/motor.dll" "$kit/kit/motores/motor_0.5.2.1.dll"
printf '{"noAnswer": ["load"]}' > "$kit/kit/motores/motor_0.5.2.1.control.json"
run_talleron "$kit" --es motor
expect_output "no answer" 1 "${banner_es}"$'version del juego: Alfa 0.5.2.1\nmotor: 0.5.2.1\nMAL el motor no responde\n'

e2e_finish
