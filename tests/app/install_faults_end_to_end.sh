#!/usr/bin/env bash
# instalar and quitar against the stand-in game where things go wrong: a
# replaced file too large to hash, a backup that can't get its name,
# read-only files, names Windows can't hold, two kits at once, an edited
# file that replaced a game file, and an install stopped half-way. Each case
# compares the game tree before and after.
#   install_faults_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'chmod -R u+w "$top" 2>/dev/null; rm -rf "$top"' EXIT

fresh_kit
game_file="$(cd "$game/mods" && find . -name '*.json' -path './world/*' | sort | head -1)"; game_file="${game_file#./}"
game_file_win="$(printf '%s' "$game_file" | tr '/' '\\')"
cp "$game/mods/$game_file" "$top/original"
before="$(tree_digest "$game")"

# mod_over NAME [BYTES]: a mod whose only file replaces the game file.
mod_over() {
  mkdir -p "$kit/mis_mods/$1/mods/$(dirname "$game_file")"
  cp "$game/mods/$game_file" "$kit/mis_mods/$1/mods/$game_file"
  printf '%s' "${2:- }" >> "$kit/mis_mods/$1/mods/$game_file"
}
same_game() { expect_true "$1: game as before" test "$before" = "$(tree_digest "$game")"; }

# -- a replaced installed file too large to hash is a changed file ----------
mkdir -p "$kit/mis_mods/grande/mods/sounds"; printf 'ogg' > "$kit/mis_mods/grande/mods/sounds/a.ogg"
run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/grande")"
expect_code "large: install" 0
head -c $((64 * 1024 * 1024 + 1)) /dev/zero > "$game/mods/sounds/a.ogg"
run_talleron "$kit" --en quitar grande
expect_code "large: quitar" 0
expect_contains "large: changed-file warning" "  AVISO  mods\\sounds\\a.ogg: it changed since it was installed"
expect_true "large: file left" test -f "$game/mods/sounds/a.ogg"
rm -rf "$game/mods/sounds" "$kit/mis_mods/grande"
same_game "large"

# -- a backup that can't take its name gives the access advice --------------
mod_over cambia
mkdir -p "$game/mods_instalados/cambia/respaldo/$game_file"
run_talleron "$kit" --en instalar --si "$(winpath "$kit/mis_mods/cambia")"
expect_code "backup rename: install fails" 1
expect_contains "backup rename: failure" "  Couldn't copy 1 file(s), the first mods\\$game_file_win. What was copied can be removed with 'Remove from game'."
expect_contains "backup rename: advice" "         -> Windows won't let the kit write to the game folder."
rm -rf "$game/mods_instalados/cambia"
run_talleron "$kit" --en quitar cambia
expect_code "backup rename: quitar" 0
same_game "backup rename"

# -- a game file held by another program for long: named, with the cause ----
hold_open "$game/mods/$game_file"
run_talleron "$kit" --en instalar --si "$(winpath "$kit/mis_mods/cambia")"
expect_code "held game file: install fails" 1
expect_contains "held game file: English" "  Couldn't copy 1 file(s), the first mods\\$game_file_win (another program has it open: close it and try again). What was copied can be removed with 'Remove from game'."
run_talleron "$kit" --es instalar --si "$(winpath "$kit/mis_mods/cambia")"
expect_contains "held game file: Spanish" "  No se pudieron copiar 1 archivo(s), el primero mods\\$game_file_win (otro programa lo tiene abierto: ciérralo y vuelve a intentarlo). Lo copiado se puede quitar con «Quitar del juego»."
let_go
run_talleron "$kit" --en quitar cambia
expect_code "held game file: quitar" 0
same_game "held game file"

# -- read-only game and mod files: backed up, restored read-only, removed ---
mkdir -p "$kit/mis_mods/cambia/mods/items"; printf '[]' > "$kit/mis_mods/cambia/mods/items/solo_lectura.json"
chmod a-w "$game/mods/$game_file" "$kit/mis_mods/cambia/mods/items/solo_lectura.json"
before="$(tree_digest "$game")"
for round in 1 2; do
  run_talleron "$kit" --en instalar --si "$(winpath "$kit/mis_mods/cambia")"
  expect_code "read-only: install $round" 0
done
expect_true "read-only: no half-made backup" test -z "$(find "$game/mods_instalados" -name '*.tmp')"
run_talleron "$kit" --en quitar cambia
expect_code "read-only: quitar" 0
expect_contains "read-only: removed" "  Removed 'cambia' from the game: 1 file(s) deleted and 1 game file(s) restored."
same_game "read-only"
expect_true "read-only: restored file keeps no write bit" test -z "$(find "$game/mods/$game_file" -perm -u+w)"
chmod u+w "$game/mods/$game_file"; rm -rf "$kit/mis_mods/cambia"
before="$(tree_digest "$game")"

# -- names that Windows can't hold: refused before the game is touched ------
mkdir -p "$kit/mis_mods/mayus/mods/world"
printf '{}' > "$kit/mis_mods/mayus/mods/world/time.json"; printf '{"x": 1}' > "$kit/mis_mods/mayus/mods/world/TIME.json"
run_talleron "$kit" --en instalar --si "$(winpath "$kit/mis_mods/mayus")"
expect_code "letter case: refused" 1
expect_contains "letter case: both named" "differ only in capital letters, and Windows takes them for one file. Keep one."
same_game "letter case"
expect_true "letter case: no record" test ! -e "$game/mods_instalados"
rm -rf "$kit/mis_mods/mayus"
mkdir -p "$kit/mis_mods/disp/mods/items"; printf '[]' > "$kit/mis_mods/disp/mods/items/ok.json"
printf '[]' > "$kit/mis_mods/disp/mods/items/aux.json"
run_talleron "$kit" --en instalar --si "$(winpath "$kit/mis_mods/disp")"
expect_code "device name: refused" 1
expect_contains "device name: named" "  Not installed: mods\\items\\aux.json has a name that Windows keeps for a device"
same_game "device name"
expect_true "device name: no record" test ! -e "$game/mods_instalados"
rm -rf "$kit/mis_mods/disp"

# -- two kits installing into the game at once -------------------------------
mod_over uno " "; mod_over dos "  "
(cd "$kit" && wine ./Talleron.exe --en instalar "$(winpath "$kit/mis_mods/uno")" >"$top/uno.out" 2>/dev/null; echo $? >"$top/uno.code") &
(cd "$kit" && wine ./Talleron.exe --en instalar "$(winpath "$kit/mis_mods/dos")" >"$top/dos.out" 2>/dev/null; echo $? >"$top/dos.code") &
wait
codes="$(cat "$top/uno.code" "$top/dos.code" | sort | tr '\n' ' ')"
# The second refused for the clash once the first is done (1), or, when the
# first took longer than the wait, for the lock (2).
expect_true "two kits: one installed, one refused ($codes)" test "$codes" = "0 1 " -o "$codes" = "0 2 "
installed=0; for id in uno dos; do [ -f "$game/mods_instalados/$id.txt" ] && installed=$((installed + 1)); done
expect_true "two kits: one record" test "$installed" = 1
expect_true "two kits: the refusal is worded" grep -qE "clashes with another installed mod|Another Talleron is installing" "$top/uno.out" "$top/dos.out"
run_talleron "$kit" --en quitar uno; run_talleron "$kit" --en quitar dos
same_game "two kits"
rm -rf "$kit/mis_mods/dos"

# -- a kit that holds the lock past the wait: the other stops, in both languages
# Nothing was done and the player may try again: exit code 2, for an install,
# a removal by folder and one by id.
busy_en="  Another Talleron is installing or removing a mod in this game; nothing was changed. Wait until it ends and try again."
busy_es="  Otro Talleron está instalando o quitando un mod en este juego; no se ha cambiado nada. Espera a que termine y vuelve a intentarlo."
run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/uno")"
expect_code "installed before the lock is held" 0
installed="$(tree_digest "$game")"
: > "$game/mods_instalados/en_uso.lock"
hold_open "$game/mods_instalados/en_uso.lock"
for words in "instalar $(winpath "$kit/mis_mods/uno")" "quitar mis_mods\uno" "quitar uno"; do
  run_talleron "$kit" --en ${words}
  expect_code "lock held: $words stops" 2
  expect_contains "lock held: $words, English" "$busy_en"
  run_talleron "$kit" --es ${words}
  expect_code "lock held: $words stops (es)" 2
  expect_contains "lock held: $words, Spanish" "$busy_es"
done
let_go
rm -f "$game/mods_instalados/en_uso.lock"
expect_true "lock held: the game as installed" test "$installed" = "$(tree_digest "$game")"
run_talleron "$kit" --en quitar uno
expect_code "lock let go: quitar" 0
same_game "lock held"

# -- an edited file that replaced a game file: the original is kept ---------
run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/uno")"
expect_code "edited: install" 0
printf 'edited by the player' > "$game/mods/$game_file"
run_talleron "$kit" --en quitar uno
expect_code "edited: quitar" 0
expect_contains "edited: warning says where the original is" "The game's original is kept in "
expect_true "edited: the original kept" cmp -s "$game/mods_instalados/uno/respaldo/$game_file" "$top/original"
run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/uno")"
expect_code "edited: reinstall" 0
run_talleron "$kit" --en quitar uno
expect_code "edited: second quitar" 0
same_game "edited"

# -- an install stopped with entries recorded ahead --------------------------
mkdir -p "$game/mods_instalados"
printf 'mod\tuno\r\nnombre\tuno\r\nsustituido\t%s\r\nnuevo\titems\\nunca.json\r\n' "$game_file_win" > "$game/mods_instalados/uno.txt"
run_talleron "$kit" --en quitar uno
expect_code "recorded ahead: quitar" 0
expect_true "recorded ahead: no warning" test "$(grep -c AVISO "$e2e_out")" = 0
same_game "recorded ahead"

# -- a removal whose record stops being the mod's own before it takes the lock
# quitar of a mod's folder is held just before it takes the install lock;
# meanwhile another kit removes that install and installs another folder that
# gives the same id. Once let go, the removal refuses as for a mod that isn't
# installed, and the other folder's install stays whole.
mkdir -p "$kit/mis_mods/hachas/mods/items" "$top/fuera/hachas/mods/items"
printf '["propia"]' > "$kit/mis_mods/hachas/mods/items/hachas.json"
printf '["de fuera"]' > "$top/fuera/hachas/mods/items/fuera.json"
# Paused, or (a kit without the pause) done.
paused() { test -e "$top/pause" || test -e "$top/quitar.code"; }
for language in en es; do
  run_talleron "$kit" --en instalar --si "$(winpath "$kit/mis_mods/hachas")"
  expect_code "replaced record ($language): install" 0
  rm -f "$top/quitar.code"
  (cd "$kit" && TALLERON_PAUSA_EN=quitar TALLERON_PAUSA="$(winpath "$top/pause")" \
     wine ./Talleron.exe "--$language" quitar "$(winpath "$kit/mis_mods/hachas")" >"$top/quitar.out" 2>/dev/null
   echo $? >"$top/quitar.code") &
  remover=$!
  wait_until 180 paused
  run_talleron "$kit" --en quitar hachas
  run_talleron "$kit" --en instalar --si "$(winpath "$top/fuera/hachas")"
  expect_code "replaced record ($language): the other folder installed" 0
  rm -f "$top/pause"; wait "$remover"
  e2e_out="$top/quitar.out" e2e_code="$(cat "$top/quitar.code")"
  expect_code "replaced record ($language): refused" 1
  if [ "$language" = en ]; then
    expect_contains "replaced record ($language): not installed" "  'hachas' isn't installed."
  else
    expect_contains "replaced record ($language): not installed" "  «hachas» no está instalado."
  fi
  expect_true "replaced record ($language): the other install stays" \
    grep -q '^carpeta.*fuera' "$game/mods_instalados/hachas.txt"
  expect_true "replaced record ($language): its file stays" cmp -s "$game/mods/items/fuera.json" "$top/fuera/hachas/mods/items/fuera.json"
  run_talleron "$kit" --en quitar hachas
  expect_code "replaced record ($language): the other removed by id" 0
  same_game "replaced record ($language)"
done

e2e_finish
