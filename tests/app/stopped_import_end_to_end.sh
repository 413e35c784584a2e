#!/usr/bin/env bash
# importar and compartir stopped half-way, as a player closing the console or
# a power cut would stop them: the real Talleron.exe under Wine is killed at
# several points of importing a 6,000-file .zip and a folder, and of sharing
# a large mod. A mod appears in mis_mods whole or not at all, the next run
# imports it and clears what the stopped runs left (their folders in
# mis_mods and in the user's temporary folder, a half-written share), and
# nothing else is ever deleted.
#   stopped_import_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT
fresh_kit
wine_temp="$(ls -d "$WINEPREFIX"/drive_c/users/*/Temp 2>/dev/null | head -1)"

python3 - "$top" <<'PY'
import os, sys, zipfile
with zipfile.ZipFile(os.path.join(sys.argv[1], "grande.zip"), "w", zipfile.ZIP_STORED) as z:
    z.writestr("mod.json", '{"nombre": "Grande"}')
    for i in range(6000):
        z.writestr("mods/sounds/s%04d.ogg" % i, os.urandom(8000))
PY
mkdir -p "$top/suelto"
(cd "$top/suelto" && python3 -c 'import sys,zipfile; zipfile.ZipFile(sys.argv[1]).extractall(".")' "$top/grande.zip")
zip_digest="$(tree_digest "$top/suelto")"

# What the kit left of "grande": files in mis_mods (a work folder's among
# them), work folders in mis_mods, extraction folders in the temporary folder.
mods_files() { find "$kit/mis_mods" -type f | wc -l; }
mods_work() { find "$kit/mis_mods" -mindepth 1 -maxdepth 1 -name '.talleron_importando_*' | wc -l; }
temp_files() { find "$wine_temp" -path '*/Talleron_zip_*/grande/*' -type f 2>/dev/null | wc -l; }
temp_work() { find "$wine_temp" -mindepth 2 -maxdepth 2 -path '*/Talleron_zip_*/grande' 2>/dev/null | wc -l; }

# stop_at LABEL COUNTER LIMIT WORDS... : starts Talleron.exe with the words and
# kills it, by its process id, once the counter reaches the limit. Sets stopped
# (1 when it was killed before it ended).
stop_at() {
  local label="$1" counter="$2" limit="$3"; shift 3
  (cd "$kit" && exec wine ./Talleron.exe "$@" >/dev/null 2>&1) &
  local pid=$! waited=0
  stopped=0
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 3000 ]; do
    if [ "$("$counter")" -ge "$limit" ]; then
      kill -9 $(pgrep -P "$pid") "$pid" 2>/dev/null
      stopped=1
      break
    fi
    sleep 0.05; waited=$((waited + 1))
  done
  wait "$pid" 2>/dev/null
  echo "$label: stopped=$stopped, $(mods_files) files in mis_mods, $(temp_files) in the temporary folder"
  [ "$stopped" = 1 ] || echo "NOTE $label: the run ended before the point to stop it"
}

# -- importar of a .zip, stopped while extracting, copying, nearly done -------
for point in "temp_files 100" "mods_files 3000" "mods_files 5500"; do
  set -- $point
  stop_at "importar stopped at $2 ($1)" "$1" "$2" --en importar "$(winpath "$top/grande.zip")"
  expect_true "stopped at $2 ($1): no half mod in mis_mods" test ! -e "$kit/mis_mods/grande"
  expect_true "stopped at $2 ($1): at most this run's work folder in mis_mods" test "$(mods_work)" -le 1
  expect_true "stopped at $2 ($1): at most this run's extraction folder" test "$(temp_work)" -le 1
  run_talleron "$kit" --en revisar
  expect_output "stopped at $2 ($1): revisar finds no mod" 2 "Vastrelle · Mod kit 1.5 (Alpha 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 and 0.8)
Game: $(winpath "$top/k/Vastrelle")
There are no mods.
"
done

# The next run imports the whole mod and clears what the stopped ones left.
run_talleron "$kit" --en importar "$(winpath "$top/grande.zip")"
expect_code "importar after the stopped runs" 0
expect_contains "importar after the stopped runs" "  Added 'Grande' to your mods."
expect_true "the mod is whole" test "$(tree_digest "$kit/mis_mods/grande")" = "$zip_digest"
expect_true "no work folder left in mis_mods" test "$(mods_work)" = 0
expect_true "no extraction folder left in the temporary folder" test "$(temp_work)" = 0
expect_true "mis_mods holds the mod alone" test "$(ls -A "$kit/mis_mods")" = "grande"

# -- importar of a folder, stopped while copying ------------------------------
mv "$kit/mis_mods/grande" "$top/importado"
stop_at "importar of a folder stopped at 3000" mods_files 3000 --es importar "$(winpath "$top/suelto")"
expect_true "folder stopped: no half mod in mis_mods" test ! -e "$kit/mis_mods/suelto"
# What the stopped run copied, imported from where it lies: the clearing of
# stopped work leaves the folder being imported from alone, and every file
# listed comes along.
half="$(find "$kit/mis_mods" -mindepth 2 -maxdepth 2 -path '*/.talleron_importando_*/mod' | head -1)"
if [ "$stopped" = 1 ] && [ -n "$half" ]; then
  half_digest="$(tree_digest "$half")"
  run_talleron "$kit" --en importar "$(winpath "$half")"
  expect_code "importar from a stopped run's work folder" 0
  expect_true "the work folder imported from stays" test "$(tree_digest "$half")" = "$half_digest"
  expect_true "everything it held was copied" test "$(tree_digest "$kit/mis_mods/mod")" = "$half_digest"
  rm -rf "$kit/mis_mods/mod"
fi
run_talleron "$kit" --es importar "$(winpath "$top/suelto")"
expect_code "folder imported after the stopped run" 0
expect_true "folder: the mod is whole" test "$(tree_digest "$kit/mis_mods/suelto")" = "$zip_digest"
expect_true "folder: no work folder left" test "$(mods_work)" = 0

# -- what the kit did not make stays ------------------------------------------
# Names close to the kit's own, in mis_mods and in the temporary folder, and
# the kit's very names on folders it didn't make (no marker inside: a player's
# mod among them); and a folder the kit made whose lock a run at work holds.
# An empty folder of the kit's name, as a run stopped before it marked its
# folder leaves, goes.
others=("$kit/mis_mods/.talleron_importando_abc" "$kit/mis_mods/.talleron_importando_1" "$wine_temp/Talleron_zip_12x"
        "$wine_temp/Talleron_zipper_1" "$wine_temp/Talleron_zip_77_1_2" "$wine_temp/Talleron_zip_78")
mkdir -p "$kit/mis_mods/.talleron_importando_abc/mod/mods" "$kit/mis_mods/talleron_importando_1/mods" \
  "$kit/mis_mods/.talleron_importando_1/mods/items" "$kit/mis_mods/.talleron_importando_9" "${others[@]}"
for folder in "${others[@]}"; do printf 'mio' > "$folder/nota.txt"; done
mkdir -p "$kit/mis_mods/.talleron_importando_4242"
printf 'en uso' > "$kit/mis_mods/.talleron_importando_4242/en_uso.lock"
printf 'kit' > "$kit/mis_mods/.talleron_importando_4242/carpeta_de_trabajo_del_kit.txt"
(cd "$kit" && exec wine "$build/bin/hold_file.exe" "$(winpath "$kit/mis_mods/.talleron_importando_4242/en_uso.lock")" \
  "$(winpath "$top/held")" "$(winpath "$top/let_go")" >/dev/null 2>&1) &
holder=$!
wait_for_file "$top/held"
run_talleron "$kit" --en importar "$(winpath "$top/importado")"
expect_code "importar beside folders of others" 0
for folder in "${others[@]}"; do expect_true "$(basename "$folder") stays" test -f "$folder/nota.txt"; done
expect_true "an empty work folder goes" test ! -e "$kit/mis_mods/.talleron_importando_9"
expect_true "a folder that a run holds stays" test -d "$kit/mis_mods/.talleron_importando_4242"
expect_true "a mod named like the kit's folders stays" test -d "$kit/mis_mods/talleron_importando_1/mods"
touch "$top/let_go"; wait "$holder" 2>/dev/null
rm -rf "${others[@]}" "$kit/mis_mods/talleron_importando_1" "$kit/mis_mods/.talleron_importando_4242"

# -- compartir: a share stopped while writing leaves a .zip.tmp that the next clears
share="$kit/para_compartir"
tmp_files() { find "$share" -maxdepth 1 -name '*.zip.tmp' -type f 2>/dev/null | wc -l; }
stop_at "compartir stopped while writing" tmp_files 1 --en compartir "$(winpath "$kit/mis_mods/grande")"
[ "$stopped" = 1 ] && expect_true "the stopped share left its .zip.tmp" test "$(tmp_files)" = 1
# Also one that an older stopped share left, and files that are no leftovers.
mkdir -p "$share/carpeta.zip.tmp"
printf 'medio' > "$share/otro_v2.zip.tmp"
printf 'nota' > "$share/notas.txt"; printf 'zip' > "$share/viejo.zip"; printf 'tmp' > "$share/viejo.tmp"
run_talleron "$kit" --en compartir "$(winpath "$kit/mis_mods/suelto")"
expect_code "compartir after a stopped one" 0
expect_true "no .zip.tmp left" test "$(tmp_files)" = 0
for kept in notas.txt viejo.zip viejo.tmp carpeta.zip.tmp grande.zip; do expect_true "$kept stays" test -e "$share/$kept"; done

# -- nuevo stopped while it writes the template's files ----------------------
# A template of a few thousand files gives time to stop it. The mod appears
# whole or not at all, and the next nuevo of that name makes it.
python3 - "$kit/kit/plantilla" <<'PY'
import os, sys
os.makedirs(os.path.join(sys.argv[1], "mods", "sounds"), exist_ok=True)
for i in range(4000):
    open(os.path.join(sys.argv[1], "mods", "sounds", "n%04d.ogg" % i), "wb").write(os.urandom(2000))
PY
template_files="$(find "$kit/kit/plantilla" -type f | wc -l)"
rm -rf "$kit/mis_mods"/*
stop_at "nuevo stopped at 1500" mods_files 1500 --en nuevo --nombre "Hachas de hielo"
expect_true "nuevo stopped: no half mod in mis_mods" test ! -e "$kit/mis_mods/hachas_de_hielo"
run_talleron "$kit" --en nuevo --nombre "Hachas de hielo"
expect_contains "nuevo after the stopped one" "  Created your mod 'Hachas de hielo' in mis_mods\\hachas_de_hielo."
expect_true "the new mod is whole" test "$(find "$kit/mis_mods/hachas_de_hielo" -type f | wc -l)" = "$template_files"
expect_true "nuevo: no work folder left" test "$(mods_work)" = 0

e2e_finish
