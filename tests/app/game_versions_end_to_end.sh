#!/usr/bin/env bash
# What the game's version decides, in the real Talleron.exe under Wine:
#  - raza-prueba passes on a healthy mod with a game of 0.8.1 (its check
#    gives no note that a new race's description doesn't show yet) and with
#    one of 0.5.2.1 (whose check gives it);
#  - a game executable over 64 MiB gives its version and engine, wherever the
#    version text stands in it (the file made sparse here, and deleted);
#  - an executable that can't be read (another program holds it) is said to
#    be unreadable where the version is shown: motor, the window's game line.
#   game_versions_end_to_end.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-game-versions 1800 "$@"
source "$here/../support/window_driving.sh"

# -- raza-prueba on the games of two versions -----------------------------------
note="pantalla de crear personaje"
for version in 0.8.1 0.5.2.1; do
  fresh_kit_with_uno --juego "$version"
  before="$(tree_digest "$kit/mis_mods/uno")"
  run_talleron "$kit" --es raza-prueba 'mis_mods\uno'
  expect_code "raza-prueba with a game of $version" 0
  expect_contains "step 7 passes with a game of $version" "ok    la revisión avisa de que la descripción aún no sale"
  if [ "$version" = 0.8.1 ]; then
    expect_true "no race-description note with a game of $version" sh -c "! grep -qF '$note' '$e2e_out'"
  else
    expect_contains "the race-description note with a game of $version" "$note"
  fi
  expect_true "the mod as it was after raza-prueba ($version)" test "$(tree_digest "$kit/mis_mods/uno")" = "$before"
done

# -- a game executable over 64 MiB ----------------------------------------------
fresh_kit_with_uno --juego 0.8.1
# motor_lines : motor's version and engine lines and the one after them.
motor_lines() { tr -d '\r' <"$e2e_out" | sed -n '/^version del juego: /,+2p'; }
newer="AVISO  Tu juego es la Alfa 0.8.1 y este kit revisa con el código de la 0.8: puede dar errores que en tu juego no lo son. Descarga el kit nuevo de la web."
# A bigger build of the same version: the fixture's executable, made sparse
# up to 70 MiB; then one whose version text stands past the first 64 MiB.
truncate -s 70M "$game/Vastrelle.exe"
run_talleron "$kit" --es motor
expect_code "motor with a 70 MiB executable" 0
expect_true "its version and engine ($(motor_lines | head -2 | tr '\n' ' '))" \
  test "$(motor_lines)" = "$(printf 'version del juego: Alfa 0.8.1\nmotor: 0.8\n%s' "$newer")"
rm -f "$game/Vastrelle.exe"
printf 'MZ' >"$game/Vastrelle.exe"
truncate -s 72M "$game/Vastrelle.exe"
printf 'xAlfa 0.8.1.\0' >>"$game/Vastrelle.exe"
truncate -s 80M "$game/Vastrelle.exe"
run_talleron "$kit" --es motor
expect_code "motor with the version past 64 MiB" 0
expect_true "found past 64 MiB ($(motor_lines | head -2 | tr '\n' ' '))" \
  test "$(motor_lines)" = "$(printf 'version del juego: Alfa 0.8.1\nmotor: 0.8\n%s' "$newer")"
start_window -- --en
drive "the window's game line names the version" wait-text 118 "(Alfa 0.8.1, paid)"
stop_window
run_talleron "$kit" --en revisar
expect_contains "the check warns that the game is newer than the kit" "Your game is Alfa 0.8.1"
rm -f "$game/Vastrelle.exe"

# -- an executable that can't be read ----------------------------------------------
fresh_kit --juego 0.8.1
hold_open "$game/Vastrelle.exe"
run_talleron "$kit" --es motor
expect_true "motor says the executable can't be read ($(motor_lines | head -2 | tr '\n' ' '))" \
  test "$(motor_lines | head -2)" = "$(printf 'version del juego: (no se puede leer Vastrelle.exe)\nmotor: 0.2.3.1')"
start_window -- --en
drive "the window's game line says it can't read the executable" wait-text 118 "(can't read Vastrelle.exe)"
stop_window
start_window -- --es
drive "the window's game line says it in Spanish" wait-text 118 "(no se puede leer Vastrelle.exe)"
stop_window
let_go

e2e_finish
