#!/usr/bin/env bash
# Where the kit and the game stand, in the real Talleron.exe under Wine:
#  - a remembered game that is away for one start (an unplugged drive): the
#    start uses the game beside the kit and says so, in the console and the
#    window, in both languages; kit\juego.txt keeps the remembered game, which
#    every start uses again once it is back;
#  - a relative --juego is made whole against the working folder of the run
#    it was given to, and remembered whole: runs from two working folders;
#  - a kit inside the game's mods folder says at start, in the console and
#    the window, that it can't work there and where to move it, and makes
#    nothing, whatever the command.
#   game_places_end_to_end.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-game-places 1800 "$@"
source "$here/../support/window_driving.sh"

# expect_lines LABEL LINE... : the last run's output holds these lines, in
# this order, one after the other.
expect_lines() {
  local label="$1"; shift
  local wanted got; wanted="$(printf '%s\n' "$@")"; got="$(tr -d '\r' <"$e2e_out")"
  if [[ $'\n'"$got"$'\n' != *$'\n'"$wanted"$'\n'* ]]; then
    echo "FAIL $label: output lacks:"; printf '    %s\n' "$@"; sed 's/^/    got: /' "$e2e_out" | head -20
    e2e_failures=$((e2e_failures + 1))
  fi
}
expect_lacks() {  # LABEL TEXT : the last run's output doesn't hold the text
  if grep -qF -- "$2" "$e2e_out"; then echo "FAIL $1: output holds: $2"; e2e_failures=$((e2e_failures + 1)); fi
}
same_file() { cmp -s "$1" "$2"; }

# -- a remembered game away for one start --------------------------------------
# The kit beside a game of 0.5.2.1; the player chose a 0.8.1 game on another
# drive and installed Uno there. The drive is unplugged for one start.
fixture_kit "$top/p"
kit="$top/p/Talleron"; near="$top/p/Vastrelle"
fixture_kit "$top/unidad" --solo-juego --juego 0.8.1
far="$top/unidad/Vastrelle"
run_talleron "$kit" --es nuevo --nombre "Uno"
expect_code "Uno made" 0
run_talleron "$kit" --en --juego "$(winpath "$far")" instalar
expect_code "Uno installed into the chosen game" 0
cp "$kit/kit/juego.txt" "$top/chosen.txt"
expect_true "the chosen game is remembered" test "$(cat "$top/chosen.txt")" = "$(winpath "$far")"$'\r'
mv "$far" "$top/unidad/fuera"

far_win="$(winpath "$far")"; near_win="$(winpath "$near")"
away_en=("  AVISO  The game the kit remembers, '$far_win', isn't there now (an unplugged drive, or a network drive that doesn't answer?): this time the kit uses the game in '$near_win'."
         "         -> kit\\juego.txt still names it: the kit goes back to it when it's there at a start. To use this one from now on, choose it with 'Change game…' (or with --juego in the console).")
away_es=("  AVISO  El juego que recuerda el kit, «$far_win», no está ahora (¿un disco desconectado, o una unidad de red que no contesta?): esta vez el kit usa el juego de «$near_win»."
         "         -> kit\\juego.txt lo sigue nombrando: el kit vuelve a él al abrirse cuando esté. Para usar éste desde ahora, elígelo con «Cambiar el juego…» (o con --juego en la consola).")
run_talleron "$kit" --en estado
expect_code "estado with the remembered game away (en)" 0
expect_lines "the start names both games (en)" "Game: $near_win" "${away_en[@]}" $'uno\tsin_instalar'
run_talleron "$kit" --es estado
expect_code "estado with the remembered game away (es)" 0
expect_lines "the start names both games (es)" "Juego: $near_win" "${away_es[@]}"
expect_true "kit\\juego.txt keeps the remembered game" same_file "$top/chosen.txt" "$kit/kit/juego.txt"
# With no game beside the kit either, it says the remembered one is away.
mkdir -p "$top/lejos"
mv "$near" "$top/lejos/Vastrelle"
run_talleron "$kit" --en estado
expect_output "no game at all: the remembered one is named" 2 \
  "  AVISO  The game the kit remembers, '$far_win', isn't there now (an unplugged drive, or a network drive that doesn't answer?).
Can't find the game. Pass its folder with --juego <folder>.
"
mv "$top/lejos/Vastrelle" "$near"

start_window -- --en
drive "the window names the game it uses" wait-text 118 "p\\Vastrelle"
drive "the window's pane says the remembered game is away" wait-text 113 "isn't there now" -- \
  wait-text 113 "this time the kit uses the game in '$near_win'"
stop_window
start_window -- --es
drive "the window says it in Spanish" wait-text 113 "no está ahora" -- wait-text 113 "Cambiar el juego…"
stop_window
expect_true "the window leaves kit\\juego.txt as it was" same_file "$top/chosen.txt" "$kit/kit/juego.txt"

# The drive is back: every start uses the remembered game again.
mv "$top/unidad/fuera" "$far"
run_talleron "$kit" --en estado
expect_code "estado with the remembered game back" 0
expect_lines "the remembered game is used again" "Game: $far_win" $'uno\tinstalado'
expect_lacks "nothing is said of it" "isn't there now"
start_window -- --en
drive "the window uses the remembered game again" wait-text 118 "unidad\\Vastrelle" -- lacks-text 113 "isn't there now"
stop_window
expect_true "kit\\juego.txt still names it" same_file "$top/chosen.txt" "$kit/kit/juego.txt"

# -- a relative --juego from two working folders ------------------------------
# r\Talleron beside r\Vastrelle (0.5.2.1) and r\Vastrelle08 (0.8.1); another
# game w\Vastrelle08 stands where ..\Vastrelle08 leads from w\x.
fixture_kit "$top/r"
kit="$top/r/Talleron"
fixture_kit "$top/g08" --solo-juego --juego 0.8.1
mv "$top/g08/Vastrelle" "$top/r/Vastrelle08"
fixture_kit "$top/w" --solo-juego
mv "$top/w/Vastrelle" "$top/w/Vastrelle08"
mkdir -p "$top/w/x"
run_talleron "$kit" --es nuevo --nombre "Uno"
r08="$(winpath "$top/r/Vastrelle08")"; w08="$(winpath "$top/w/Vastrelle08")"
other_before="$(tree_digest "$top/w/Vastrelle08")"

run_talleron "$kit" --en --juego '..\Vastrelle08' estado
expect_code "--juego ..\\Vastrelle08 from the kit's folder" 0
expect_lines "the game is shown whole" "Game: $r08" $'uno\tsin_instalar'
expect_true "and remembered whole" test "$(cat "$kit/kit/juego.txt")" = "$r08"$'\r'
run_started "$top/w/x" wine "$kit/Talleron.exe" --en instalar
expect_code "instalar from another working folder" 0
expect_lines "the remembered game is the one used" "Game: $r08"
expect_true "the mod went into the remembered game" test -f "$top/r/Vastrelle08/mods_instalados/uno.txt"
expect_true "the game where ..\\Vastrelle08 leads from there is untouched" \
  test "$(tree_digest "$top/w/Vastrelle08")" = "$other_before"
run_started "$top/w/x" wine "$kit/Talleron.exe" --es --juego '..\Vastrelle08' estado
expect_code "--juego ..\\Vastrelle08 from another working folder" 0
expect_lines "there it means the game beside that folder" "Juego: $w08" $'uno\tsin_instalar'
expect_true "remembered whole" test "$(cat "$kit/kit/juego.txt")" = "$w08"$'\r'
run_talleron "$kit" --en estado
expect_lines "the kit's folder then uses it too" "Game: $w08"
# The window started with a relative --juego, from the kit's folder.
start_window -- --en --juego '..\Vastrelle08'
drive "the window shows the game whole" wait-text 118 "Game: $r08"
stop_window
expect_true "the window remembers it whole" test "$(cat "$kit/kit/juego.txt")" = "$r08"$'\r'

# -- a kit inside the game's mods folder -----------------------------------------
fixture_kit "$top/m"
game="$top/m/Vastrelle"; kit="$game/mods/Talleron"
mv "$top/m/Talleron" "$kit"
rmdir "$kit/mis_mods"
fixture_kit "$top/z" --solo-juego
mkdir -p "$top/z/uno/mods/items"; printf '[]' >"$top/z/uno/mods/items/uno.json"
(cd "$top/z" && python3 -c 'import zipfile; z=zipfile.ZipFile("uno.zip","w"); z.write("uno/mods/items/uno.json"); z.close()')
before="$(tree_digest "$game")"
kit_win="$(winpath "$kit")"; game_win="$(winpath "$game")"
warning_en="The kit is in $kit_win, inside the game's mods folder: everything in there is the game's own content, so the kit can't keep your mods there. It has made nothing."
advice_en="Close the kit and move it out of the mods folder, into the game's folder ($game_win) or beside it, then open Talleron.exe from there."
warning_es="El kit está en $kit_win, dentro de la carpeta mods del juego: todo lo que hay ahí es contenido del propio juego, así que el kit no puede tener ahí tus mods. No ha hecho nada."
advice_es="Cierra el kit y sácalo de la carpeta mods: a la carpeta del juego ($game_win) o junto a ella; luego abre Talleron.exe desde allí."
zip_win="$(winpath "$top/z/uno.zip")"
for language in en es; do
  if [ "$language" = en ]; then
    warning="$warning_en"; advice="$advice_en"; caption="The kit can't work here"
  else
    warning="$warning_es"; advice="$advice_es"; caption="El kit no puede trabajar aquí"
  fi
  refusal="$(printf '  AVISO  %s\n         -> %s\n_' "$warning" "$advice")"; refusal="${refusal%_}"
  for command in "nuevo --nombre Uno" estado revisar instalar "importar $zip_win" "raza-prueba mis_mods\\uno" jugar; do
    # shellcheck disable=SC2086 # the command's words
    run_talleron "$kit" "--$language" $command
    expect_output "$command inside the game's mods folder ($language)" 2 "$refusal"
  done
  expect_true "nothing is made in the game or the kit ($language)" test "$(tree_digest "$game")" = "$before"

  cap="$top/dentro_$language.bmp"; rm -f "$cap" "$cap.txt"
  (cd "$kit" && TALLERON_CAPTURA="$(winpath "$cap")" timeout 300 wine ./Talleron.exe "--$language" >/dev/null 2>&1)
  e2e_code=$?
  expect_code "the window inside the game's mods folder ($language)" 0
  expect_true "the window opens no main window ($language)" test ! -e "$cap"
  expect_true "the window says why and where to move the kit ($language)" \
    test "$(cat "$cap.txt" 2>/dev/null)" = "$(printf '%s\n\n%s\n\n%s' "$caption" "$warning" "$advice")"
  rm -f "$cap.txt"
  expect_true "the window makes nothing ($language)" test "$(tree_digest "$game")" = "$before"
done
# Moved where the advice says, it works.
mv "$kit" "$game/Talleron"
kit="$game/Talleron"
run_talleron "$kit" --en nuevo --nombre "Uno"
expect_code "nuevo in the game's folder" 0
expect_true "the new mod is there" test -f "$kit/mis_mods/uno/mod.json"

e2e_finish
