#!/usr/bin/env bash
# The main window's "Remove from game" and "Share (.zip)" driven from outside
# (window_driver.exe) under Wine on a virtual screen, while another kit or
# program works on the same game and kit: a removal whose record became
# another folder's since the list was read (an orphan's, then a mod's) leaves
# that install alone; a removal while another program holds the record that
# must take over its folders deletes nothing and names the record; a share
# while the share lock stays held, beside a console share, writes nothing.
#   window_removal_end_to_end.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-removal 2400 "$@"
source "$here/../support/window_driving.sh"

# -- a record that became another folder's between the list and the click -------
# hachas and uno in mis_mods, and folders of the same names elsewhere that
# give the same ids; uno's folder in mis_mods is deleted after the install.
fresh_kit
before="$(tree_digest "$game")"
for m in hachas uno; do
  mkdir -p "$kit/mis_mods/$m/mods/items" "$top/fuera/$m/mods/items"
  printf '["propia"]' > "$kit/mis_mods/$m/mods/items/$m.json"
  printf '["de fuera"]' > "$top/fuera/$m/mods/items/${m}_fuera.json"
done
run_talleron "$kit" --en instalar --si
expect_code "both installed" 0
rm -rf "$kit/mis_mods/uno"
# elsewhere ID : another kit takes out the install under ID and installs the
# folder elsewhere that gives the same id; the window's list isn't read again.
elsewhere() {
  run_talleron "$kit" --en quitar "$1"
  run_talleron "$kit" --en instalar --si "$(winpath "$top/fuera/$1")"
  expect_code "$1 installed from elsewhere" 0
}
# stays ID : the install from elsewhere is whole.
stays() {
  expect_true "$1: the other folder's record stays" grep -q "^carpeta.*fuera" "$game/mods_instalados/$1.txt"
  expect_true "$1: its file stays" cmp -s "$game/mods/items/$1_fuera.json" "$top/fuera/$1/mods/items/$1_fuera.json"
}
start_window TALLERON_MOD=uno -- --en
drive "the orphan selected" wait-text 114 "uno" -- wait-text 117 "Still installed"
elsewhere uno
drive "remove the orphan" command 107 -- wait-box "Remove 'uno' from the game?" -- answer yes -- \
  wait-text 113 "'uno' isn't installed."
stays uno
drive "hachas selected" select 0 -- wait-text 114 "hachas" -- wait-text 117 "Installed in the game"
elsewhere hachas
drive "remove hachas" command 107 -- wait-box "Remove 'hachas' from the game?" -- answer yes -- \
  wait-text 113 "'hachas' isn't installed."
stays hachas
stop_window
for m in hachas uno; do run_talleron "$kit" --en quitar "$m"; done
expect_true "the game as before the installs" test "$(tree_digest "$game")" = "$before"

# -- a record held by another program that must take over the folders ---------
# comun_a and comun_b each bring models\comun\LETTER.vox; comun_a, installed
# first, made models\comun.
fresh_kit
before="$(tree_digest "$game")"
for n in a b; do
  mkdir -p "$kit/mis_mods/comun_$n/mods/models/comun"
  printf '{"nombre": "Comun %s"}' "${n^^}" > "$kit/mis_mods/comun_$n/mod.json"
  printf 'VOX %s' "$n" > "$kit/mis_mods/comun_$n/mods/models/comun/$n.vox"
  run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/comun_$n")"
  expect_code "comun_$n installed" 0
done
installed="$(tree_digest "$game")"
start_window TALLERON_MOD=comun_a -- --es
drive "comun_a selected" wait-text 114 "Comun A"
hold_open "$game/mods_instalados/comun_b.txt"
# Whether comun_b is installed can't be told while its record can't be read.
drive "comun_b unknown while its record is held" select 1 -- wait-text 114 "Comun B" -- \
  wait-text 117 "No se sabe si está instalado: su registro no se puede leer ahora" -- activate -- \
  wait-text 117 "No se sabe si está instalado" -- screenshot "$(winpath "$top/desconocido.bmp")"
drive "comun_a selected again" select 0 -- wait-text 114 "Comun A"
drive "remove while comun_b.txt is held" command 107 -- wait-box "¿Quitar «Comun A» del juego?" -- answer yes -- \
  wait-text 113 "No se ha quitado nada de «Comun A»: el kit tiene que leer el registro de instalación mods_instalados\\comun_b.txt para saber si necesita las carpetas que «Comun A» hizo en el juego, y otro programa lo tiene abierto: ciérralo y vuelve a intentarlo."
let_go
expect_true "the refused removal deleted nothing" test "$(tree_digest "$game")" = "$installed"
drive "remove once it is let go" command 107 -- wait-box "¿Quitar «Comun A» del juego?" -- answer yes -- \
  wait-text 113 "Quitado «Comun A» del juego: 1 archivo(s) borrados."

# -- a share while the share lock stays held, beside a console share -----------
shares="$kit/para_compartir"
mkdir -p "$shares"; : > "$shares/compartiendo.lock"
hold_open "$shares/compartiendo.lock"
(cd "$kit" && wine ./Talleron.exe --en compartir "$(winpath "$kit/mis_mods/comun_b")" >"$top/share.out" 2>/dev/null
 echo $? >"$top/share.code") &
sharer=$!
drive "share while the lock is held" command 127 -- \
  wait-text 113 "Otro Talleron está compartiendo un mod en para_compartir; no se ha escrito nada. Espera a que termine y vuelve a intentarlo."
wait "$sharer"
let_go
e2e_out="$top/share.out" e2e_code="$(cat "$top/share.code")"
expect_code "the console's share while the lock is held: nothing done, try again" 2
expect_contains "the console's share says so" \
  "  Another Talleron is sharing a mod into para_compartir; nothing was written. Wait until it ends and try again."
expect_true "neither share wrote anything ($(ls -A "$shares" | tr '\n' ' '))" \
  test "$(ls -A "$shares")" = compartiendo.lock
stop_window
run_talleron "$kit" --en quitar comun_b
expect_code "comun_b removed" 0
expect_true "the game as before the installs" test "$(tree_digest "$game")" = "$before"

e2e_finish
