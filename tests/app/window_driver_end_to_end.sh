#!/usr/bin/env bash
# The main window driven from outside (window_driver.exe) under Wine on a
# virtual screen, in a fixture kit: an install and a removal through the
# buttons give the game back byte for byte (both languages); a close during a
# slow check waits for its result; a second check while one runs starts no
# second one; drops of "X.ZIP", of another game's executable and of a text
# file; a rename and a share from the window (beside another mod's .zip); the
# create dialog; renames that leave, replace or add to a summary that is very
# long, of 1,500 characters or holds U+0000.
#   window_driver_end_to_end.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-driver 1500 "$@"
source "$here/../support/window_driving.sh"

# -- install and remove through the buttons, both languages ------------------
for language in es en; do
  fresh_kit_with_uno
  before="$(tree_digest "$game")"
  start_window -- --"$language"
  # "3. Install", then No to starting the game; the button comes back when done.
  drive "install ($language)" command 105 -- answer no -- wait-enabled 105
  expect_true "install writes the manifest ($language)" test -f "$game/mods_instalados/uno.txt"
  expect_true "install changes the game ($language)" test "$(tree_digest "$game")" != "$before"
  # "Remove from game", Yes; the removal is done once the window has handled the click.
  drive "remove ($language)" open 107 -- answer yes -- wait-handled
  stop_window
  expect_true "removal gives the game back ($language)" test "$(tree_digest "$game")" = "$before"
done

# -- a close during a slow check waits for the result ------------------------
fresh_kit_with_uno
engine_control '{"delayMs": 1500}'
start_window -- --es
started=$(date +%s%N)
# A second after the close the window must still stand (the check takes 1.5 s).
drive "close while checking" click 104 -- close -- sleep 1000 -- expect-window -- wait-gone
elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
wait "$window_pid" 2>/dev/null
expect_true "the window closed only after the check's result (${elapsed_ms} ms)" test "$elapsed_ms" -ge 1500

# -- a second check while one runs starts no second job ---------------------
engine_control '{"log": true}'
start_window -- --es
# The first check of a run also loads the game; later ones ask less.
drive "first check" click 104 -- wait-enabled 104
start_size=$(engine_requests)
drive "one check" click 104 -- wait-enabled 104
one=$(( $(engine_requests) - start_size ))
engine_control '{"log": true, "delayMs": 300}'
# Half a second after the check, a second one would have started.
drive "two clicks" click 104 -- click 104 -- wait-enabled 104 -- sleep 500
stop_window
two=$(( $(engine_requests) - start_size - one ))
expect_true "one check asks the engine" test "$one" -gt 0
expect_true "a click while busy runs no second check ($one then $two engine requests)" test "$two" = "$one"
engine_control '{}'

# -- drops -------------------------------------------------------------------
(cd "$kit" && wine ./Talleron.exe --es compartir >/dev/null 2>&1)
mv "$kit"/para_compartir/*.zip "$top/X.ZIP"
rm -rf "$kit/mis_mods/uno"
cp -r "$game" "$top/k/Otro Vastrelle"
printf 'nada\r\n' > "$top/nota.txt"
start_window -- --en
drive "drop X.ZIP" drop "$(winpath "$top/X.ZIP")" -- wait-enabled 104
expect_true "a dropped X.ZIP is imported" test -f "$kit/mis_mods/uno/mod.json"
drive "a dropped game executable sets the game" drop "$(winpath "$top/k/Otro Vastrelle/Vastrelle.exe")" -- \
  wait-text 118 "Otro Vastrelle"
# A game folder that can't be remembered is said in the report pane.
mkdir "$kit/kit/juego.txt.tmp"
drive "a dropped game that can't be remembered" drop "$(winpath "$game/Vastrelle.exe")" -- \
  wait-text 113 "Couldn't save the game folder in kit\\juego.txt"
rmdir "$kit/kit/juego.txt.tmp"
ls "$kit/mis_mods" > "$top/mods_before"
drive "a dropped text file shows the refusal" drop "$(winpath "$top/nota.txt")" -- wait-text 113 "'nota.txt' isn't a mod"
expect_true "a dropped text file adds no mod" cmp -s <(ls "$kit/mis_mods") "$top/mods_before"

# -- share and rename from the window -----------------------------------------
# The share file's usual name holds another mod's .zip: the window's share,
# as the console's, leaves it and goes under the next name.
rm -rf "$kit/para_compartir"; mkdir "$kit/para_compartir"
python3 -c 'import sys,zipfile; zipfile.ZipFile(sys.argv[1], "w").writestr("Otro/mod.json", "{}")' "$top/otro.zip"
cp "$top/otro.zip" "$kit/para_compartir/uno_v1.0.zip"
drive "share" click 127 -- wait-text 113 "There's already a uno_v1.0.zip in para_compartir that wasn't made from this mod: it's left as it is, and this one is uno_2_v1.0.zip."
expect_true "share from the window leaves the other mod's .zip" cmp -s "$top/otro.zip" "$kit/para_compartir/uno_v1.0.zip"
zip_members() { python3 -c 'import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); [print(i.filename, i.CRC, i.file_size) for i in z.infolist()]' "$1"; }
window_zip="$(zip_members "$kit/para_compartir/uno_2_v1.0.zip" 2>/dev/null)"
rm -rf "$kit/para_compartir"
(cd "$kit" && wine ./Talleron.exe --en compartir >/dev/null 2>&1)
expect_true "share from the window makes the console's .zip" test -n "$window_zip" -a "$window_zip" = "$(zip_members "$kit"/para_compartir/*.zip)"
# "Create a new mod": "Cancel" leaves nothing; "Create" makes the mod from the template.
ls "$kit/mis_mods" > "$top/mods_before"
drive "create cancelled" open 101 -- cancel -- wait-handled
expect_true "a cancelled create adds no mod" cmp -s <(ls "$kit/mis_mods") "$top/mods_before"
drive "create" open 101 -- create "Mi Segundo" -- wait-handled
expect_true "create makes the mod" test -f "$kit/mis_mods/mi_segundo/mod.json"
drive "rename" open 123 -- rename "Bestias del Sur" tick -- wait-handled
stop_window
# The new mod stays selected after its creation: the rename is of it.
expect_true "rename moves the folder" test -d "$kit/mis_mods/bestias_del_sur" -a ! -e "$kit/mis_mods/mi_segundo"
expect_true "rename writes the name" grep -q '"Bestias del Sur"' "$kit/mis_mods/bestias_del_sur/mod.json"

# -- a game folder that can't be remembered is said at start ------------------
rm -f "$kit/kit/juego.txt"; mkdir "$kit/kit/juego.txt.tmp"
start_window -- --en
drive "a game that can't be remembered at start" wait-text 113 "Couldn't save the game folder in kit\\juego.txt"
stop_window
rmdir "$kit/kit/juego.txt.tmp"
expect_true "no kit\\juego.txt left" test ! -e "$kit/kit/juego.txt"

# -- the summary through the rename dialog ----------------------------------
# summary_case LABEL SUMMARY EXPECTED [rename step words...]: Uno's summary set
# to the Python expression SUMMARY, the rename dialog saved with the new name
# "Uno Dos" and the words given, then the summary read back must equal
# EXPECTED. A summary left alone is kept byte for byte, whatever the edit can
# show of it; one shown whole is edited whole; one replaced is replaced, with
# nothing that the edit didn't show added after it.
summary_case() {
  local label="$1" summary="$2" expected="$3"; shift 3
  fresh_kit_with_uno
  local mod_json="$kit/mis_mods/uno/mod.json"
  python3 - "$mod_json" "$summary" <<'PY'
import json, sys
mod = json.load(open(sys.argv[1], encoding="utf-8"))
mod["resumen"] = eval(sys.argv[2])
json.dump(mod, open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False)
PY
  start_window -- --en
  drive "rename: $label" open 123 -- rename "Uno Dos" "$@" -- wait-handled
  stop_window
  expect_true "rename writes the name: $label" grep -q '"Uno Dos"' "$mod_json"
  expect_true "rename saves the summary: $label" python3 -c '
import json, sys
sys.exit(json.load(open(sys.argv[1], encoding="utf-8"))["resumen"] != eval(sys.argv[2]))' "$mod_json" "$expected"
}
long_lines='("Una frase larga del resumen.\n" * 60)[:1500]'
summary_case "200,000 characters untouched" '"Línea uno\r\n" + "w" * 200000 + "\nfin"' '"Línea uno\r\n" + "w" * 200000 + "\nfin"'
summary_case "200,000 characters replaced" '"w" * 200000' '"Corto."' summary "Corto."
summary_case "U+0000 untouched" '"Hola\0 mundo" + "\u2026" * 322' '"Hola\0 mundo" + "\u2026" * 322'
summary_case "U+0000 changed" '"Hola\0 mundo"' '"Hola mundo!"' append "!"
summary_case "1,500 characters replaced" "$long_lines" '"Otro resumen."' summary "Otro resumen."
summary_case "1,500 characters added to" "$long_lines" "$long_lines"' + " And more."' append " And more."

e2e_finish
