#!/usr/bin/env bash
# The main window driven from outside (window_driver.exe) under Wine on a
# virtual screen, in both languages: once "3. Install" or "4. Play" has
# installed a changed mod, the "3. Install" command link shows the note of an
# installed mod, as the screen shows it (compared with the button of a fresh
# start); "Field guide" and "Help" that the shell can't open say in a box
# which file and why.
#   window_play_end_to_end.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-play 2400 "$@"
source "$here/../support/window_driving.sh"

# install_button NAME : a digest of the "3. Install" button as the screen
# shows it now; its picture is kept as NAME_button.bmp in $top.
install_button() {
  wine "$driver" rect 105 -- screenshot "$(winpath "$top/$1.bmp")" >"$top/rect.out" 2>/dev/null || return 1
  python3 "$here/bmp_region.py" "$top/$1.bmp" $(tr -d '\r' <"$top/rect.out") "$top/$1_button.bmp"
}
# settled_button NAME : the digest once two screenshots in a row agree.
settled_button() {
  local last="" now="" ends=$((SECONDS + 120))
  while [ "$SECONDS" -lt "$ends" ]; do
    now="$(install_button "$1")"
    [ -n "$now" ] && [ "$now" = "$last" ] && break
    last="$now"; sleep 0.3
  done
  printf '%s' "$now"
}
# expect_button LABEL NAME DIGEST : the button comes to look as DIGEST
# within half a minute.
expect_button() {
  local ends=$((SECONDS + 30))
  while :; do
    button_now="$(install_button "$2")"
    [ "$button_now" = "$3" ] && return
    [ "$SECONDS" -ge "$ends" ] && break
    sleep 0.3
  done
  echo "FAIL $1: the \"3. Install\" button differs from a fresh start's ($button_now, expected $3; see $2_button.bmp)"
  e2e_failures=$((e2e_failures + 1))
}
game_gone() { touch "$game/Vastrelle.parar"; drive "the game ends" wait-process-gone Vastrelle.exe; rm -f "$game/Vastrelle.parar"; }
change_uno() { printf ' ' >>"$kit/mis_mods/uno/mods/items/uno.json"; }

# -- the "3. Install" note after an install ---------------------------------------
#   language | status installed | status changed | install's question | Play's question
for case in "en|Installed in the game|you changed files|Shall I start the game|You changed 'Uno' since you installed it" \
            "es|Instalado en el juego|has cambiado archivos|¿Abro el juego para probarlo?|Has cambiado «Uno» desde que lo instalaste"; do
  IFS='|' read -r language installed changed after_install play_question <<<"$case"
  fresh_kit_with_uno
  run_talleron "$kit" --en instalar
  expect_code "uno installed ($language)" 0
  # What a fresh start shows for the mod installed, then changed.
  start_window TALLERON_MOD=uno -- "--$language"
  drive "a fresh start, installed ($language)" wait-text 117 "$installed"
  installed_look="$(settled_button "fresh_installed_$language")"
  stop_window
  change_uno
  start_window TALLERON_MOD=uno -- "--$language"
  drive "a fresh start, changed ($language)" wait-text 117 "$changed"
  changed_look="$(settled_button "fresh_changed_$language")"
  expect_true "the two notes look different ($language: $installed_look, $changed_look)" \
    test -n "$installed_look" -a "$installed_look" != "$changed_look"
  # "3. Install", and No to starting the game.
  drive "3. Install ($language)" command 105 -- wait-box "$after_install" -- answer no -- wait-text 117 "$installed"
  expect_button "after \"3. Install\" ($language)" "installed_$language" "$installed_look"
  # Changed again behind the window's back: the refresh on activation.
  change_uno
  drive "changed again ($language)" activate -- wait-text 117 "$changed"
  expect_button "changed again ($language)" "changed_$language" "$changed_look"
  # "4. Play", and Yes to installing first: the game starts after the install.
  drive "4. Play ($language)" command 106 -- wait-box "$play_question" -- answer yes -- wait-process Vastrelle.exe -- \
    wait-text 117 "$installed"
  expect_button "after \"4. Play\" ($language)" "played_$language" "$installed_look"
  game_gone
  stop_window
done

# -- the kit's documents that the shell can't open --------------------------------
# No program for .txt files in this prefix, then the help file gone too.
wine reg delete 'HKEY_CLASSES_ROOT\.txt' /f >/dev/null 2>&1
fresh_kit
kit_win="$(winpath "$kit")"
#   language | field guide | help file | no program | not there
for case in "en|FIELD_GUIDE.txt|README.txt|Windows has no program for .txt files. Open it with Notepad, or pick a program for .txt files in Windows' settings.|'$kit_win\\README.txt': it isn't there." \
            "es|GUIA_DE_CAMPOS.txt|LEEME.txt|Windows no tiene ningún programa para los archivos .txt. Ábrelo con el Bloc de notas, o elige un programa para los .txt en la configuración de Windows.|«$kit_win\\LEEME.txt»: no está ahí."; do
  IFS='|' read -r language guide help no_program not_there <<<"$case"
  start_window -- "--$language"
  drive "Field guide, no program for .txt ($language)" open 111 -- wait-box "$guide" -- wait-box "$no_program" -- \
    screenshot "$(winpath "$top/no_program_$language.bmp")" -- answer ok -- wait-handled
  mv "$kit/$help" "$top/$help"
  drive "Help, its file gone ($language)" open 112 -- wait-box "$not_there" -- \
    screenshot "$(winpath "$top/not_there_$language.bmp")" -- answer ok -- wait-handled
  mv "$top/$help" "$kit/$help"
  stop_window
done

e2e_finish
