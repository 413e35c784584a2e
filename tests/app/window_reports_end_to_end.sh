#!/usr/bin/env bash
# Whose report the main window shows, and what Rename says of the folder, in
# the real Talleron.exe under Wine on a virtual screen, with folders that
# give one id (the list numbers them: Axes, axes! and axes!! are axes, axes_2
# and axes_3):
#  - Rename with the folder box ticked names the folder as it now is on disk
#    (mis_mods\axes, beside an installed axes! that keeps the id axes), and
#    the rename dialog says where an installed mod's folder stays by its
#    name, not its id;
#  - a check's report stays with the mod it was made for when another mod's
#    rename or a folder that comes in while the program is in the background
#    shifts the ids, and never shows for another mod;
#  - a report goes with its folder: a mod that later comes into a folder of
#    that name, copied by hand or dropped on the window, shows none.
#   window_reports_end_to_end.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-window-reports 1500 "$@"
source "$here/../support/window_driving.sh"

# simple_mod FOLDER NAME : a mod named NAME with one item of its own.
simple_mod() {
  mkdir -p "$1/mods/items"
  printf '{"nombre": "%s", "version": "1.0"}\n' "$2" > "$1/mod.json"
  printf '[{"id": "%s_pico", "name": "Pico"}]\n' "$(basename "$1" | tr -cd 'a-z')" > "$1/mods/items/pico.json"
}
# pane_lines : the report pane's text, one line each, as the driver printed it.
pane_lines() { tr -d '\r' <"$top/driver.out"; }

# -- Rename names the folder on disk, beside an installed folder that gives its id --
for language in es en; do
  fresh_kit
  simple_mod "$kit/mis_mods/axes!" "Axes viejo"
  simple_mod "$kit/mis_mods/beta" "Beta"
  run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/axes!")"
  expect_code "axes! installed ($language)" 0
  start_window -- --"$language"
  # The installed mod's folder stays where it is: the dialog names it as it is.
  drive "the rename dialog of the installed mod ($language)" \
    select 0 -- wait-text 114 "Axes viejo" -- open 123 -- dialog-texts -- cancel -- wait-handled
  case "$language" in
    en) stays='Its folder stays mis_mods\axes! (it'"'"'s installed: remove it from the game to change it)' ;;
    es) stays='Su carpeta sigue siendo mis_mods\axes! (está instalado: quítalo del juego para cambiarla)' ;;
  esac
  expect_true "the rename dialog names the installed mod's folder ($language)" grep -qxF "$stays" <(pane_lines)
  drive "rename Beta to Axes ($language)" \
    select 1 -- wait-text 114 "Beta" -- open 123 -- rename "Axes" tick -- wait-handled -- text 113
  case "$language" in
    en) now='Its folder is now mis_mods\axes' ;;
    es) now='Su carpeta ahora es mis_mods\axes' ;;
  esac
  expect_true "the rename report names the folder on disk ($language)" grep -qxF "$now" <(pane_lines)
  stop_window
  expect_true "the folder is mis_mods\\axes ($language)" test -f "$kit/mis_mods/axes/mod.json"
done

# -- a check's report stays with its mod when the ids shift ----------------------
fresh_kit
simple_mod "$kit/mis_mods/Axes" "Axes A"
simple_mod "$kit/mis_mods/axes!" "Axes B"
simple_mod "$kit/mis_mods/axes!!" "Axes C"
start_window -- --en
drive "check Axes B (axes_2)" select 1 -- wait-text 114 "Axes B" -- click 104 -- wait-text 113 "Check of 'Axes B'" -- \
  wait-enabled 104
# Axes A's folder goes: axes! becomes axes and axes!! axes_2.
drive "rename Axes A to Zeta with its folder" \
  select 0 -- wait-text 114 "Axes A" -- open 123 -- rename "Zeta" tick -- wait-handled -- wait-text 113 "Saved."
expect_true "Axes A's folder is mis_mods\\zeta" test -f "$kit/mis_mods/zeta/mod.json" -a ! -e "$kit/mis_mods/Axes"
drive "after the rename, Axes C shows no report of Axes B" \
  select 1 -- wait-text 114 "Axes C" -- lacks-text 113 "Check of 'Axes B'"
drive "after the rename, Axes B keeps its check" select 0 -- wait-text 114 "Axes B" -- wait-text 113 "Check of 'Axes B'"
# A folder that comes in while the program is in the background gives axes:
# Axes B, selected as axes with its check shown, becomes axes_2.
drive "check Axes B (axes)" click 104 -- wait-text 113 "Check of 'Axes B'" -- wait-enabled 104
simple_mod "$kit/mis_mods/AXES" "Axes N"
drive "a folder that takes axes comes in" activate -- wait-rows 4 -- wait-text 114 "Axes N" -- \
  lacks-text 113 "Check of 'Axes B'"
drive "Axes B still keeps its check" select 0 -- wait-text 114 "Axes B" -- wait-text 113 "Check of 'Axes B'"
stop_window

# -- a report goes with its folder -------------------------------------------------
# Without a game an import isn't checked, so nothing replaces a kept report.
# The kit has no game; a mod given at start spares the question for one.
for way in copied dropped; do
  fresh_kit --sin-juego
  simple_mod "$top/fuera/zz" "Zz"
  simple_mod "$top/otra/uno" "Otro"
  start_window -- --en "$(winpath "$top/fuera/zz")"
  drive "create Uno ($way)" wait-text 114 "Zz" -- open 101 -- create "Uno" -- wait-handled -- \
    wait-text 113 "Created your mod 'Uno'"
  rm -rf "$kit/mis_mods/uno"
  if [ "$way" = copied ]; then
    # The program sees the folder gone, then another mod in its place.
    drive "mis_mods\\uno deleted" activate -- wait-rows 1
    cp -r "$top/otra/uno" "$kit/mis_mods/uno"
    drive "another mod copied into mis_mods\\uno" activate -- wait-rows 2
  else
    drive "another mod dropped into mis_mods\\uno" drop "$(winpath "$top/otra/uno")" -- wait-rows 2
  fi
  drive "the other mod in mis_mods\\uno shows no report of Uno ($way)" \
    select 1 -- wait-text 114 "Zz" -- select 0 -- wait-text 114 "Otro" -- lacks-text 113 "Created your mod 'Uno'"
  stop_window
  rm -rf "$top/fuera" "$top/otra"
done

e2e_finish
