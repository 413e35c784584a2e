#!/usr/bin/env bash
# instalar, quitar and jugar against the stand-in game: the game comes back
# byte for byte, refusals touch nothing, a locked file fails a removal that a
# later one finishes, and an install stopped at any moment can be undone.
#   install_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'touch "$top/release"; rm -rf "$top"' EXIT

new_mod() { run_talleron "$kit" --es nuevo --nombre "$1" >/dev/null; }

# -- install and remove give the game back byte for byte; reinstall ---------
fresh_kit
new_mod "Uno"
before="$(tree_digest "$game")"
run_talleron "$kit" --en instalar
expect_code "instalar clean mod" 0
expect_contains "instalar success line" "  Installed 'Uno' into the game: "
expect_true "manifest written" test -f "$game/mods_instalados/uno.txt"
run_talleron "$kit" --en estado
expect_contains "estado after install" $'uno\tinstalado'
run_talleron "$kit" --en instalar
expect_code "reinstall" 0
run_talleron "$kit" --en quitar uno
expect_code "quitar" 0
expect_contains "quitar success line" "  Removed 'Uno' from the game: "
expect_true "game tree identical after quitar" test "$before" = "$(tree_digest "$game")"
expect_true "mods_instalados gone" test ! -e "$game/mods_instalados"

# -- a mod that replaces a game file: backup, restore -----------------------
target_file="$(cd "$game/mods" && find . -name '*.json' -path './world/*' | head -1)"
target_file="${target_file#./}"
mkdir -p "$kit/mis_mods/cambia/mods/$(dirname "$target_file")"
cp "$game/mods/$target_file" "$kit/mis_mods/cambia/mods/$target_file"
printf '\n' >> "$kit/mis_mods/cambia/mods/$target_file"
cp "$game/mods/$target_file" "$top/original"
run_talleron "$kit" --en instalar --si "$(winpath "$kit/mis_mods/cambia")"
expect_code "install over a game file" 0
expect_true "backup holds the game's bytes" cmp -s "$game/mods_instalados/cambia/respaldo/$target_file" "$top/original"
expect_true "the game holds the mod's bytes" cmp -s "$game/mods/$target_file" "$kit/mis_mods/cambia/mods/$target_file"
run_talleron "$kit" --en quitar cambia
expect_true "game file restored" test "$before" = "$(tree_digest "$game")"

# -- clash: refused with and without --si -----------------------------------
run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/uno")"
mkdir -p "$kit/mis_mods/dos"; cp -r "$kit/mis_mods/uno/mods" "$kit/mis_mods/dos/"
for flag in "" --si; do
  run_talleron "$kit" --en instalar $flag "$(winpath "$kit/mis_mods/dos")"
  expect_code "clash $flag" 1
  expect_contains "clash line $flag" "  Not installed: it clashes with another installed mod."
  expect_true "clash leaves no manifest $flag" test ! -e "$game/mods_instalados/dos.txt"
done
run_talleron "$kit" --en quitar uno
rm -rf "$kit/mis_mods/dos"

# -- errors: refused without --si, installed with it ------------------------
mkdir -p "$kit/mis_mods/roto/mods/items"
printf '[{"id": "roto_x",}]' > "$kit/mis_mods/roto/mods/items/roto.json"
run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/roto")"
expect_code "errors without --si" 1
expect_contains "errors refusal line" "  Not installed (it has errors; use --si)."
expect_true "nothing installed" test ! -e "$game/mods/items/roto.json"
run_talleron "$kit" --en instalar --si "$(winpath "$kit/mis_mods/roto")"
expect_code "errors with --si" 0
expect_true "installed anyway" test -f "$game/mods/items/roto.json"

# -- an installed file edited in the game stays, with its warning -----------
printf 'edited' > "$game/mods/items/roto.json"
run_talleron "$kit" --en quitar roto
expect_code "quitar with an edited file" 0
expect_contains "edited file warning" "  AVISO  mods\\items\\roto.json: it changed since it was installed (a new game version?); it's left as it is"
expect_true "edited file left" test "$(cat "$game/mods/items/roto.json")" = "edited"
rm -f "$game/mods/items/roto.json"; rm -rf "$kit/mis_mods/roto"
expect_true "game as before" test "$before" = "$(tree_digest "$game")"

# -- a locked file fails the removal; a later removal finishes --------------
run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/uno")"
held="$(sed -n 's/^nuevo\t\([^\t]*\).*/\1/p' "$game/mods_instalados/uno.txt" | head -1 | tr '\\' '/')"
(cd "$top" && exec wine "$build/bin/hold_file.exe" "$(winpath "$game/mods/$held")" "$(winpath "$top/held")" \
   "$(winpath "$top/release")" >/dev/null 2>&1) &
holder=$!
wait_for_file "$top/held"
run_talleron "$kit" --en quitar uno
expect_code "locked file: removal fails" 1
expect_contains "locked file line" "  Couldn't remove 1 file(s) of 'Uno'. Is the game open? Close it and try again."
expect_true "manifest kept" test -f "$game/mods_instalados/uno.txt"
touch "$top/release"; wait "$holder"
run_talleron "$kit" --en quitar uno
expect_code "later removal" 0
expect_true "game as before after the second removal" test "$before" = "$(tree_digest "$game")"
rm -f "$top/release" "$top/held"

# -- a manifest entry reaching outside is left alone ------------------------
printf 'keep' > "$top/k/outside.txt"
mkdir -p "$game/mods_instalados"
printf 'mod\tmalo\r\nnombre\tMalo\r\nnuevo\t..\\..\\outside.txt\r\n' > "$game/mods_instalados/malo.txt"
run_talleron "$kit" --en quitar malo
expect_true "outside file untouched" test "$(cat "$top/k/outside.txt")" = "keep"
run_talleron "$kit" --en quitar '..\x'
expect_code "quitar ..\\x refused" 1
expect_contains "quitar ..\\x line" "  '..\\x' isn't a mod id."

# -- quitar without an id lists what is installed ---------------------------
run_talleron "$kit" --es quitar
expect_code "quitar list" 0
expect_contains "quitar note" "  NOTA   Para quitar uno: Talleron quitar <id>"

# -- two folders that give one id: status and clashes follow the record ----
# The installed mod's folder comes after another that gives its id: named
# alone or listed, the other has the second id and installs beside it. A
# copy outside mis_mods gives the installed id itself: it is no update of
# the installed mod and never takes its place in the game.
fresh_kit
new_mod "Hachas de hielo"
run_talleron "$kit" --en instalar 'mis_mods\hachas_de_hielo'
expect_code "one id: install the real mod" 0
installed="$(tree_digest "$game")"; record="$(cat "$game/mods_instalados/hachas_de_hielo.txt")"
other="$kit/mis_mods/Hachas de hielo"
mkdir -p "$other/mods/items"
printf '{"nombre": "Otro"}' > "$other/mod.json"
printf '[{"id": "otro_palo", "name": "Palo", "category": "material", "maxStack": 64}]' > "$other/mods/items/otro.json"
run_talleron "$kit" --en estado
expect_contains "one id: the real mod installed" $'hachas_de_hielo\tinstalado'
expect_contains "one id: the other not installed" $'hachas_de_hielo_2\tsin_instalar'
run_talleron "$kit" --en estado 'mis_mods\Hachas de hielo'
expect_contains "one id: alone, the other is not installed" $'hachas_de_hielo_2\tsin_instalar'
run_talleron "$kit" --en revisar
expect_true "one id: the real mod clashes with nothing" bash -c "! grep -aq 'already installed' '$e2e_out'"
copy="$top/fuera/Hachas de hielo"; mkdir -p "$top/fuera"; cp -r "$other" "$copy"
for flag in "" --si; do
  run_talleron "$kit" --en instalar $flag "$(winpath "$copy")"
  expect_code "one id: the copy refused $flag" 1
  expect_contains "one id: refused as a clash $flag" "  Not installed: it clashes with another installed mod."
  expect_contains "one id: both folders named $flag" "  ERROR  'hachas_de_hielo' is already installed from another folder ($(winpath "$kit")\\mis_mods\\hachas_de_hielo), and this folder ($(winpath "$copy")) gives the same id. Rename one of the two."
  expect_true "one id: the game as installed $flag" test "$installed" = "$(tree_digest "$game")"
  expect_true "one id: the record as written $flag" test "$record" = "$(cat "$game/mods_instalados/hachas_de_hielo.txt")"
done
run_talleron "$kit" --en instalar 'mis_mods\Hachas de hielo'
expect_code "one id: the other installs under its own id" 0
expect_true "one id: the other's record" grep -qP '^carpeta\tmis_mods\\Hachas de hielo\r$' "$game/mods_instalados/hachas_de_hielo_2.txt"
expect_true "one id: the first record untouched" test "$record" = "$(cat "$game/mods_instalados/hachas_de_hielo.txt")"

# -- jugar starts the game in its folder; exit 2 when it can't --------------
game_starts() { grep -c '^inicio' "$game/Vastrelle.inicio.txt" 2>/dev/null || true; }
started_once() { test "$(game_starts)" = 1; }
game_gone() { wine "$build/bin/window_driver.exe" wait-process-gone Vastrelle.exe >/dev/null 2>&1; }
fresh_kit
run_talleron "$kit" --es jugar
expect_code "jugar" 0
expect_contains "jugar note" "  NOTA   Abriendo el juego... Si al empezar sale un aviso arriba, es de algún mod."
expect_true "the game started in its own folder" \
  wait_until 180 grep -qF "carpeta	$(winpath "$game")" "$game/Vastrelle.inicio.txt"
touch "$game/Vastrelle.parar"
expect_true "the game ends" game_gone
rm -f "$game/Vastrelle.parar" "$game/Vastrelle.inicio.txt"
# With the game open, jugar says what the window's "4. Play" says and starts
# no second game: exit code 2, nothing was done.
(cd "$game" && exec wine ./Vastrelle.exe --segundos 900 >/dev/null 2>&1) &
running=$!
expect_true "the game runs" wait_until 180 started_once
run_talleron "$kit" --en jugar
expect_output "jugar with the game open" 2 "$(head -2 "$e2e_out")"$'\n'"  Vastrelle is already open. If you just installed a mod, close it and start it again to see it."$'\n'
run_talleron "$kit" --es jugar
expect_output "jugar with the game open (es)" 2 "$(head -2 "$e2e_out")"$'\n'"  Vastrelle ya está abierto. Si acabas de instalar un mod, ciérralo y vuelve a abrirlo para verlo."$'\n'
expect_true "no second game ($(game_starts) starts)" test "$(game_starts)" = 1
touch "$game/Vastrelle.parar"
wait "$running"
printf 'not a program' > "$game/Vastrelle.exe"
run_talleron "$kit" --es jugar
expect_code "jugar without a game program" 2
expect_contains "jugar failure" "  No se pudo abrir el juego."

# -- the kit stopped at ten moments of a large install ----------------------
fresh_kit
mkdir -p "$kit/mis_mods/grande/mods/sounds"
for i in $(seq 1 400); do head -c 3000 /dev/urandom > "$kit/mis_mods/grande/mods/sounds/s$i.ogg"; done
(cd "$game/mods" && find . -type f -name '*.json' | head -20) | while read -r f; do
  mkdir -p "$kit/mis_mods/grande/mods/$(dirname "$f")"; printf '{"grande": 1}' > "$kit/mis_mods/grande/mods/$f"
done
before="$(tree_digest "$game")"
start=$(date +%s%N)
run_talleron "$kit" --en instalar --si
took=$(( ($(date +%s%N) - start) / 1000000 ))
run_talleron "$kit" --en quitar grande
expect_true "large install undone" test "$before" = "$(tree_digest "$game")"
for i in $(seq 1 10); do
  delay_ms=$(( took * i / 11 ))
  # The mod is named by its path, which holds this run's own temporary
  # folder: the kill reaches this install alone, not those of other tests.
  (cd "$kit" && exec wine ./Talleron.exe --en instalar --si "$(winpath "$kit/mis_mods/grande")" >/dev/null 2>&1) &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  pkill -9 -f "instalar --si .*$(basename "$top")" 2>/dev/null; kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  installed_then=$(grep -c . "$game/mods_instalados/grande.txt" 2>/dev/null)
  echo "stopped after ${delay_ms} of ${took} ms: ${installed_then:-no} manifest lines"
  run_talleron "$kit" --en quitar grande
  expect_true "stopped after ${delay_ms} ms of ${took}: quitar gives the game back" test "$before" = "$(tree_digest "$game")"
done

e2e_finish
