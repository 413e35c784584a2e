#!/usr/bin/env bash
# The main window at work, and what the player gives it meanwhile, driven
# from outside under Wine on a virtual screen:
#  - paths dropped while a check runs (the stand-in engine slowed) wait their
#    turn: the pane says so at once, and once the check ends each comes in
#    and is checked, in the order of the drops;
#  - a big .zip (about 50 MB and 3,030 files, made here) comes in on the
#    background job: the footer says so, the window answers throughout, and
#    a drop during the import waits its turn too.
#   window_import_job_end_to_end.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-importjob 1500 "$@"
source "$here/../support/window_driving.sh"

fresh_kit
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Otro" >/dev/null 2>&1)
model="$top/modelo"
mv "$kit/mis_mods/otro" "$model"
source "$here/../support/imported_mods.sh"

# -- drops during a check ----------------------------------------------------------
mod_folder "$top/espera/primero" "Primero"
zip_of "$top/primero.zip" "$top/espera/primero"
mod_folder "$top/espera/segundo" "Segundo"
mod_folder "$top/espera/tercero" "Tercero"
zip_of "$top/tercero.zip" "$top/espera/tercero"
# Each engine request takes 2 s: the check runs for several seconds.
engine_control '{"delayMs": 2000, "log": true}'
start_window -- --es
drive "drop primero.zip, then a folder and a .zip while its check runs" \
  drop "$(winpath "$top/primero.zip")" -- wait-text 113 "Revisando «Primero»" -- \
  drop "$(winpath "$top/espera/segundo")" -- drop "$(winpath "$top/tercero.zip")" -- text 113
expect_true "the pane says at once that each drop waits its turn" \
  pane_in_order "Revisando «Primero»" "«segundo» va después, cuando esto termine." \
  "«tercero.zip» va después, cuando esto termine."
drive "the drops come in once the check ends" wait-text 113 "Revisión de «Tercero»" -- text 113
expect_true "the last drop's import, then its check" \
  pane_in_order "Añadido «Tercero» a tus mods." "Revisión de «Tercero»"
for name in Primero Segundo Tercero; do expect_true "$name is imported" has_mod "$name"; done
for folder in primero segundo tercero; do expect_true "$folder is checked" engine_checked "$folder"; done
expect_true "the drops come in in the order they were dropped" \
  test "$kit/mis_mods/segundo" -ot "$kit/mis_mods/tercero"
stop_window

# -- a big .zip ----------------------------------------------------------------------
big_mod_zip "$top/grande.zip" grande "Grande"
mod_folder "$top/quinto" "Quinto"
engine_control '{"log": true}'
start_window -- --en
# Asked every 20 ms, the window must answer each time within 2 s (Windows
# calls a window that doesn't answer for 5 s "Not Responding").
drive "a big .zip dropped: the footer says it is being added, the window answering" \
  post-drop "$(winpath "$top/grande.zip")" -- answering-until 118 "Adding 'grande.zip' to your mods…" 2000 -- \
  drop "$(winpath "$top/quinto")" -- text 113
grep -h '^longest answer' "$top/driver.out" | sed 's/^/    during the import: /'
expect_true "a drop during the import waits its turn, and the pane says so" \
  pane_in_order "Adding 'grande.zip' to your mods…" "'quinto' is next, once this is done."
drive "the window answers until the import, its check and the next drop's are done" \
  answering-until 113 "Check of 'Quinto'" 2000 -- text 113
grep -h '^longest answer' "$top/driver.out" | sed 's/^/    until the last check: /'
expect_true "the drop after it comes in and is checked" pane_in_order "Added 'Quinto' to your mods." "Check of 'Quinto'"
expect_true "every file of the big .zip comes in" test "$(find "$kit/mis_mods/grande" -type f | wc -l)" = 3030
expect_true "the big .zip's mod is checked" engine_checked grande
expect_true "the drop during the import comes in after it" test "$kit/mis_mods/grande" -ot "$kit/mis_mods/quinto"
stop_window
rm -f "$top/grande.zip"

e2e_finish
