#!/usr/bin/env bash
# Two folders of mis_mods that give one id, ice_axes (installed first) and
# Ice-Axes, in the real Talleron.exe under Wine on a virtual screen:
#  - the editor on Ice-Axes, installed as ice_axes_2, takes the game's own
#    settings file from that mod's install record: the mod's own
#    world\time.json stays after a value is changed and changed back, and its
#    dayMinutes counts as changed against the game's (editor-tabla);
#  - Ice-Axes dropped on the main window, or given at start: its own row is
#    selected, and its check is kept under it, not under ice_axes;
#  - "Ice Axes" created beside Ice-Axes: the same for its row and its report,
#    and its content's ids are made from the id the list gives it;
#  - nuevo "Axes" beside an installed Axes! (axes): the new mod, axes_2, passes
#    its first check and installs.
#  - a mod installed from a folder outside mis_mods, then imported: the
#    orphan says where its folder is, and the copy (axes_2) is selected by its
#    id and renamed with its folder.
#   shared_id_end_to_end.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-shared-id 1500 "$@"
source "$here/../support/window_driving.sh"

# a_kit_with_ice_axes_installed : a fresh kit whose mod "Ice Axes" (mis_mods\ice_axes) is installed.
a_kit_with_ice_axes_installed() {
  fresh_kit
  (cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Ice Axes" >/dev/null 2>&1)
  run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/ice_axes")"
  expect_code "ice_axes installed" 0
}
# own_time_mod FOLDER NAME : a mod named NAME holding only its own world\time.json, dayMinutes 45.
own_time_mod() {
  mkdir -p "$1/mods/world"
  printf '{"nombre": "%s"}\n' "$2" > "$1/mod.json"
  printf '{\n  "dayMinutes": 45,\n  "sleepFrom": 19,\n  "wakeAt": 6,\n  "sleepInStorm": true,\n  "sleepFadeSeconds": 2\n}\n' \
    > "$1/mods/world/time.json"
}

# -- the editor on the second folder ------------------------------------------------
a_kit_with_ice_axes_installed
own_time_mod "$kit/mis_mods/Ice-Axes" "Ice Axes B"
run_talleron "$kit" --en instalar
expect_code "both installed" 0
expect_true "Ice-Axes is installed as ice_axes_2" grep -qF 'Ice-Axes' "$game/mods_instalados/ice_axes_2.txt"
game_before="$(tree_digest "$game")"
cp "$kit/mis_mods/Ice-Axes/mods/world/time.json" "$top/own_time.json"
for language in es en; do
  out="$top/tabla_$language.bmp"
  rm -f "$out" "$out.txt"
  # The last step puts the file back as in the game: the mod's own copy goes.
  mkdir -p "$kit/mis_mods/Ice-Axes/mods/world" && cp "$top/own_time.json" "$kit/mis_mods/Ice-Axes/mods/world/time.json"
  (cd "$kit" && TALLERON_CAPTURA="$(winpath "$out")" TALLERON_MOD=ice_axes_2 TALLERON_ACCION=editor-tabla \
     timeout 600 wine ./Talleron.exe "--$language" >/dev/null 2>&1)
  e2e_code=$?
  expect_code "editor-tabla on ice_axes_2 ($language)" 0
  report="$(head -n 7 "$out.txt" 2>/dev/null | tr -d '\r')"
  expected=$'duplicar 3->4 copia\ningles-duplicado The Wilds\nborrar 3 sin-copia sin-copia-en\nsino copia cambiado=si\nsino-otra-vez copia\nminutos copia cambiado=si\ncomo-en-el-juego sin-copia'
  expect_true "editor-tabla on ice_axes_2 ($language): the mod's own copy kept, the game's value the game's" \
    test "$report" = "$expected"
  [ "$report" = "$expected" ] || printf '    got:\n%s\n' "$report" | sed 's/^/    /'
done
expect_true "the game's files as the installs left them" test "$game_before" = "$(tree_digest "$game")"

# -- a dropped folder, or one given at start, that gives ice_axes ---------------------
for way in drop start; do
  a_kit_with_ice_axes_installed
  own_time_mod "$top/fuera/Ice-Axes" "Other Axes"
  if [ "$way" = drop ]; then
    start_window -- --en
    drive "drop Ice-Axes" drop "$(winpath "$top/fuera/Ice-Axes")" -- wait-text 113 "Check of 'Other Axes'"
  else
    start_window -- --en "$(winpath "$top/fuera/Ice-Axes")"
    drive "Ice-Axes given at start" wait-text 113 "Check of 'Other Axes'"
  fi
  drive "the selection after the $way" wait-enabled 104 -- text 114
  expect_true "$way: the new mod's own row is selected" grep -qF "Other Axes" "$top/driver.out"
  drive "the pane after the $way" text 113
  expect_true "$way: its check is not refused as another folder's install" \
    bash -c '! grep -qF "already installed from another folder" "$1"' _ "$top/driver.out"
  drive "$way: the installed mod keeps its own report" \
    select 0 -- wait-text 114 "Ice Axes" -- lacks-text 113 "Check of 'Other Axes'"
  drive "$way: the new mod's check is kept under it" select 1 -- wait-text 114 "Other Axes" -- \
    wait-text 113 "Check of 'Other Axes'"
  stop_window
  rm -rf "$top/fuera"
done

# -- a mod created beside a folder that gives its id ---------------------------------
fresh_kit
own_time_mod "$kit/mis_mods/Ice-Axes" "Ice Axes B"
start_window -- --en
drive "create Ice Axes" open 101 -- create "Ice Axes" -- wait-handled -- text 114
expect_true "create: the new mod's own row is selected" test "$(tr -d '\r' <"$top/driver.out")" = "Ice Axes"
drive "create: the other mod shows no report of the create" \
  select 1 -- wait-text 114 "Ice Axes B" -- lacks-text 113 "Created your mod"
drive "create: the new mod keeps its report" select 0 -- wait-text 113 "Created your mod 'Ice Axes'"
stop_window
expect_true "create: the content's ids are the list's" \
  test -f "$kit/mis_mods/ice_axes/mods/items/ice_axes_2.json" -a ! -e "$kit/mis_mods/ice_axes/mods/items/ice_axes.json"
expect_true "create: the ids inside the files are the list's" grep -qF '"ice_axes_2' "$kit/mis_mods/ice_axes/mods/items/ice_axes_2.json"

# -- nuevo beside an installed folder that gives the new mod's id ---------------------
fresh_kit
before="$(tree_digest "$game")"
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Axes" >/dev/null 2>&1)
mv "$kit/mis_mods/axes" "$kit/mis_mods/Axes!"
sed -i 's/"nombre": "Axes"/"nombre": "Axes viejo"/' "$kit/mis_mods/Axes!/mod.json"
run_talleron "$kit" --en instalar 'mis_mods\Axes!'
expect_code "Axes! installed" 0
for language in en es; do
  run_talleron "$kit" "--$language" nuevo --nombre "Axes"
  expect_code "nuevo Axes beside the installed Axes! ($language): its first check passes" 0
  expect_contains "nuevo Axes ($language): listed as axes_2" "Axes  (axes_2)"
  expect_true "nuevo Axes ($language): content ids from axes_2" test -f "$kit/mis_mods/axes/mods/items/axes_2.json"
  [ "$language" = en ] && rm -rf "$kit/mis_mods/axes"
done
run_talleron "$kit" --en instalar 'mis_mods\axes'
expect_code "the new mod installs" 0
run_talleron "$kit" --en quitar axes_2; run_talleron "$kit" --en quitar axes
expect_true "the game as before" test "$before" = "$(tree_digest "$game")"

# -- installed from outside mis_mods, then imported ------------------------------------
fresh_kit
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Axes" >/dev/null 2>&1)
mkdir -p "$top/descargas" && mv "$kit/mis_mods/axes" "$top/descargas/Axes"
outside_win="$(winpath "$top/descargas/Axes")"
run_talleron "$kit" --en instalar "$outside_win"
expect_code "installed from outside" 0
run_talleron "$kit" --en importar "$outside_win"
expect_code "imported" 0
for language in en es; do
  start_window TALLERON_MOD=axes -- "--$language"
  drive "the orphan's detail line ($language)" text 116
  if [ "$language" = en ]; then line="Its folder is outside mis_mods: you installed it from there."
  else line="Su carpeta está fuera de mis_mods: lo instalaste desde allí."; fi
  expect_true "the orphan says its folder is elsewhere ($language)" test "$(tr -d '\r' <"$top/driver.out")" = "$line"
  drive "the orphan's report names its folder ($language)" wait-text 113 "$outside_win"
  stop_window
done
start_window TALLERON_MOD=axes_2 -- --en
drive "the copy is selected by its id" wait-text 117 "Not installed in the game" -- text 114
expect_true "the copy's row is selected" test "$(tr -d '\r' <"$top/driver.out")" = "Axes"
drive "rename the copy with its folder" open 123 -- rename "Axes Tres" tick summary "Otro resumen" -- wait-handled
if [ -d "$kit/mis_mods/axes_tres" ]; then
  expect_true "rename: the details written" grep -qF '"Otro resumen"' "$kit/mis_mods/axes_tres/mod.json"
else
  echo "FAIL rename: the copy's folder was not renamed"; e2e_failures=$((e2e_failures + 1))
  drive "the refusal's box" answer ok
fi
stop_window

e2e_finish
