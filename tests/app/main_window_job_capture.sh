#!/usr/bin/env bash
# The main window's background check and install through capture mode: the
# real Talleron.exe under Wine on a virtual screen, in a fixture kit. The
# capture of "revisar" and "instalar" follows the job's result (also with a
# slow engine); the install leaves the mod's files and its manifest in the
# game, and removing it gives the game back byte for byte; without a game
# neither action starts a job. The create and rename dialogs save their own
# images, and the rename dialog's four folder cases each look different.
#   main_window_job_capture.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-jobcapture 1500 "$@"

# capture NAME ACTION LANGUAGE [VAR=value ...] : one capture run of mod uno; sets cap.
capture() {
  local name="$1" action="$2" language="$3"; shift 3
  cap="$top/$name.bmp"
  rm -f "$cap"
  (cd "$kit" && env TALLERON_CAPTURA="$(winpath "$cap")" TALLERON_ACCION="$action" TALLERON_MOD=uno "$@" \
     timeout 600 wine ./Talleron.exe "--$language" >/dev/null 2>&1)
  e2e_code=$?
  expect_code "$name exit code" 0
}

check() {  # check NAME ARGS... : check_capture.py on the last capture
  local name="$1"; shift
  if [ ! -f "$cap" ]; then echo "FAIL $name: no capture written"; e2e_failures=$((e2e_failures + 1)); return; fi
  local out
  out="$(python3 "$here/check_capture.py" "$cap" "$@")"
  if grep -q '^FAIL' <<<"$out"; then
    grep '^FAIL' <<<"$out" | sed "s/^FAIL /FAIL $name: /"; e2e_failures=$((e2e_failures + 1))
  fi
}

for language in es en; do
  fresh_kit_with_uno
  before="$(tree_digest "$game")"
  # A check shows its result (the clean mod's line is green) and leaves the game alone.
  capture "revisar_$language" revisar "$language"
  check "revisar_$language" --dpi 96 --report-colours green
  expect_true "revisar leaves the game as it was ($language)" test "$(tree_digest "$game")" = "$before"

  # An install: the mod's files and its manifest are in the game.
  capture "instalar_$language" instalar "$language" TALLERON_DPI=144
  check "instalar_$language" --dpi 144 --status green --report-colours green
  expect_true "instalar writes the manifest ($language)" test -f "$game/mods_instalados/uno.txt"
  for file in $(cd "$kit/mis_mods/uno/mods" && find . -type f); do
    expect_true "instalar copies $file ($language)" cmp -s "$kit/mis_mods/uno/mods/$file" "$game/mods/$file"
  done
  (cd "$kit" && wine ./Talleron.exe "--$language" quitar uno >/dev/null 2>&1)
  expect_true "removal gives the game back ($language)" test "$(tree_digest "$game")" = "$before"
done

# A slow engine: the capture still waits for the check's result.
fresh_kit_with_uno
engine_control '{"delayMs": 1500}'
capture revisar_slow revisar es
check revisar_slow --dpi 96 --report-colours green

# No game: neither action starts a job; the window is captured as shown.
fresh_kit_with_uno --sin-juego
for action in revisar instalar; do
  capture "${action}_no_game" "$action" en
  check "${action}_no_game" --dpi 96 --report-lacks green
done

# The dialogs' own images, at the dialog's size; the main window is not captured.
bmp_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(26); print("%dx%d" % struct.unpack("<ii", d[18:26]))' "$1"; }
fresh_kit_with_uno
for language in es en; do
  for dpi in 96 144; do
    capture "dialogo_${language}_$dpi" dialogo "$language" TALLERON_DPI="$dpi"
    expect_true "dialogo image ($language, $dpi)" test -f "$cap"
    [ -f "$cap" ] && expect_true "dialogo size ($language, $dpi)" test "$(bmp_size "$cap")" = "$((470 * dpi / 96))x$((292 * dpi / 96))"
  done
done

# rename NAME MOD : the rename dialog's image of that mod; sets its digest.
declare -A looks
rename_case() {
  capture "renombrar_$1" renombrar es TALLERON_MOD="$2"
  expect_true "renombrar image ($1)" test -f "$cap"
  [ -f "$cap" ] && expect_true "renombrar size ($1)" test "$(bmp_size "$cap")" = "500x430"
  looks[$1]="$( [ -f "$cap" ] && md5sum < "$cap")"
}
rename_case free uno
(cd "$kit" && wine ./Talleron.exe --es instalar >/dev/null 2>&1)
rename_case installed uno
(cd "$kit" && wine ./Talleron.exe --es quitar uno >/dev/null 2>&1)
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Bestias del Sur" >/dev/null 2>&1)
rename_case target_exists uno
rename_case same_slug bestias_del_sur
if [ "$(printf '%s\n' "${looks[@]}" | sort -u | wc -l)" != 4 ]; then
  echo "FAIL the rename dialog looks the same in two of its four folder cases"; e2e_failures=$((e2e_failures + 1))
fi
# A rename capture with no mod to select closes without an image.
mv "$kit/mis_mods" "$top/mis_mods_aparte"; mkdir "$kit/mis_mods"
cap="$top/renombrar_none.bmp"; rm -f "$cap"
(cd "$kit" && env TALLERON_CAPTURA="$(winpath "$cap")" TALLERON_ACCION=renombrar timeout 600 wine ./Talleron.exe --es \
   >/dev/null 2>&1)
expect_true "renombrar without a mod writes no image" test ! -e "$cap"
rm -rf "$kit/mis_mods"; mv "$top/mis_mods_aparte" "$kit/mis_mods"

e2e_finish
