#!/usr/bin/env bash
# Imports into the main window, driven from outside under Wine on a virtual
# screen, and what the report pane shows of them:
#  - a dropped .zip with two mods, one refused (its folder is taken): the
#    refusal stays in the pane, above the other mod's check; a dropped .zip
#    of two new mods: each is checked, in turn;
#  - paths dropped together, one refused: every import's lines, then the
#    check of each new mod in turn; a .zip named like the import's own lock
#    file;
#  - folders as a zip tool unpacks a .zip (the mod one or two folders in,
#    several mods in one folder), dropped and picked with "Add a downloaded
#    mod…": each mod added, then each checked; a .zip picked there;
#  - paths given at start ("Open with" on several files): every one is taken,
#    in order, quoted folders that end in a backslash among them;
#  - capture mode with paths given at start: they are taken before the capture,
#    every mod of a .zip among them checked; a batch of them reads mis_mods
#    once, as one folder does.
#   window_imports_end_to_end.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-imports 1500 "$@"
source "$here/../support/window_driving.sh"

fresh_kit
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Otro" >/dev/null 2>&1)
model="$top/modelo"
cp -r "$kit/mis_mods/otro" "$model"

source "$here/../support/imported_mods.sh"

mod_folder "$top/pack/otro" "Otro"
mod_folder "$top/pack/nuevo2" "Nuevo2"
zip_of "$top/pack.zip" "$top/pack"
mod_folder "$top/sueltos/tres" "Tres"
mod_folder "$top/sueltos/cuatro" "Cuatro"
printf 'nada\r\n' > "$top/sueltos/nota.txt"
mod_folder "$top/dos/escudos" "Escudos"
mod_folder "$top/dos/hachas_de_hielo" "Hachas de hielo"
zip_of "$top/dos.zip" "$top/dos"

# -- a .zip whose first mod is refused -------------------------------------------
start_window -- --en
drive "drop pack.zip" drop "$(winpath "$top/pack.zip")" -- wait-text 113 "Check of 'Nuevo2'" -- text 113
expect_true "the refusal inside pack.zip stays above the check" \
  pane_in_order "You already have a folder 'otro' in mis_mods." "Check of 'Nuevo2'"
expect_true "pack.zip adds Nuevo2" has_mod Nuevo2
drive "drop a .zip of two mods" drop "$(winpath "$top/dos.zip")" -- wait-text 113 "Check of 'Hachas de hielo'" -- text 113
expect_true "every mod of the .zip is checked, in turn" \
  pane_in_order "Added 'Escudos' to your mods." "Added 'Hachas de hielo' to your mods." "Check of 'Escudos'" \
  "Check of 'Hachas de hielo'"

# -- paths dropped together, one refused -----------------------------------------
drive "drop a text file and two mods" \
  drop "$(winpath "$top/sueltos/nota.txt")" "$(winpath "$top/sueltos/tres")" "$(winpath "$top/sueltos/cuatro")" -- \
  wait-text 113 "Check of 'Cuatro'" -- text 113
expect_true "each dropped path reports, one after the other" \
  pane_in_order "'nota.txt' isn't a mod" "'Tres'" "'Cuatro'" "Check of 'Tres'" "Check of 'Cuatro'"
expect_true "both dropped mods are added" has_mod Tres
expect_true "both dropped mods are added (2)" has_mod Cuatro
# A .zip named like the import's own lock file holds its mod at its root.
mod_folder "$top/cerrojo" "Cerrojo"
(cd "$top/cerrojo" && python3 -c 'import os,sys,zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for folder, _, files in os.walk("."):
        for name in files: z.write(os.path.join(folder, name))' "$top/en_uso.lock.zip")
drive "drop en_uso.lock.zip" drop "$(winpath "$top/en_uso.lock.zip")" -- wait-text 113 "Check of 'Cerrojo'" -- text 113
expect_true "en_uso.lock.zip is imported, not blamed on the disk" pane_in_order "Added 'Cerrojo' to your mods." "Check of 'Cerrojo'"
expect_true "its mod is in mis_mods under the .zip's name" test -f "$kit/mis_mods/en_uso.lock/mod.json"

# -- folders as a zip tool unpacks a .zip, dropped and picked ----------------------
# "Extract All" of hielo.zip makes hielo\hielo; a folder may hold several mods,
# or a folder of them.
mod_folder "$top/extraidos/hielo/hielo" "Hielo"
mod_folder "$top/extraidos/pareja/adargas" "Adargas"
mod_folder "$top/extraidos/pareja/lanzas" "Lanzas"
mod_folder "$top/extraidos/lote/lote/Arcos" "Arcos"
mod_folder "$top/extraidos/lote/lote/Flechas" "Flechas"
drive "drop a folder as Extract All makes it" drop "$(winpath "$top/extraidos/hielo")" -- \
  wait-text 113 "Check of 'Hielo'" -- text 113
expect_true "the mod one folder in is added and checked" pane_in_order "Added 'Hielo' to your mods." "Check of 'Hielo'"
expect_true "Hielo is in mis_mods under its own folder's name" test -f "$kit/mis_mods/hielo/mod.json"
drive "drop a folder of two mods" drop "$(winpath "$top/extraidos/pareja")" -- \
  wait-text 113 "Check of 'Lanzas'" -- text 113
expect_true "both mods of the folder are added, then each checked" \
  pane_in_order "Added 'Adargas' to your mods." "Added 'Lanzas' to your mods." "Check of 'Adargas'" "Check of 'Lanzas'"
drive "drop a folder with two mods two folders in" drop "$(winpath "$top/extraidos/lote")" -- \
  wait-text 113 "Check of 'Flechas'" -- text 113
expect_true "both mods two folders in are added, then each checked" \
  pane_in_order "Added 'Arcos' to your mods." "Added 'Flechas' to your mods." "Check of 'Arcos'" "Check of 'Flechas'"
# The same through "Add a downloaded mod…" > "A folder (already unzipped)…".
mod_folder "$top/elegidos/nieve/nieve" "Nieve"
mod_folder "$top/elegidos/par/picos" "Picos"
mod_folder "$top/elegidos/par/palas" "Palas"
drive "pick a folder as Extract All makes it" open 102 -- menu-item 2 -- pick "$(winpath "$top/elegidos/nieve")" -- \
  wait-handled -- wait-text 113 "Check of 'Nieve'" -- text 113
expect_true "the picked mod one folder in is added and checked" pane_in_order "Added 'Nieve' to your mods." "Check of 'Nieve'"
drive "pick a folder of two mods" open 102 -- menu-item 2 -- pick "$(winpath "$top/elegidos/par")" -- \
  wait-handled -- wait-text 113 "Check of 'Picos'" -- text 113
expect_true "both picked mods are added, then each checked" \
  pane_in_order "Added 'Palas' to your mods." "Added 'Picos' to your mods." "Check of 'Palas'" "Check of 'Picos'"
# And "A downloaded .zip…": the .zip of a folder of two mods.
mod_folder "$top/elegidos/copos/copos" "Copos"
mod_folder "$top/elegidos/copos/granizo" "Granizo"
(cd "$top/elegidos/copos" && python3 -c 'import shutil,sys; shutil.make_archive(sys.argv[1], "zip", ".")' "$top/copos")
drive "pick a .zip of two mods" open 102 -- menu-item 1 -- pick "$(winpath "$top/copos.zip")" -- \
  wait-handled -- wait-text 113 "Check of 'Copos'" -- text 113
expect_true "the picked .zip's mods are added" pane_in_order "Added 'Copos' to your mods." "Added 'Granizo' to your mods."
for name in Hielo Adargas Lanzas Arcos Flechas Nieve Picos Palas Copos Granizo; do
  expect_true "$name is in mis_mods" has_mod "$name"
done
stop_window

# -- paths given at start ----------------------------------------------------------
fresh_kit
mod_folder "$top/inicio/seis" "Seis"
mod_folder "$top/inicio/siete" "Siete"
zip_of "$top/siete.zip" "$top/inicio/siete"
start_window -- --en "$(winpath "$top/inicio/seis")" "$(winpath "$top/siete.zip")"
drive "start with a folder and a .zip" wait-text 113 "Check of 'Siete'" -- text 113
expect_true "both imports report, then the checks" pane_in_order "'Seis'" "'Siete'" "Check of 'Seis'" "Check of 'Siete'"
stop_window
expect_true "the folder given first is imported" has_mod Seis
expect_true "the .zip given second is imported" has_mod Siete

# A quoted folder that ends in a backslash, as a shortcut may give it.
mod_folder "$top/inicio/con espacio" "Con espacio"
drive "start with a quoted folder ending in a backslash" \
  start "$(winpath "$kit")" "\"$(winpath "$kit/Talleron.exe")\" --en \"$(winpath "$top/inicio/con espacio")\\\"" -- \
  wait-text 113 "Check of 'Con espacio'"
drive "close" close -- wait-gone
expect_true "the folder is imported without the stray quote" has_mod "Con espacio"
# Quoted folders ending in a backslash ("%~dp0" gives one) never swallow the
# paths after them: each of three is taken, blanks and all.
mod_folder "$top/inicio/dos" "Dos"
mod_folder "$top/inicio/mis cinco" "Cinco"
mod_folder "$top/inicio/ocho y medio" "Ocho"
drive "start with quoted folders ending in a backslash, then another" \
  start "$(winpath "$kit")" "\"$(winpath "$kit/Talleron.exe")\" --en \"$(winpath "$top/inicio/dos")\\\" \"$(winpath "$top/inicio/mis cinco")\\\" \"$(winpath "$top/inicio/ocho y medio")\"" -- \
  wait-text 113 "Check of 'Ocho'" -- text 113
expect_true "the three imports report, then the checks" \
  pane_in_order "'Dos'" "'Cinco'" "'Ocho'" "Check of 'Dos'" "Check of 'Cinco'" "Check of 'Ocho'"
drive "close" close -- wait-gone
for name in Dos Cinco Ocho; do expect_true "$name, given after or before a backslash, is imported" has_mod "$name"; done
# The console too: a batch file beside a mod imports its own folder ("%~dp0"
# ends in a backslash), whatever path follows it.
for language in en es; do
  mod_folder "$top/lotes/nueve_$language" "Nueve $language"
  bat="$top/lotes/nueve_$language/importar.bat"
  printf '@"%s" --%s importar "%%~dp0" "%s"\r\n@exit /b %%ERRORLEVEL%%\r\n' \
    "$(winpath "$kit/Talleron.exe")" "$language" "$(winpath "$top/inicio/dos")" > "$bat"
  e2e_out="$top/lote.out"
  (cd "$kit" && wine cmd /c "$(winpath "$bat")" >"$e2e_out" 2>/dev/null)
  e2e_code=$?
  expect_code "importar \"%~dp0\" from a batch file ($language)" 0
  if [ "$language" = en ]; then added="  Added 'Nueve en' to your mods."; else added="  Añadido «Nueve es» a tus mods."; fi
  expect_contains "the batch file's own folder is imported ($language)" "$added"
  expect_true "its mod is in mis_mods ($language)" has_mod "Nueve $language"
done

# -- capture mode with paths given at start -----------------------------------------
fresh_kit
mkdir -p "$top/otros" && cp -r "$game" "$top/otros/Otro Vastrelle"
cap="$top/inicio.bmp"
(cd "$kit" && env TALLERON_CAPTURA="$(winpath "$cap")" timeout 600 wine ./Talleron.exe --en \
  "$(winpath "$top/otros/Otro Vastrelle")" "$(winpath "$top/siete.zip")" >/dev/null 2>&1)
e2e_code=$?
expect_code "capture with paths given at start" 0
expect_true "the capture is taken" test -s "$cap"
expect_true "the .zip given at start is imported before the capture" has_mod Siete
expect_true "the game given at start is taken" grep -qF "Otro Vastrelle" "$kit/kit/juego.txt"
# Every mod of a .zip given at start is checked before the capture.
fresh_kit
engine_control '{"log": true}'
(cd "$kit" && env TALLERON_CAPTURA="$(winpath "$cap")" timeout 600 wine ./Talleron.exe --en "$(winpath "$top/dos.zip")" \
  >/dev/null 2>&1)
e2e_code=$?
expect_code "capture with a .zip of two mods given at start" 0
for folder in escudos hachas_de_hielo; do
  expect_true "$folder, from a .zip given at start, is checked before the capture" engine_checked "$folder"
done

# How often the window reads mis_mods, counted as the opens of one listed
# mod's mod.json (each reading opens it once) in Wine's trace of the files
# the program opens: a batch of folders given at start costs the imports and
# their checks and one reading after them, however many folders it holds.
fresh_kit
mod_folder "$kit/mis_mods/testigo" "Testigo"
batch=()
for n in 1 2 3 4; do mod_folder "$top/lote/lote$n" "Lote $n"; batch+=("$(winpath "$top/lote/lote$n")"); done
witness_reads() {  # FOLDERS... : capture mode with them given at start; prints the opens of testigo\mod.json
  rm -rf "$kit"/mis_mods/lote*
  (cd "$kit" && WINEDEBUG=+file TALLERON_CAPTURA="$(winpath "$top/lote.bmp")" timeout 600 wine ./Talleron.exe --en \
    "$@" >/dev/null 2>"$top/trace.txt")
  grep -c 'trace:file:CreateFileW L".*\\\\mis_mods\\\\testigo\\\\mod\.json"' "$top/trace.txt"
  rm -f "$top/trace.txt"
}
one="$(witness_reads "${batch[0]}")"
four="$(witness_reads "${batch[@]}")"
expect_true "four folders given at start are imported" has_mod "Lote 4"
expect_true "four folders read mis_mods as often as one ($one, then $four)" test "$four" -eq "$one"
expect_true "at start and once after the imports ($one)" test "$one" -ge 1 -a "$one" -le 2

e2e_finish
