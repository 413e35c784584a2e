#!/usr/bin/env bash
# Two mods that put files into folders the game lacks, one of them made by
# the other's install: once every install has been removed, the game's tree is
# as it was, empty folders included, whatever order the installs and removes
# came in; an install record that an earlier kit wrote reads and removes as
# well. The whole tree of the game, folders included, is compared.
#   shared_game_folders_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT
fresh_kit
# An empty folder of the game's own stays whatever the mods do.
mkdir -p "$game/mods/models/vacia"
before="$(tree_digest "$game")"

# a_mod LETTER : mis_mods\Hachas LETTER (id hachas_LETTER), a model in
# models\compartida, the folder both mods use, and one in a folder of its own
# below it.
a_mod() {
  local folder="$kit/mis_mods/Hachas $1"
  mkdir -p "$folder/mods/models/compartida/propia_$1"
  printf '{"nombre": "Hachas %s"}' "$1" > "$folder/mod.json"
  printf 'VOX %s' "$1" > "$folder/mods/models/compartida/$1.vox"
  printf 'VOX %s' "$1" > "$folder/mods/models/compartida/propia_$1/$1.vox"
}
a_mod a
a_mod b
# step +LETTER installs Hachas LETTER, -LETTER removes it.
step() {
  local letter="${1#?}"
  if [ "${1:0:1}" = + ]; then
    run_talleron "$kit" --en instalar --si "$(winpath "$kit/mis_mods/Hachas $letter")"
    expect_code "$order: $1" 0
    expect_contains "$order: $1 said" "  Installed 'Hachas $letter' into the game: 2 new file(s)."
  else
    run_talleron "$kit" --en quitar "hachas_$letter"
    expect_code "$order: $1" 0
    expect_contains "$order: $1 said" "  Removed 'Hachas $letter' from the game: 2 file(s) deleted."
  fi
}

# expect_game_as_it_was : the whole tree as before; what an order left is
# shown, then cleared so that the next order starts from the game as it was.
expect_game_as_it_was() {
  local now; now="$(tree_digest "$game")"
  expect_true "$order: the game as it was" test "$before" = "$now"
  if [ "$before" != "$now" ]; then
    diff <(echo "$before") <(echo "$now") | sed 's/^/    /'
    rm -rf "$game/mods/models/compartida" "$game/mods/models/comun" "$game/mods_instalados"
  fi
}

# -- every order of installs and removes ----------------------------------------
for order in "+a +b -a -b" "+a +b -b -a" "+b +a -a -b" "+a +b -a +a -b -a" "+a +b +a -a -b" "+a +b -a +b -b"; do
  for s in $order; do step "$s"; done
  expect_game_as_it_was
done

# -- a record an earlier kit wrote ------------------------------------------------
# Hachas b put into the game by an earlier kit while Hachas a was installed:
# its record has LF line ends, no hashes, its folder as a whole path, and
# only the folder it made, not models\compartida, which was there already.
order="earlier record"
step +a
mkdir -p "$game/mods/models/compartida/propia_b"
cp "$kit/mis_mods/Hachas b/mods/models/compartida/b.vox" "$game/mods/models/compartida/"
cp "$kit/mis_mods/Hachas b/mods/models/compartida/propia_b/b.vox" "$game/mods/models/compartida/propia_b/"
{ printf '# Kit\nmod\thachas_b\nnombre\tHachas b\ncarpeta\t%s\nfecha\t2025-03-01 10:00\n' "$(winpath "$kit/mis_mods/Hachas b")"
  printf 'nuevo\tmodels\\compartida\\b.vox\nnuevo\tmodels\\compartida\\propia_b\\b.vox\n'
  printf 'carpeta_creada\tmodels\\compartida\\propia_b\n'; } > "$game/mods_instalados/hachas_b.txt"
step -a
expect_true "the earlier record now names the folder it shares" \
  grep -q $'^carpeta_creada\tmodels\\\\compartida\r$' "$game/mods_instalados/hachas_b.txt"
step -b
expect_game_as_it_was

# -- a record held by another program while a removal must hand it folders --
# comun_a, comun_b and comun_c each bring models\comun\LETTER.vox, and the
# first installed makes models\comun. While another program (an editor, a
# backup or sync tool) holds the record of another install, which may have to
# take over that folder, the removal is refused before anything is deleted,
# naming the record; once it is let go the removal goes on, and after the last
# removal the game is as it was.
for n in a b c; do
  mkdir -p "$kit/mis_mods/comun_$n/mods/models/comun"
  printf '{"nombre": "Comun %s"}' "${n^^}" > "$kit/mis_mods/comun_$n/mod.json"
  printf 'VOX %s' "$n" > "$kit/mis_mods/comun_$n/mods/models/comun/$n.vox"
done
# common +LETTER | -LETTER : installs or removes comun_LETTER.
common() {
  local letter="${1#?}"
  local name="Comun ${letter^^}"
  if [ "${1:0:1}" = + ]; then
    run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/comun_$letter")"
    expect_code "$order: $1" 0
  else
    run_talleron "$kit" --en quitar "$(winpath "$kit/mis_mods/comun_$letter")"
    expect_code "$order: $1" 0
    expect_contains "$order: $1 said" "  Removed '$name' from the game: 1 file(s) deleted."
  fi
}
# refused_while_held LANGUAGE LETTER HELD : removing comun_LETTER while
# another program holds comun_HELD's record.
refused_while_held() {
  local name="Comun ${2^^}" now; now="$(tree_digest "$game")"
  hold_open "$game/mods_instalados/comun_$3.txt"
  run_talleron "$kit" "--$1" quitar "$(winpath "$kit/mis_mods/comun_$2")"
  let_go
  expect_code "$order: -$2 while comun_$3.txt is held ($1)" 1
  if [ "$1" = en ]; then
    expect_contains "$order: -$2 names the held record ($1)" "  Nothing of '$name' was removed: the kit must read the install record mods_instalados\\comun_$3.txt to tell whether it needs the folders '$name' made in the game, and another program has it open: close it and try again."
  else
    expect_contains "$order: -$2 names the held record ($1)" "  No se ha quitado nada de «$name»: el kit tiene que leer el registro de instalación mods_instalados\\comun_$3.txt para saber si necesita las carpetas que «$name» hizo en el juego, y otro programa lo tiene abierto: ciérralo y vuelve a intentarlo."
  fi
  expect_true "$order: -$2 while comun_$3.txt is held deletes nothing ($1)" test "$(tree_digest "$game")" = "$now"
}
names_common() {  # names_common LETTER : comun_LETTER's record takes models\comun away with it
  grep -q $'^carpeta_creada\tmodels\\\\comun\r$' "$game/mods_instalados/comun_$1.txt"
}
order="two mods, one record held"
common +a; common +b
refused_while_held en a b
refused_while_held es a b
common -a
expect_true "$order: comun_b's record took models\comun" names_common b
common -b
expect_game_as_it_was
order="three mods, records held in turn"
common +a; common +b; common +c
refused_while_held en a c
common -a
expect_true "$order: comun_b's record took models\comun" names_common b
expect_true "$order: comun_c's record took models\comun" names_common c
refused_while_held es b c
common -b
common -c
expect_game_as_it_was
e2e_finish
