#!/usr/bin/env bash
# The main window's roads to a new game and its less trodden paths, driven
# from outside (window_driver.exe) under Wine on a virtual screen in fixture
# kits: a game given at start or dropped on the window ends like a game
# picked (the header names the new game, the old game's reports are gone);
# a .zip and a mod folder given at start are imported; a mod with huge or
# hostile texts shows quickly and safely; the refresh when the program is
# activated again; "4. Play" with Cancel, No, Yes and the game already open;
# "Install it anyway?" answered No and Yes; removing a mod whose folder is gone.
#   window_paths_end_to_end.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-paths 2400 "$@"
source "$here/../support/window_driving.sh"
# header : a digest of the header band as the screen shows it now.
header() {
  wine "$driver" screenshot "$(winpath "$top/shot.bmp")" >/dev/null 2>&1
  python3 "$here/header_band.py" "$top/shot.bmp"
}
# settled_header : the header once two screenshots in a row agree (within
# three minutes: a limit only ends a run that hangs).
settled_header() {
  local last="" now="" ends=$((SECONDS + 180))
  while [ "$SECONDS" -lt "$ends" ]; do
    now="$(header)"
    [ "$now" = "$last" ] && [ "$now" != none ] && break
    last="$now"; sleep 0.25
  done
  printf '%s' "$now"
}
# expect_header LABEL DIGEST : the header comes to show DIGEST.
header_is() { header_now="$(header)"; [ "$header_now" = "$1" ]; }
expect_header() {
  wait_until 180 header_is "$2" && return
  echo "FAIL $1: the header shows $header_now, expected $2"; e2e_failures=$((e2e_failures + 1))
}
game_starts() { grep -c '^inicio' "$game/Vastrelle.inicio.txt" 2>/dev/null || true; }
# starts_come_to N : waits until the game has written its Nth start (the
# process shows before the stand-in writes its record) and says the count.
starts_are() { [ "$(game_starts)" = "$1" ]; }
starts_come_to() {
  wait_until 20 starts_are "$1"
  game_starts
}

# -- a new game: given at start, dropped, or started on ------------------------
# The kit checks with the rules of 0.5.2.1 only: a 0.8.1 game is newer, and
# the header says the kit is older than the game.
fresh_kit_with_uno --motores "0.5.2.1"
fixture_kit "$top/otro" --solo-juego --juego 0.8.1
other="$top/otro/Vastrelle"
python3 -c 'import json,sys; p=sys.argv[1]; d=json.load(open(p,encoding="utf-8")); d["juego"]="Alfa 0.8.1"; json.dump(d,open(p,"w",encoding="utf-8"),ensure_ascii=False)' \
  "$kit/mis_mods/uno/mod.json"
# A game the kit finds or is given is remembered in kit\juego.txt: each
# window below starts on the game it names or, forgetting it, on the one
# beside the kit.
start_window -- --es --juego "$(winpath "$other")"
drive "started on the new game" wait-text 118 "otro"
new_header="$(settled_header)"
stop_window
rm -f "$kit/kit/juego.txt"
start_window -- --es
drive "started on the old game" wait-text 118 "k\\Vastrelle"
old_header="$(settled_header)"
expect_true "the two games' headers differ ($old_header, $new_header)" test "$old_header" != "$new_header"
# A check against the old game stores its report; dropping the new game's
# executable drops it and repaints the header.
drive "a check against the old game" click 104 -- wait-enabled 104 -- wait-text 113 "tu juego es la Alfa 0.5.2.1"
drive "the new game dropped" drop "$(winpath "$other/Vastrelle.exe")" -- wait-text 118 "otro"
expect_header "a dropped game's header" "$new_header"
drive "a dropped game drops the old game's reports" lacks-text 113 "tu juego es la"
drive "the mod's hint instead" wait-text 113 "Pulsa «1. Editar mi mod»"
stop_window
# The game folder given at start.
rm -f "$kit/kit/juego.txt"
start_window -- --es "$(winpath "$other")"
drive "a game folder given at start" wait-text 118 "otro"
expect_header "the header of a game given at start" "$new_header"
stop_window

# -- a .zip and a mod folder given at start ------------------------------------
fresh_kit_with_uno
(cd "$kit" && wine ./Talleron.exe --es compartir >/dev/null 2>&1)
mv "$kit"/para_compartir/*.zip "$top/Descargado.zip"
mv "$kit/mis_mods/uno" "$top/Suelto"
start_window -- --en "$(winpath "$top/Descargado.zip")"
drive "a .zip given at start is imported and checked" wait-text 114 "Uno" -- wait-text 113 "Check of 'Uno'" -- \
  wait-enabled 104
expect_true "the .zip's mod is in mis_mods" test -f "$kit/mis_mods/uno/mods/items/uno.json"
stop_window
start_window -- --en "$(winpath "$top/Suelto")"
drive "a mod folder given at start is imported and checked" wait-text 113 "Check of 'Uno'" -- wait-enabled 104
expect_true "the folder's mod is in mis_mods" test -f "$kit/mis_mods/Suelto/mods/items/uno.json"
stop_window

# -- huge and hostile texts of a mod -----------------------------------------
mkdir -p "$kit/mis_mods/largo/mods/items"
printf '[]' > "$kit/mis_mods/largo/mods/items/largo.json"
python3 -c 'import json,sys; json.dump({"nombre": "Largo " + "n" * 20000, "autor": "a" * 50000, "resumen": "r" * 200000}, open(sys.argv[1], "w"))' \
  "$kit/mis_mods/largo/mod.json"
cap="$top/largo.bmp"
(cd "$kit" && TALLERON_CAPTURA="$(winpath "$cap")" TALLERON_MOD=largo timeout 60 wine ./Talleron.exe --en >/dev/null 2>&1)
e2e_code=$? e2e_out=/dev/null
expect_code "a mod with a 200 KB summary: capture" 0
expect_true "a mod with a 200 KB summary shows within a minute" test -f "$cap"
# The window itself only when it could show the mod: else it would only grow.
if [ -f "$cap" ]; then
  start_window TALLERON_MOD=largo -- --en
  drive "the huge summary, cut" wait-text 113 "rrr…"
  drive "the pane's text" text 113
  expect_true "the pane holds a few thousand characters ($(wc -m <"$top/driver.out"))" \
    test "$(wc -m <"$top/driver.out")" -lt 7000
  stop_window
fi
mkdir -p "$kit/mis_mods/raro/mods/items"
printf '[]' > "$kit/mis_mods/raro/mods/items/raro.json"
printf '{"nombre": "\\u001b[31mRojo\\u0007\\r\\nL\\u00ednea\\u202edcba"}' > "$kit/mis_mods/raro/mod.json"
start_window TALLERON_MOD=raro -- --en
drive "a hostile name's title" wait-text 114 "Rojo" -- text 114
expect_true "the title shows the controls and drops the override" \
  test "$(tr -d '\r' <"$top/driver.out")" = "␛[31mRojo␇␍␊Líneadcba"
stop_window

# -- the refresh when the program is activated again ---------------------------
fresh_kit_with_uno
(cd "$kit" && wine ./Talleron.exe --en instalar >/dev/null 2>&1)
start_window -- --en
drive "installed" wait-text 117 "Installed in the game" -- wait-rows 1
# Meanwhile, outside the program: a mod added, the installed one changed.
mkdir -p "$kit/mis_mods/dos/mods/items"; printf '[]' > "$kit/mis_mods/dos/mods/items/dos.json"
printf ' ' >> "$kit/mis_mods/uno/mods/items/uno.json"
drive "activated again" activate -- wait-rows 2 -- wait-text 117 "you changed files"
stop_window

# -- "4. Play" ------------------------------------------------------------------
fresh_kit_with_uno
start_window -- --en
drive "Play, Cancel" command 106 -- wait-box "'Uno' isn't installed" -- answer cancel
drive "Play, No" command 106 -- wait-box "'Uno' isn't installed" -- answer no -- wait-process Vastrelle.exe
starts="$(starts_come_to 1)"
expect_true "Cancel starts nothing, No starts the game ($starts starts)" test "$starts" = 1
expect_true "No installs nothing" test ! -e "$game/mods_instalados/uno.txt"
touch "$game/Vastrelle.parar"
drive "the game ends" wait-process-gone Vastrelle.exe
rm -f "$game/Vastrelle.parar"
drive "Play, Yes" command 106 -- wait-box "'Uno' isn't installed" -- answer yes -- wait-process Vastrelle.exe
expect_true "Yes installs" test -f "$game/mods_instalados/uno.txt"
starts="$(starts_come_to 2)"
expect_true "and then starts the game ($starts starts)" test "$starts" = 2
drive "Play while the game runs" wait-enabled 106 -- command 106 -- wait-box "Vastrelle is already open" -- answer ok
expect_true "the game is not started twice ($(game_starts) starts)" test "$(game_starts)" = 2
touch "$game/Vastrelle.parar"
drive "the game ends again" wait-process-gone Vastrelle.exe
stop_window

# -- "Install it anyway?" --------------------------------------------------------
fresh_kit_with_uno
mkdir -p "$kit/mis_mods/roto/mods/items"
printf '[{"id": "roto_a", "name": "A",}' > "$kit/mis_mods/roto/mods/items/roto.json"
printf '{"nombre": "Roto"}' > "$kit/mis_mods/roto/mod.json"
engine_control '{"log": true}'
start_window TALLERON_MOD=roto -- --en
drive "a check of the broken mod" click 104 -- wait-enabled 104 -- wait-text 113 "Check of 'Roto'"
drive "install, then No" command 105 -- wait-box "Install it anyway?" -- answer no -- wait-text 113 "Install of 'Roto'"
expect_true "No installs nothing" test ! -e "$game/mods_instalados/roto.txt"
# The stored report is still the check's: another mod and back shows it.
drive "No keeps the earlier report" select 1 -- wait-text 114 "Uno" -- select 0 -- wait-text 113 "Check of 'Roto'" -- \
  lacks-text 113 "Install of"
drive "install again" command 105 -- wait-box "Install it anyway?"
asked=$(engine_requests)
drive "Yes" answer yes -- wait-box "Shall I start the game" -- answer no -- wait-text 113 "Install of 'Roto'"
expect_true "Yes installs" test -f "$game/mods_instalados/roto.txt"
expect_true "Yes installs without a new check ($asked, then $(engine_requests) engine requests)" \
  test "$(engine_requests)" = "$asked"
stop_window
engine_control '{}'

# -- removing a mod whose folder is gone -----------------------------------------
fresh_kit_with_uno
before="$(tree_digest "$game")"
(cd "$kit" && wine ./Talleron.exe --en instalar >/dev/null 2>&1)
rm -rf "$kit/mis_mods/uno"
start_window TALLERON_MOD=uno -- --en
drive "the orphan selected" wait-text 114 "Uno" -- wait-text 117 "Still installed" -- wait-rows 1
drive "remove the orphan" command 107 -- wait-box "Remove 'Uno' from the game?" -- answer yes -- \
  wait-text 113 "Remove 'Uno'" -- wait-rows 0
expect_true "the orphan's manifest is gone" test ! -e "$game/mods_instalados/uno.txt"
expect_true "the game as before the install" test "$(tree_digest "$game")" = "$before"
stop_window

e2e_finish
