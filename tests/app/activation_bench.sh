#!/usr/bin/env bash
# How long the main window's thread is busy when the program is switched
# back to, with three installed mods of 100 MB each: this build's program and
# a reference program (an older build) side by side, each in a kit of its
# own beside one game, re-activated in turn (activation_bench.exe). Not part
# of the test run.
#   tests/app/activation_bench.sh BUILD_FOLDER REFERENCE_TALLERON_EXE [rounds]
set -u
build="$1"
reference="$2"
rounds="${3:-9}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-activation 1800 "$@"

game="$top/Vastrelle"
mkdir -p "$game/mods/items" "$game/mods_instalados"
printf 'MZ fake Alfa 0.8.1. end' > "$game/Vastrelle.exe"
for side in ours reference; do mkdir -p "$top/$side/kit/plantilla" "$top/$side/mis_mods"; done
cp "$build/bin/Talleron.exe" "$top/ours/Talleron.exe"
cp "$reference" "$top/reference/Talleron.exe"
for id in bosque_uno bosque_dos bosque_tres; do
  mod="$top/ours/mis_mods/$id/mods/models/$id"
  mkdir -p "$mod" "$game/mods/models/$id"
  { printf '# Kit\r\nmod\t%s\r\nnombre\t%s\r\n' "$id" "$id"
    for n in 0 1 2 3 4 5 6 7 8 9; do
      head -c 10485760 /dev/urandom > "$mod/parte_$n.vox"
      cp "$mod/parte_$n.vox" "$game/mods/models/$id/"
      printf 'nuevo\tmodels\\%s\\parte_%s.vox\r\n' "$id" "$n"
    done; } > "$game/mods_instalados/$id.txt"
  cp -r "$top/ours/mis_mods/$id" "$top/reference/mis_mods/"
done
printf '%s\r\n' "$(winpath "$game")" > "$top/ours/kit/juego.txt"
cp "$top/ours/kit/juego.txt" "$top/reference/kit/juego.txt"

for side in ours reference; do
  (cd "$top/$side" && exec wine ./Talleron.exe --en >/dev/null 2>&1) &
done
# Both windows up and past their first fill.
for _ in $(seq 1 600); do
  [ "$(wine "$build/bin/activation_bench.exe" 0 2>/dev/null | grep -c 'Talleron.exe')" = 2 ] && break
  sleep 0.5
done
sleep 5
wine "$build/bin/activation_bench.exe" "$rounds"
