#!/usr/bin/env bash
# Pictures of the main window for the README: a kit with two sample mods (one
# of them installed) beside a game in C:\Juegos of the Wine prefix, so that
# the footer names a short and neutral game folder, captured through capture
# mode on a virtual screen and turned into PNG files in docs/screenshots (or
# the folder given):
#   main_window_es.png      Spanish, 96 DPI, the installed mod selected
#   main_window_en.png      English, 96 DPI, the mod with mistakes selected
#   main_window_es_144.png, main_window_en_144.png   the same at 144 DPI
#   checked_mod_en.png      English, capture action "revisar" on the first mod
#   editor_creature_es.png  the editor on a creature's form, Spanish, 96 DPI
#   editor_item_en.png      the editor on an item's form, English, 96 DPI
#   scripts/screenshots.sh [output folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
export TALLERON_BUILD="${TALLERON_BUILD:-$root/build/windows}"
# C:\Juegos inside the build's Wine prefix (scripts/wine-env.sh).
demo="$TALLERON_BUILD/wineprefix/drive_c/Juegos"
kit="$demo/Talleron"
winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }

if [ "${1:-}" = "--on-screen" ]; then
  # Second stage, on the virtual screen, with a Wine server started for it.
  out="$2"
  source scripts/wine-env.sh
  shoot() {  # NAME LANGUAGE DPI MOD [ACTION]
    local bmp="$demo/$1.bmp"
    rm -f "$bmp"
    (cd "$kit" && TALLERON_CAPTURA="$(winpath "$bmp")" TALLERON_DPI="$3" TALLERON_MOD="$4" \
       TALLERON_ACCION="${5:-}" timeout 120 wine ./Talleron.exe "--$2" >/dev/null 2>&1) || true
    if [ ! -f "$bmp" ]; then echo "screenshots.sh: no capture for $1" >&2; exit 1; fi
    python3 scripts/bmp_to_png.py "$bmp" "$out/$1.png"
    echo "$out/$1.png"
  }
  shoot main_window_es es 96 espadas_de_hielo
  shoot main_window_en en 96 mi_primer_mod
  shoot main_window_es_144 es 144 mi_primer_mod
  shoot main_window_en_144 en 144 espadas_de_hielo
  shoot checked_mod_en en 96 espadas_de_hielo revisar
  shoot editor_creature_es es 96 mi_primer_mod editor:criatura
  shoot editor_item_en en 96 espadas_de_hielo editor:objeto
  exit 0
fi

out="${1:-$root/docs/screenshots}"
mkdir -p "$out"; out="$(cd "$out" && pwd)"
bash scripts/setup.sh
if [ ! -f "$TALLERON_BUILD/CMakeCache.txt" ]; then bash scripts/build.sh >/dev/null; fi
cmake --build "$TALLERON_BUILD" -j3 --target Talleron talleron_motor fixture_game >/dev/null
(
  source scripts/wine-env.sh
  bash fixtures/make_fixture_kit.sh "$TALLERON_BUILD" "$demo"
  cp -r fixtures/sample_mods/. "$kit/mis_mods/"
  (cd "$kit" && wine ./Talleron.exe --es instalar 'mis_mods\espadas_de_hielo' >/dev/null 2>&1) || true
)
# The Wine server ended with the stage above: the windows' one starts on the virtual screen.
timeout 900 xvfb-run -a -s "-screen 0 2560x1600x24" bash "$0" --on-screen "$out"
