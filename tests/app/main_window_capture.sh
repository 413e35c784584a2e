#!/usr/bin/env bash
# The main window through capture mode: the real Talleron.exe under Wine on
# a virtual screen, each capture read back by check_capture.py. A kit beside a
# game with four mods (installed, changed since, never installed, and one
# installed whose folder is gone); TALLERON_MOD selects each in turn, in
# Spanish and English, at 96 and 144 DPI. Also the refusals of a kit run from
# inside its .zip, and the capture settings that are read whole or ignored.
#   main_window_capture.sh BUILD_FOLDER
# A mod made from the kit's template shows its summary and status whole.
# Runs itself on a virtual screen when there is none; the Wine prefix is its
# own, so other tests' Wine processes never share its display.
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-capture 1500 "$@"

base="$top/a/b/c"
four_mod_kit "$base" "$build/bin/Talleron.exe"

# capture NAME [VAR=value ...] -- WORDS... : one run in capture mode; sets cap (the BMP's path).
capture() {
  local name="$1"; shift
  local vars=()
  while [ "$1" != "--" ]; do vars+=("$1"); shift; done
  shift
  cap="$top/$name.bmp"
  rm -f "$cap"
  (cd "$kit" && env TALLERON_CAPTURA="$(winpath "$cap")" "${vars[@]}" wine ./Talleron.exe "$@" >/dev/null 2>&1)
  e2e_code=$?
  expect_code "$name exit code" 0
}

# check NAME ARGS... : check_capture.py on the last capture; sets digest.
digest=""
check() {
  local name="$1"; shift
  if [ ! -f "$cap" ]; then echo "FAIL $name: no capture written"; e2e_failures=$((e2e_failures + 1)); digest=""; return; fi
  local out
  out="$(python3 "$here/check_capture.py" "$cap" "$@")"
  if grep -q '^FAIL' <<<"$out"; then
    grep '^FAIL' <<<"$out" | sed "s/^FAIL /FAIL $name: /"; e2e_failures=$((e2e_failures + 1))
  fi
  digest="$(tail -1 <<<"$out")"
}
part() { tr ' ' '\n' <<<"$1" | grep "^$2=" ; }

# Each status at 96 DPI, in Spanish: the status line's colour, and the
# status colours of the other rows (Wine draws the selected row in the
# list's own text colour).
declare -A details
for case in aaa_listo:green:orange,grey bbb_cambiado:orange:green,grey ccc_nuevo:grey:green,orange \
            zzz_huerfano:green:green,orange,grey; do
  IFS=: read -r id colour others <<<"$case"
  capture "es_$id" TALLERON_MOD="$id" -- --es
  check "es_$id" --dpi 96 --status "$colour" --list-colours "$others"
  details[$id]="$(part "$digest" detail)"
  [ "$id" = aaa_listo ] && header_es="$(part "$digest" header)" && footer_es="$(part "$digest" footer)"
done
# The detail lines tell each selection apart.
if [ "$(printf '%s\n' "${details[@]}" | sort -u | wc -l)" != 4 ]; then
  echo "FAIL the detail lines are not different for each of the four selections"; e2e_failures=$((e2e_failures + 1))
fi

# No TALLERON_MOD: the first mod is selected.
capture es_first -- --es
check es_first --dpi 96 --status green
expect_true "no TALLERON_MOD selects the first mod" test "$(part "$digest" detail)" = "${details[aaa_listo]}"

# English: same layout and colours, other words.
capture en_changed TALLERON_MOD=bbb_cambiado -- --en
check en_changed --dpi 96 --status orange --list-colours green,grey
expect_true "English header differs from Spanish" test "$(part "$digest" header)" != "$header_es"
expect_true "English footer differs from Spanish" test "$(part "$digest" footer)" != "$footer_es"

# 144 DPI, both languages.
capture es_144 TALLERON_MOD=zzz_huerfano TALLERON_DPI=144 -- --es
check es_144 --dpi 144 --status green --list-colours green,orange,grey
capture en_144 TALLERON_MOD=ccc_nuevo TALLERON_DPI=144 -- --en
check en_144 --dpi 144 --status grey --list-colours green,orange

# A mod whose install record can't be read now (saved again in another
# encoding than UTF-8): its install is unknown, in orange, in its row and its
# status line.
cp "$game/mods_instalados/aaa_listo.txt" "$top/aaa_listo.txt"
printf 'nombre\tAaa list\xf3\r\n' >>"$game/mods_instalados/aaa_listo.txt"
capture es_unknown TALLERON_MOD=aaa_listo -- --es
check es_unknown --dpi 96 --status orange --list-colours orange,grey
capture en_unknown_144 TALLERON_MOD=aaa_listo TALLERON_DPI=144 -- --en
check en_unknown_144 --dpi 144 --status orange --list-colours orange,grey
capture en_unknown_other TALLERON_MOD=ccc_nuevo -- --en
check en_unknown_other --dpi 96 --status grey --list-colours orange
cp "$top/aaa_listo.txt" "$game/mods_instalados/aaa_listo.txt"

# No mods yet: the first-run guide in the report pane, its heading and steps
# in dark text and its closing note in grey, never in the pane's default black.
mv "$kit/mis_mods" "$top/mis_mods_aparte"; mkdir "$kit/mis_mods"
capture en_guide -- --en
check en_guide --dpi 96 --report-colours dark,grey --report-lacks black
rm -rf "$kit/mis_mods"; mv "$top/mis_mods_aparte" "$kit/mis_mods"

# A DPI that is no positive number is ignored: the screen's 96 stays.
for value in 0 -144 abc; do
  capture "dpi_$value" TALLERON_DPI="$value" -- --en
  check "dpi_$value" --dpi 96
done

# A capture path longer than 259 characters is used whole.
long="$top/$(printf 'c%.0s' $(seq 1 150))/$(printf 'd%.0s' $(seq 1 150))"
mkdir -p "$long"
(cd "$kit" && TALLERON_CAPTURA="$(winpath "$long/larga.bmp")" wine ./Talleron.exe --en >/dev/null 2>&1)
cap="$long/larga.bmp"
check long_path --dpi 96

# The unzipped-kit guard in capture mode: no box that would wait for nobody,
# the refusal beside the capture path, no image, exit code 0.
refusal_en=$'Unzip the kit first\n\nIt looks like you opened Talleron.exe without unzipping the kit'
refusal_es=$'Descomprime el kit primero\n\nParece que has abierto Talleron.exe sin descomprimir el kit'
zipped="$top/Temp1_kit.zip/Kit"
mkdir -p "$zipped/kit/plantilla"
cp "$kit/Talleron.exe" "$zipped/"
for where in "$zipped:en" "$base/SinPlantilla:es"; do
  folder="${where%:*}"; language="${where##*:}"
  mkdir -p "$folder"; cp "$kit/Talleron.exe" "$folder/"
  cap="$top/guard.bmp"; rm -f "$cap" "$cap.txt"
  (cd "$folder" && TALLERON_CAPTURA="$(winpath "$cap")" timeout 300 wine ./Talleron.exe "--$language" >/dev/null 2>&1)
  e2e_code=$?
  expect_code "guard in $folder" 0
  expect_true "guard in $folder writes no image" test ! -e "$cap"
  expected="$refusal_en"; [ "$language" = es ] && expected="$refusal_es"
  expect_true "guard in $folder writes its refusal" grep -qF "${expected##*$'\n'}" "$cap.txt"
  expect_true "guard in $folder names its caption first" test "$(head -1 "$cap.txt")" = "${expected%%$'\n'*}"
done

# A mod made from the kit's template, installed, then changed: its summary
# ("Contains: …") and its status are read whole, in both languages at 96
# and 144 DPI, however long they are.
fresh_kit
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Hachas de ceniza" >/dev/null 2>&1 &&
  wine ./Talleron.exe --es instalar 'mis_mods\hachas_de_ceniza' >/dev/null 2>&1)
items="$(ls "$kit"/mis_mods/hachas_de_ceniza/mods/items/*.json 2>/dev/null | head -1)"
expect_true "the template mod is installed" test -n "$items" -a -f "$game/mods_instalados/hachas_de_ceniza.txt"
printf '\r\n' >> "$items"
for language in es en; do
  for dpi in 96 144; do
    capture "template_${language}_$dpi" TALLERON_MOD=hachas_de_ceniza TALLERON_DPI="$dpi" -- "--$language"
    check "template_${language}_$dpi" --dpi "$dpi" --status orange --details-whole
  done
done

# Captures that can't be taken leave no file (a window too big for a bitmap).
if ! (cd "$top" && timeout 600 wine "$build/bin/window_capture_tests.exe" --gtest_brief=1 >"$top/unit.txt" 2>&1); then
  echo "FAIL window_capture_tests"; sed 's/^/    /' "$top/unit.txt" | head -20; e2e_failures=$((e2e_failures + 1))
fi

e2e_finish
