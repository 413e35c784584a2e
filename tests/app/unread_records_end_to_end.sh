#!/usr/bin/env bash
# Install records that are there but can't be read now (held open by another
# program, over the 64 MiB cap, saved again in Windows-1252) are unknowns,
# never "no record", in the real Talleron.exe under Wine: an install (its
# clash check included), a new mod, an import, a removal and its hand-over
# each say which record and why, and change nothing; estado says
# "desconocido". Once the record can be read again, everything goes on, and
# once every install is removed the game is byte for byte as before the
# first. A removal deletes its record, read-only or not, and says so when it
# can't; an import that refused one of its mods exits 1.
#   unread_records_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'chmod -R u+w "$top" 2>/dev/null; rm -rf "$top"' EXIT

# a_fresh_kit TITLE : each case starts from a kit and a game of its own.
a_fresh_kit() {
  echo "-- $1"
  fresh_kit
  before="$(tree_digest "$game")"
  records="$game/mods_instalados"
}

# a_mod FOLDER NAME FILE BYTES : mis_mods\FOLDER, called NAME, bringing mods\FILE.
a_mod() {
  mkdir -p "$kit/mis_mods/$1/mods/$(dirname "$3")"
  printf '{"nombre": "%s"}' "$2" > "$kit/mis_mods/$1/mod.json"
  printf '%s' "$4" > "$kit/mis_mods/$1/mods/$3"
}
install() {  # install FOLDER : installs mis_mods\FOLDER, which must go in
  run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/$1")"
  expect_code "$1 installed" 0
}
remove() {  # remove ID : removes the install, which must go
  run_talleron "$kit" --en quitar "$1"
  expect_code "$1 removed" 0
}
# statuses : estado's lines, "id<TAB>status" each.
statuses() { (cd "$kit" && wine ./Talleron.exe --en estado 2>/dev/null) | tr -d '\r' | grep -P '\t'; }
expect_status() {  # expect_status LABEL ID WORD
  expect_true "$1" bash -c 'grep -qxP "$1\t$2" <<<"$3"' _ "$2" "$3" "$(statuses)"
}
expect_game() {  # expect_game LABEL DIGEST : the whole game tree as given
  local now; now="$(tree_digest "$game")"
  expect_true "$1" test "$2" = "$now"
  [ "$2" = "$now" ] || diff <(echo "$2") <(echo "$now") | sed 's/^/    /' | head -20
}

# -- 1. an install beside a held record that clashes with it -------------------
a_fresh_kit "1. an install beside a held record that clashes with it"
a_mod choque_a "Choque A" 'models/choque/misma.vox' 'VOX A'
a_mod choque_b "Choque B" 'models/choque/misma.vox' 'VOX B'
install choque_a
installed="$(tree_digest "$game")"
hold_open "$records/choque_a.txt"
for language in en es; do
  run_talleron "$kit" "--$language" instalar "$(winpath "$kit/mis_mods/choque_b")"
  expect_code "install beside a held record ($language)" 1
  if [ "$language" = en ]; then
    expect_contains "install beside a held record ($language): why" "  Not installed: the kit must read the install record mods_instalados\\choque_a.txt to tell whether it clashes with this mod, and another program has it open: close it and try again."
    expect_contains "install beside a held record ($language): the check says so" "  AVISO  Check incomplete: the kit must read the install record mods_instalados\\choque_a.txt to tell whether it clashes with this mod, and another program has it open: close it and try again"
  else
    expect_contains "install beside a held record ($language): why" "  No se instala: el kit tiene que leer el registro de instalación mods_instalados\\choque_a.txt para saber si choca con este mod, y otro programa lo tiene abierto: ciérralo y vuelve a intentarlo."
  fi
  expect_game "install beside a held record ($language): the game untouched" "$installed"
done
let_go
run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/choque_b")"
expect_code "once let go, the clash refuses" 1
expect_contains "once let go, the clash refuses: why" "  Not installed: it clashes with another installed mod."
remove choque_a
expect_game "the clash: every install removed, the game as before" "$before"

# -- 2. a new mod and an import into an orphan's folder while its record is held --
a_fresh_kit "2. a new mod and an import into an orphan's folder while its record is held"
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Hachas" >/dev/null 2>&1)
cp -r "$kit/mis_mods/hachas" "$top/Hachas"
install hachas
rm -rf "$kit/mis_mods/hachas"
installed="$(tree_digest "$game")"
hold_open "$records/hachas.txt"
run_talleron "$kit" --en nuevo --nombre "Hachas"
expect_code "nuevo beside a held orphan's record" 2
expect_contains "nuevo beside a held orphan's record: why" "  Couldn't create your mod 'Hachas': the kit must read the install record mods_instalados\\hachas.txt to tell whether mis_mods\\hachas is still the folder of an installed mod, and another program has it open: close it and try again."
run_talleron "$kit" --es nuevo --nombre "Hachas"
expect_contains "nuevo beside a held orphan's record (es): why" "  No se pudo crear tu mod «Hachas»: el kit tiene que leer el registro de instalación mods_instalados\\hachas.txt para saber si mis_mods\\hachas sigue siendo la carpeta de un mod instalado, y otro programa lo tiene abierto: ciérralo y vuelve a intentarlo."
run_talleron "$kit" --en importar "$(winpath "$top/Hachas")"
expect_code "importar beside a held orphan's record" 1
expect_contains "importar beside a held orphan's record: why" "  Couldn't import 'Hachas': the kit must read the install record mods_instalados\\hachas.txt to tell whether mis_mods\\Hachas is still the folder of an installed mod, and another program has it open: close it and try again."
expect_true "nothing comes into mis_mods while the record is held" test -z "$(ls -A "$kit/mis_mods" | grep -i hachas)"
expect_status "estado: the held orphan's install is unknown" hachas desconocido
let_go
expect_status "estado once let go: the orphan" hachas huerfano
run_talleron "$kit" --en nuevo --nombre "Hachas"
expect_contains "nuevo once let go: the next free folder" "  Created your mod 'Hachas' in mis_mods\\hachas_2."
expect_status "estado once let go: the new mod isn't installed" hachas_2 sin_instalar
expect_game "the new mod: the game as the orphan's install left it" "$installed"
remove hachas
rm -rf "$kit/mis_mods/hachas_2"
expect_game "the orphan: every install removed, the game as before" "$before"

# -- 3. the mod's own record held: removal, estado and install say so ------------
a_fresh_kit "3. the mod's own record held: removal, estado and install say so"
a_mod solo "Solo" 'models/propia/s.vox' 'VOX S'
install solo
installed="$(tree_digest "$game")"
hold_open "$records/solo.txt"
run_talleron "$kit" --en quitar solo
expect_code "quitar while its record is held" 1
expect_contains "quitar while its record is held: why" "  Nothing of 'solo' was removed: the kit must read the install record mods_instalados\\solo.txt to tell what its install put into the game, and another program has it open: close it and try again."
run_talleron "$kit" --es quitar "$(winpath "$kit/mis_mods/solo")"
expect_code "quitar <folder> while its record is held (es)" 1
expect_contains "quitar <folder> while its record is held (es): why" "  No se ha quitado nada de «Solo»: el kit tiene que leer el registro de instalación mods_instalados\\solo.txt para saber qué puso su instalación en el juego, y otro programa lo tiene abierto: ciérralo y vuelve a intentarlo."
expect_status "estado while its record is held" solo desconocido
run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/solo")"
expect_code "install while its own record is held" 1
expect_contains "install while its own record is held: why" "  Not installed: the kit must read the install record mods_instalados\\solo.txt to tell whether this mod is in the game already, and another program has it open: close it and try again."
expect_true "install while its own record is held: no copy failure" bash -c '! grep -q "Couldn.t copy" "$1"' _ "$e2e_out"
run_talleron "$kit" --en quitar
expect_contains "quitar's list names the held record" "  solo  (mods_instalados\\solo.txt: another program has it open: close it and try again)"
expect_game "the mod's own record held: the game untouched" "$installed"
let_go
expect_status "estado once let go" solo instalado
remove solo
expect_game "the mod's own record: every install removed, the game as before" "$before"

# -- 4. a hand-over to a record it can't read, or held and sharing nothing -------
a_fresh_kit "4. a hand-over to a record it can't read, or held and sharing nothing"
a_mod comun_a "Comun A" 'models/comun/a.vox' 'VOX A'
a_mod comun_b "Común B" 'models/comun/b.vox' 'VOX B'
a_mod ajeno "Ajeno" 'models/ajeno/x.vox' 'VOX X'
install comun_a; install comun_b
installed="$(tree_digest "$game")"
cp "$records/comun_b.txt" "$top/comun_b.txt"
over_the_cap() { truncate -s +64M "$1"; }
in_windows_1252() { iconv -f UTF-8 -t WINDOWS-1252 "$top/comun_b.txt" > "$1"; }
# label | what makes comun_b's record unreadable | why the removal says it can't be read
troubles=(
  "over the cap|over_the_cap|it can't be read: it's larger than 64 MiB"
  "in Windows-1252|in_windows_1252|it can't be read: it isn't UTF-8 text (did an editor save it again?): save it as UTF-8 and try again"
)
for trouble in "${troubles[@]}"; do
  IFS='|' read -r label spoil why <<<"$trouble"
  $spoil "$records/comun_b.txt"
  run_talleron "$kit" --en quitar comun_a
  expect_code "hand-over to a record $label" 1
  expect_contains "hand-over to a record $label: why" "  Nothing of 'Comun A' was removed: the kit must read the install record mods_instalados\\comun_b.txt to tell whether it needs the folders 'Comun A' made in the game, and $why."
  cp "$top/comun_b.txt" "$records/comun_b.txt"
  expect_game "hand-over to a record $label: nothing removed" "$installed"
done
remove comun_a
expect_true "comun_b's record took models\\comun" grep -q $'^carpeta_creada\tmodels\\\\comun\r$' "$records/comun_b.txt"
install ajeno
installed="$(tree_digest "$game")"
hold_open "$records/ajeno.txt"
for language in en es; do
  run_talleron "$kit" "--$language" quitar comun_b
  expect_code "removal beside a held record that shares nothing ($language)" 1
  if [ "$language" = en ]; then
    expect_contains "removal beside a held record that shares nothing ($language): what is true" "  Nothing of 'Común B' was removed: the kit must read the install record mods_instalados\\ajeno.txt to tell whether it needs the folders 'Común B' made in the game, and another program has it open: close it and try again."
  else
    expect_contains "removal beside a held record that shares nothing ($language): what is true" "  No se ha quitado nada de «Común B»: el kit tiene que leer el registro de instalación mods_instalados\\ajeno.txt para saber si necesita las carpetas que «Común B» hizo en el juego, y otro programa lo tiene abierto: ciérralo y vuelve a intentarlo."
  fi
  expect_game "removal beside a held record that shares nothing ($language): nothing removed" "$installed"
done
# A reinstall would take the install out first: it can't tell either.
run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/comun_b")"
expect_code "reinstall beside a held record that shares nothing" 1
expect_contains "reinstall beside a held record that shares nothing: what is true" "  Not installed: the kit must read the install record mods_instalados\\ajeno.txt to tell whether it clashes with this mod, and another program has it open: close it and try again."
expect_game "reinstall beside a held record that shares nothing: the game untouched" "$installed"
let_go
remove comun_b; remove ajeno
expect_game "the hand-overs: every install removed, the game as before" "$before"

# -- 5. a read-only record, and one another program holds for reading -------------
a_fresh_kit "5. a read-only record, and one another program holds for reading"
a_mod comun "Común A" 'models/común/a.vox' 'VOX A'
install comun
chmod a-w "$records/comun.txt"
run_talleron "$kit" --en quitar comun
expect_code "quitar with a read-only record" 0
expect_contains "quitar with a read-only record: said" "  Removed 'Común A' from the game: 1 file(s) deleted."
expect_true "quitar with a read-only record: the record is gone" test ! -e "$records/comun.txt"
expect_status "estado after the read-only record's removal" comun sin_instalar
expect_game "a read-only record: the game as before" "$before"
install comun
hold_open "$records/comun.txt" lectura
run_talleron "$kit" --en quitar comun
expect_code "quitar while its record can be read but not deleted" 1
expect_contains "quitar while its record can't be deleted: said" "  'Común A' is out of the game, but its install record mods_instalados\\comun.txt can't be deleted: another program has it open: close it and remove the mod again."
run_talleron "$kit" --es quitar comun
expect_contains "quitar while its record can't be deleted (es): said" "  «Común A» ya no está en el juego, pero su registro de instalación mods_instalados\\comun.txt no se puede borrar: otro programa lo tiene abierto: ciérralo y vuelve a quitar el mod."
let_go
run_talleron "$kit" --en quitar comun
expect_code "quitar once let go" 0
expect_contains "quitar once let go: said" "  Removed 'Común A' from the game: 1 file(s) deleted."
expect_true "quitar once let go: no warning" bash -c '! grep -q AVISO "$1"' _ "$e2e_out"
expect_game "a record held for reading: the game as before" "$before"

# -- 6. a record saved again in Windows-1252 -------------------------------------
# Its accented paths, the mod's folder among them, read in another encoding
# would name other files and another folder.
a_fresh_kit "6. a record saved again in Windows-1252"
a_mod "Común B" "Común B" 'models/común/b.vox' 'VOX B'
install "Común B"
cp "$records/comun_b.txt" "$top/comun_b.txt"
iconv -f UTF-8 -t WINDOWS-1252 "$top/comun_b.txt" > "$records/comun_b.txt"
installed="$(tree_digest "$game")"
expect_status "estado with a Windows-1252 record: unknown" comun_b desconocido
expect_true "estado with a Windows-1252 record: no orphan" bash -c '! grep -q huerfano <<<"$1"' _ "$(statuses)"
# by its id, and by its folder
for target in "comun_b|comun_b" "$(winpath "$kit/mis_mods/Común B")|Común B"; do
  IFS='|' read -r target name <<<"$target"
  run_talleron "$kit" --en quitar "$target"
  expect_code "quitar $target with a Windows-1252 record" 1
  expect_contains "quitar $target with a Windows-1252 record: why" "  Nothing of '$name' was removed: the kit must read the install record mods_instalados\\comun_b.txt to tell what its install put into the game, and it can't be read: it isn't UTF-8 text (did an editor save it again?): save it as UTF-8 and try again."
  expect_true "quitar $target with a Windows-1252 record: the record stays" test -f "$records/comun_b.txt"
  expect_game "quitar $target with a Windows-1252 record: nothing removed" "$installed"
done
cp "$top/comun_b.txt" "$records/comun_b.txt"
remove comun_b
expect_game "a Windows-1252 record saved again as UTF-8: the game as before" "$before"

# -- 7. a .zip of two mods, one of them refused -------------------------------------
a_fresh_kit "7. a .zip of two mods, one of them refused"
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Arbol" >/dev/null 2>&1)
mkdir -p "$top/zip"; cp -r "$kit/mis_mods/arbol" "$top/zip/arbol"
install arbol
rm -rf "$kit/mis_mods/arbol"
a_mod otro "Otro" 'models/otro/o.vox' 'VOX O'
mv "$kit/mis_mods/otro" "$top/zip/otro"
(cd "$top/zip" && python3 -c 'import os, sys, zipfile
with zipfile.ZipFile("../dos.zip", "w") as z:
    for here, _, files in os.walk("."):
        for name in files: z.write(os.path.join(here, name), os.path.relpath(os.path.join(here, name), "."))')
for language in en es; do
  rm -rf "$kit/mis_mods/otro"
  run_talleron "$kit" "--$language" importar "$(winpath "$top/dos.zip")"
  expect_code "a .zip of two mods, one refused ($language)" 1
  if [ "$language" = en ]; then
    expect_contains "a .zip of two mods: one added" "  Added 'Otro' to your mods."
  else
    expect_contains "a .zip of two mods (es): one added" "  Añadido «Otro» a tus mods."
  fi
  expect_true "a .zip of two mods ($language): the other comes in" test -f "$kit/mis_mods/otro/mods/models/otro/o.vox"
  expect_true "a .zip of two mods ($language): the orphan's folder stays free" test ! -e "$kit/mis_mods/arbol"
done
run_talleron "$kit" --en importar "$(winpath "$top/dos.zip")"
expect_code "a .zip of two mods, both refused" 1
# The same two mods in a folder, as a zip tool unpacks the .zip.
rm -rf "$kit/mis_mods/otro"
run_talleron "$kit" --en importar "$(winpath "$top/zip")"
expect_code "a folder of two mods, one refused" 1
expect_true "a folder of two mods: the other comes in" test -f "$kit/mis_mods/otro/mods/models/otro/o.vox"
expect_true "a folder of two mods: the orphan's folder stays free" test ! -e "$kit/mis_mods/arbol"
remove arbol
rm -rf "$kit/mis_mods/otro"
run_talleron "$kit" --en importar "$(winpath "$top/dos.zip")"
expect_code "a .zip of two mods, both added" 0
expect_game "the imports: the game as before" "$before"
e2e_finish
