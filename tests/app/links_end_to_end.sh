#!/usr/bin/env bash
# Unix links inside a mod, as a mod copied from Linux or unpacked there can
# hold them and as Wine shows them (plain files and folders): importar of a
# folder, instalar and compartir never take what a link points at outside the
# mod.
#   links_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT
fresh_kit

outside="$top/outside"; mkdir -p "$outside/deep"
printf '[{"id": "secreto"}]' > "$outside/secret.json"
printf '[{"id": "hondo"}]' > "$outside/deep/items.json"

# A downloaded mod folder with one real file and links out of it.
download="$top/download/enlaces"
mkdir -p "$download/mods/items"
printf '[{"id": "enlaces_a", "name": "A"}]' > "$download/mods/items/enlaces.json"
ln -s "$outside" "$download/mods/afuera"
ln -s "$outside/secret.json" "$download/mods/items/secreto.json"

run_talleron "$kit" --en importar "$(winpath "$download")"
expect_code "importar a folder with links" 0
expect_true "the real file came" test -f "$kit/mis_mods/enlaces/mods/items/enlaces.json"
expect_true "no linked folder came" test ! -e "$kit/mis_mods/enlaces/mods/afuera"
expect_true "no linked file came" test ! -e "$kit/mis_mods/enlaces/mods/items/secreto.json"

# The same links put into a mod of mis_mods by hand.
ln -s "$outside" "$kit/mis_mods/enlaces/mods/afuera"
ln -s "$outside/secret.json" "$kit/mis_mods/enlaces/mods/items/secreto.json"
before="$(tree_digest "$game")"
run_talleron "$kit" --en instalar --si "$(winpath "$kit/mis_mods/enlaces")"
expect_code "instalar a mod with links" 0
expect_true "the real file installed" test -f "$game/mods/items/enlaces.json"
expect_true "no linked folder installed" test ! -e "$game/mods/afuera"
expect_true "no linked file installed" test ! -e "$game/mods/items/secreto.json"
run_talleron "$kit" --en quitar enlaces
expect_true "game as before" test "$before" = "$(tree_digest "$game")"

run_talleron "$kit" --en compartir "$(winpath "$kit/mis_mods/enlaces")"
expect_code "compartir a mod with links" 0
zip_file="$(ls "$kit/para_compartir/"*.zip | head -1)"
members="$(python3 -c "import sys, zipfile; print('\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))" "$zip_file")"
expect_true "the real file shared" grep -q 'mods/items/enlaces.json' <<<"$members"
expect_true "nothing from outside shared" test -z "$(grep -E 'afuera|secreto' <<<"$members")"

e2e_finish
