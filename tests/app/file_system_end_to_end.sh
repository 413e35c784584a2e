#!/usr/bin/env bash
# What the file system can do under a command: a folder of a mod that can't
# be listed (revisar, instalar and compartir fail instead of working on part
# of the mod), names it takes for one file (a .zip with Ñu.json and ñu.json,
# two installed mods with them), and a mod deeper than Windows' path limit.
# The game tree is compared before and after.
#   file_system_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
top="$(mktemp -d)"
trap 'chmod -R u+rwx "$top" 2>/dev/null; rm -rf "$top"' EXIT
fresh_kit
before="$(tree_digest "$game")"
same_game() { expect_true "$1: game as before" test "$before" = "$(tree_digest "$game")"; }

# -- a folder of the mod that can't be listed --------------------------------
# Run without root's rights to any folder, so that the folder's mode holds.
run_unprivileged() {
  local kit="$1"; shift
  run_started "$kit" sh "$root/tests/support/without_override.sh" wine ./Talleron.exe "$@"
}
mkdir -p "$kit/mis_mods/cerrado/mods/items/oculto"
printf '[{"id": "cerrado_a", "name": "A"}]' > "$kit/mis_mods/cerrado/mods/items/cerrado.json"
printf '[{"id": "cerrado_b", "name": "B"}]' > "$kit/mis_mods/cerrado/mods/items/oculto/b.json"
chmod 000 "$kit/mis_mods/cerrado/mods/items/oculto"
unreadable_en="Couldn't read the folder mods\\items\\oculto of the mod: without it the mod would be incomplete. Make sure it's still there and you can open it."
unreadable_es="No se pudo leer la carpeta mods\\items\\oculto del mod: sin ella el mod estaría incompleto. Comprueba que sigue ahí y que puedes abrirla."
run_unprivileged "$kit" --en revisar "$(winpath "$kit/mis_mods/cerrado")"
if [ "$e2e_code" = 77 ]; then
  echo "skipped the unlistable folder: $(cat "$e2e_out")"
else
  expect_code "unlisted: revisar" 1
  expect_contains "unlisted: revisar names the folder" "  ERROR  $unreadable_en"
  run_unprivileged "$kit" --es revisar "$(winpath "$kit/mis_mods/cerrado")"
  expect_contains "unlisted: revisar in Spanish" "  ERROR  $unreadable_es"
  run_unprivileged "$kit" --en instalar --si "$(winpath "$kit/mis_mods/cerrado")"
  expect_code "unlisted: forced install" 1
  expect_contains "unlisted: not installed" "  Not installed: $unreadable_en"
  expect_true "unlisted: nothing installed" test ! -e "$game/mods/items/cerrado.json"
  same_game "unlisted"
  run_unprivileged "$kit" --en compartir "$(winpath "$kit/mis_mods/cerrado")"
  expect_code "unlisted: compartir" 1
  expect_contains "unlisted: compartir names the folder" "  $unreadable_en"
  expect_true "unlisted: nothing shared" test -z "$(ls -A "$kit/para_compartir" 2>/dev/null)"
  mkdir -p "$top/descargas"; cp -r "$kit/mis_mods/cerrado" "$top/descargas/bajado" 2>/dev/null
  chmod 000 "$top/descargas/bajado/mods/items/oculto"
  run_unprivileged "$kit" --en importar "$(winpath "$top/descargas/bajado")"
  expect_code "unlisted: importar a folder" 1
  expect_contains "unlisted: importar names the folder" "  $unreadable_en"
  expect_true "unlisted: nothing imported" test ! -e "$kit/mis_mods/bajado"
  expect_true "unlisted: no work folder left" test -z "$(ls -A "$kit/mis_mods" | grep -v '^cerrado$')"
fi
chmod 755 "$kit/mis_mods/cerrado/mods/items/oculto"
rm -rf "$kit/mis_mods/cerrado" "$kit/para_compartir"

# -- a .zip holding two names the file system takes for one file -------------
python3 - "$top/gemelos.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as archive:
    archive.writestr("gemelos/mods/items/\u00d1u.json", '[{"id": "nu_a"}]')
    archive.writestr("gemelos/mods/items/\u00f1u.json", '[{"id": "nu_b"}]')
PY
run_talleron "$kit" --en importar "$(winpath "$top/gemelos.zip")"
expect_code "twins: importar" 1
expect_contains "twins: refused" "  Couldn't open 'gemelos.zip': it holds two files whose names differ only in letter case ('gemelos/mods/items/Ñu.json' and 'gemelos/mods/items/ñu.json'); on Windows they'd be the same file."
expect_true "twins: nothing added" test -z "$(ls -A "$kit/mis_mods")"

# -- two installed mods whose files the file system takes for one ------------
mkdir -p "$kit/mis_mods/uno/mods/items" "$kit/mis_mods/dos/mods/items"
printf '[{"id": "uno_nu", "name": "Uno"}]' > "$kit/mis_mods/uno/mods/items/Ñu.json"
printf '[{"id": "dos_nu", "name": "Dos"}]' > "$kit/mis_mods/dos/mods/items/ñu.json"
run_talleron "$kit" --en instalar "$(winpath "$kit/mis_mods/uno")"
expect_code "twins: first install" 0
run_talleron "$kit" --en revisar "$(winpath "$kit/mis_mods/dos")"
expect_code "twins: revisar the second" 1
expect_contains "twins: clash named" "  ERROR  mods\\items\\ñu.json: the mod 'uno' already installed it. Two mods can't ship the same file; rename one."
run_talleron "$kit" --en instalar --si "$(winpath "$kit/mis_mods/dos")"
expect_code "twins: second install" 1
expect_contains "twins: second install refused" "  Not installed: it clashes with another installed mod."
expect_true "twins: the first mod's file stays" grep -q uno_nu "$game/mods/items/Ñu.json"
run_talleron "$kit" --en quitar uno
expect_code "twins: quitar" 0
same_game "twins"
rm -rf "$kit/mis_mods/uno" "$kit/mis_mods/dos"

# -- a mod deeper than Windows' path limit ------------------------------------
deep="$kit/mis_mods/hondo/mods/items"
while [ ${#deep} -lt 330 ]; do deep="$deep/carpeta_bastante_larga"; done
mkdir -p "$deep"
printf '[{"id": "hondo_a", "name": "Hondo"}]' > "$deep/hondo.json"
relative="${deep#"$kit/mis_mods/hondo/mods/"}"
run_talleron "$kit" --en instalar --si "$(winpath "$kit/mis_mods/hondo")"
expect_code "deep: install" 0
expect_contains "deep: installed" "  Installed 'hondo' into the game: 1 new file(s)."
expect_true "deep: the file is in the game" test -f "$game/mods/$relative/hondo.json"
run_talleron "$kit" --en compartir "$(winpath "$kit/mis_mods/hondo")"
expect_code "deep: compartir" 0
expect_true "deep: shared" python3 -c 'import sys, zipfile; sys.exit(0 if any(n.endswith("/hondo.json") for n in zipfile.ZipFile(sys.argv[1]).namelist()) else 1)' "$kit/para_compartir/hondo.zip"
run_talleron "$kit" --en quitar hondo
expect_code "deep: quitar" 0
same_game "deep"
rm -rf "$kit/mis_mods/hondo"
run_talleron "$kit" --en importar "$(winpath "$kit/para_compartir/hondo.zip")"
expect_code "deep: importar" 0
expect_true "deep: imported whole" test -f "$kit/mis_mods/hondo/mods/$relative/hondo.json"

e2e_finish
