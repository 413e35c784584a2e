#!/usr/bin/env bash
# The settings side of the editor through capture mode: the real
# Talleron.exe under Wine on a virtual screen, on a mod made by "nuevo".
#   editor-tabla, editor-forma: exactly their report lines, in both
#                               languages; afterwards the mod holds no copy
#                               of world\time.json or world\generation.json
#                               and the game's files are as before;
#   editor:valor, editor:ajuste:world\time.json: pictures at 96 and 144 DPI.
#   editor_settings_capture_test.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-editor-settings 1500 "$@"

fresh_kit
mod="$kit/mis_mods/mi_mod"
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Mi Mod" >/dev/null 2>&1)
game_before="$(tree_digest "$game")"

# run NAME LANGUAGE DPI ACTION : one capture-mode run; sets out (the capture path).
run() {
  out="$top/$1.bmp"
  rm -f "$out" "$out.txt"
  (cd "$kit" && TALLERON_CAPTURA="$(winpath "$out")" TALLERON_DPI="$3" TALLERON_MOD=mi_mod \
     TALLERON_ACCION="$4" timeout 600 wine ./Talleron.exe "--$2" >/dev/null 2>&1)
  e2e_code=$?
  expect_code "$1 exit code" 0
}

for language in es en; do
  run "tabla_$language" "$language" 96 editor-tabla
  expected=$'duplicar 3->4 copia\ningles-duplicado The Wilds\nborrar 3 sin-copia sin-copia-en\nsino copia cambiado=si\nsino-otra-vez sin-copia\nminutos copia cambiado=si\ncomo-en-el-juego sin-copia\n'
  report="$(cat "$out.txt" 2>/dev/null | tr -d '\r')"
  first_lines="$(head -n 7 <<<"$report")"
  expect_true "editor-tabla $language: the steps" test "$first_lines" = "$(printf '%s' "$expected" | head -n 7)"
  expect_true "editor-tabla $language: the file count" grep -qE '^archivos [0-9]+$' <<<"$report"
  run "forma_$language" "$language" 96 editor-forma
  report="$(cat "$out.txt" 2>/dev/null | tr -d '\r')"
  expect_true "editor-forma $language report" test "$report" = $'forma island copia\ncomo-en-el-juego sin-copia'
  expect_true "no copy of world\\time.json left ($language)" test ! -e "$mod/mods/world/time.json"
  expect_true "no copy of world\\generation.json left ($language)" test ! -e "$mod/mods/world/generation.json"
done
expect_true "the game's files as before" test "$game_before" = "$(tree_digest "$game")"

for dpi in 96 144; do
  for language in es en; do
    run "valor_${language}_$dpi" "$language" "$dpi" "editor:valor"
    expect_true "editor:valor $language $dpi picture" test -s "$out"
    run "ajuste_${language}_$dpi" "$language" "$dpi" 'editor:ajuste:world\time.json'
    expect_true "editor:ajuste $language $dpi picture" test -s "$out"
  done
done
python3 - "$top/ajuste_es_96.bmp" "$top/ajuste_en_144.bmp" <<'PY' || { echo "FAIL settings table picture sizes"; e2e_failures=$((e2e_failures + 1)); }
import struct, sys
sizes = []
for path in sys.argv[1:]:
    header = open(path, 'rb').read(26)
    sizes.append(struct.unpack('<ii', header[18:26]))
# The 144-DPI editor is half again as large as the 96-DPI one.
(w96, h96), (w144, h144) = sizes
sys.exit(0 if abs(w144 - w96 * 1.5) <= 3 and abs(abs(h144) - abs(h96) * 1.5) <= 3 else 1)
PY
expect_true "the game's files still as before" test "$game_before" = "$(tree_digest "$game")"
e2e_finish
