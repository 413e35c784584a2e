#!/usr/bin/env bash
# `Talleron.exe estado` in a kit beside a game: finding the game (by itself,
# from --juego in its several spellings), the banner and game line, and one
# status line per mod and per orphan.
source "$(dirname "$0")/../support/end_to_end.sh"
exe="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT
# Deep enough that the search for the game (the kit folder and three parents) stays inside.
base="$top/a/b/c"; mkdir -p "$base"

# Four mods: installed as they are, installed then changed, never installed,
# and one installed whose folder is gone (an orphan).
four_mod_kit "$base" "$exe"

game_win="$(winpath "$game")"
banner_en=$'Vastrelle \xc2\xb7 Mod kit 1.5 (Alpha 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 and 0.8)\n'
banner_es=$'Vastrelle \xc2\xb7 Kit de mods 1.5 (Alfa 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 y 0.8)\n'
statuses=$'aaa_listo\tinstalado\nbbb_cambiado\tcambios\nccc_nuevo\tsin_instalar\nzzz_huerfano\thuerfano\n'

run_talleron "$kit" --en estado
expect_output "found by itself" 0 "${banner_en}Game: ${game_win}"$'\n'"${statuses}"
if ! printf '%s\r\n' "$game_win" | cmp -s - "$kit/kit/juego.txt"; then
  echo "FAIL kit/juego.txt does not hold the game folder with CR LF"; e2e_failures=$((e2e_failures + 1))
fi

rm -f "$kit/kit/juego.txt"
mv "$game" "$top/elsewhere"; game="$top/elsewhere"; game_win="$(winpath "$game")"
run_talleron "$kit" --es estado
expect_output "no game" 2 $'No encuentro el juego. Indica su carpeta con --juego <carpeta>.\n'
run_talleron "$kit" --en estado
expect_output "no game (en)" 2 $'Can\'t find the game. Pass its folder with --juego <folder>.\n'

for given in "$game_win" "$game_win\\Vastrelle.exe" "\"$game_win\\\"" "'$game_win\\mods\\'"; do
  run_talleron "$kit" estado --juego "$given" --es
  expect_output "--juego $given" 0 "${banner_es}Juego: ${game_win}"$'\n'"${statuses}"
done

# One folder named on the line: its mods, then only the installs whose mod is
# gone. An installed mod whose folder is there is no orphan, whichever folder
# was named: by its id (a record that names no folder), by the folder in
# mis_mods it names, or by a folder outside mis_mods it was installed from.
orphan=$'zzz_huerfano\thuerfano\n'
run_talleron "$kit" --en estado "$(winpath "$kit/mis_mods/aaa_listo")"
expect_output "one mod" 0 "${banner_en}Game: ${game_win}"$'\n'$'aaa_listo\tinstalado\n'"$orphan"
run_talleron "$kit" --es estado 'mis_mods\ccc_nuevo'
expect_output "one mod not installed" 0 "${banner_es}Juego: ${game_win}"$'\n'$'ccc_nuevo\tsin_instalar\n'"$orphan"
run_talleron "$kit" --en estado noexiste
expect_output "no such folder" 0 "${banner_en}Game: ${game_win}"$'\n'"$orphan"
mkdir -p "$top/fuera/ddd_fuera/mods/items"; printf '[{"id":"d"}]' > "$top/fuera/ddd_fuera/mods/items/ddd.json"
printf '[{"id":"d"}]' > "$game/mods/items/ddd.json"
installed_manifest ddd_fuera 'items\ddd.json'
printf 'carpeta\t%s\r\n' "$(winpath "$top/fuera/ddd_fuera")" >> "$game/mods_instalados/ddd_fuera.txt"
printf 'carpeta\tmis_mods\\aaa_listo\r\n' >> "$game/mods_instalados/aaa_listo.txt"
run_talleron "$kit" --en estado 'mis_mods\ccc_nuevo'
expect_output "records naming their folders, one mod" 0 "${banner_en}Game: ${game_win}"$'\n'$'ccc_nuevo\tsin_instalar\n'"$orphan"
run_talleron "$kit" --en estado
expect_output "records naming their folders, mis_mods" 0 "${banner_en}Game: ${game_win}"$'\n'"$statuses"
run_talleron "$kit" --en estado "$(winpath "$top/fuera")"
expect_output "the folder installed from outside" 0 "${banner_en}Game: ${game_win}"$'\n'$'ddd_fuera\tinstalado\n'"$orphan"
rm -rf "$top/fuera"
run_talleron "$kit" --en estado
expect_output "the outside folder gone" 0 "${banner_en}Game: ${game_win}"$'\n'"${statuses%$orphan}"$'ddd_fuera\thuerfano\n'"$orphan"
rm -f "$game/mods_instalados/ddd_fuera.txt" "$game/mods/items/ddd.json"

# A game folder named as the mod folder is refused, and the player is told why.
run_talleron "$kit" --en revisar "$game_win"
expect_contains "game folder named" "'$game_win' is the game's folder or lies inside it: there are no kit mods there."
run_talleron "$kit" --es revisar "$game_win\\mods"
expect_contains "game mods folder named" "«$game_win\\mods» es la carpeta del juego o está dentro de ella"

# A game folder that can't be remembered: the game is still used, the player
# is told, and no empty kit\juego.txt is left.
rm -f "$kit/kit/juego.txt"; mkdir "$kit/kit/juego.txt.tmp"
run_talleron "$kit" --en estado --juego "$game_win"
rmdir "$kit/kit/juego.txt.tmp"
expect_output "not remembered" 0 "${banner_en}Game: ${game_win}"$'\n'"  AVISO  Couldn't save the game folder in kit\\juego.txt (is it read-only, or open in another program?): next time the kit won't remember it."$'\n'"${statuses}"
expect_true "not remembered: no kit\\juego.txt" test ! -e "$kit/kit/juego.txt"
run_talleron "$kit" --en estado --juego "$game_win"
expect_output "remembered again" 0 "${banner_en}Game: ${game_win}"$'\n'"${statuses}"
expect_true "remembered again: kit\\juego.txt" grep -qF "$game_win" "$kit/kit/juego.txt"

# A self-check with no mod to work on stops after the preparation, silently.
mkdir -p "$top/sin_mods"
for command in editor-prueba ajustes-prueba raza-prueba; do
  run_talleron "$kit" --en "$command" --juego "$game_win" "$(winpath "$top/sin_mods")"
  expect_output "$command without a mod" 2 "${banner_en}Game: ${game_win}"$'\n'
done

e2e_finish
