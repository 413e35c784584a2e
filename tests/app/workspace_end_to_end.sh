#!/usr/bin/env bash
# nuevo, importar and compartir: a new mod from the template that checks
# clean, .zip archives and folders brought into mis_mods (and nothing written
# outside it), and a shared .zip that another kit imports unchanged.
#   workspace_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT
fresh_kit

# -- nuevo ------------------------------------------------------------------
run_talleron "$kit" --en nuevo --nombre "3 Espadas" --autor 'Ana "A"'
expect_code "nuevo checks clean" 0
expect_contains "nuevo created" "  Created your mod '3 Espadas' in mis_mods\\mod_3_espadas."
expect_contains "nuevo heading" "== 3 Espadas  (mod_3_espadas)  "
expect_true "mod folder made" test -d "$kit/mis_mods/mod_3_espadas/mods"
expect_true "author escaped in JSON" grep -qF 'Ana \"A\"' "$kit/mis_mods/mod_3_espadas/mod.json"
python3 -c "import json,sys; json.load(open(sys.argv[1], encoding='utf-8'))" "$kit/mis_mods/mod_3_espadas/mod.json"
expect_true "mod.json parses" test $? -eq 0
expect_true "nuevo checks without a warning" test -z "$(grep -E '^  (AVISO|ERROR) ' "$e2e_out")"
# What the window promises a new mod holds: a creature, a weapon, a food, a
# horde and a dungeon, each with its English name; the food is an item of its
# own that the game can make.
expect_true "a new mod holds a creature, a weapon, a food, a horde and a dungeon" python3 - "$kit/mis_mods/mod_3_espadas/mods" <<'PY'
import json, os, sys
mods = sys.argv[1]
def load(*path):
    return json.load(open(os.path.join(mods, *path), encoding="utf-8"))
items = load("items", "mod_3_espadas.json")
english = {entry["id"]: entry["name"] for entry in load("lang", "en", "items", "mod_3_espadas.json")}
weapons = [item["id"] for item in items if "weapon" in item]
foods = [item["id"] for item in items if "food" in item and "weapon" not in item]
made = {recipe["result"] for recipe in load("recipes", "mod_3_espadas.json")}
kinds = {folder: os.listdir(os.path.join(mods, *folder.split("/"))) for folder in ("mobs", "horde/hordes", "dungeons")}
ok = (len(weapons) == 1 and len(foods) == 1 and foods[0].startswith("mod_3_espadas_") and foods[0] in made
      and all(item["id"] in english for item in items) and all(len(files) == 1 for files in kinds.values()))
print(weapons, foods, sorted(made), kinds) if not ok else None
sys.exit(0 if ok else 1)
PY
run_talleron "$kit" --en nuevo --nombre "3 Espadas"
expect_code "nuevo twice" 2
expect_contains "nuevo refusal" "  You already have a mod in mis_mods\\mod_3_espadas. Pick another name."
run_talleron "$kit" --es nuevo --nombre "¿?"
expect_code "nuevo without letters" 2

# -- importar: .zip archives ------------------------------------------------
z="$top/zips"; mkdir -p "$z"
python3 - "$z" <<'PY'
import sys, zipfile, os
z = sys.argv[1]
def make(name, members, raw=False):
    with zipfile.ZipFile(os.path.join(z, name), "w", zipfile.ZIP_DEFLATED) as archive:
        for member, data in members:
            archive.writestr(member, data)
make("cool.zip", [("mods/items/cool_x.json", "[]"), ("mod.json", '{"name": "Cool"}')])
make("pack.zip", [("pack/One/mods/items/one_a.json", "[]"), ("pack/Two/mods/items/two_b.json", "[]")])
make("deep.zip", [("a/b/c/mods/x.json", "[]")])
make("escape.zip", [("../fuera/mods/x.json", "[]"), ("ok/mods/y.json", "[]")])
make("MAYUS.ZIP", [("mods/items/m.json", "[]")])
open(os.path.join(z, "roto.zip"), "wb").write(b"PK\x03\x04 this is not an archive at all")
PY
run_talleron "$kit" --en importar "$(winpath "$z/cool.zip")"
expect_code "import root mod" 0
expect_contains "import root mod line" "  Added 'Cool' to your mods."
expect_true "cool in mis_mods" test -f "$kit/mis_mods/cool/mods/items/cool_x.json"
run_talleron "$kit" --en importar "$(winpath "$z/pack.zip")"
expect_code "import two mods" 0
expect_true "One and Two" test -d "$kit/mis_mods/One/mods" -a -d "$kit/mis_mods/Two/mods"
run_talleron "$kit" --en importar "$(winpath "$z/deep.zip")"
expect_code "import no mod" 1
expect_contains "no mod line" "  'deep.zip' holds a mod too far in for the kit to find: 'a/b/c'. Unpack the .zip, then add that folder (the one with the 'mods' folder inside)."
run_talleron "$kit" --en importar "$(winpath "$z/roto.zip")"
expect_code "import corrupt" 1
expect_contains "corrupt line" "  Couldn't open 'roto.zip': "
run_talleron "$kit" --en importar "$(winpath "$z/escape.zip")"
expect_code "import ../ member" 1
expect_true "nothing written outside" test ! -e "$kit/fuera" -a ! -e "$kit/mis_mods/fuera" -a ! -e "$top/fuera"
run_talleron "$kit" --en importar "$(winpath "$z/MAYUS.ZIP")"
expect_code "import .ZIP" 0
expect_true "MAYUS in mis_mods" test -f "$kit/mis_mods/MAYUS/mods/items/m.json"

# -- importar: a folder -----------------------------------------------------
mkdir -p "$top/suelto/Carpeta Mod/mods/items"; printf '[]' > "$top/suelto/Carpeta Mod/mods/items/c.json"
run_talleron "$kit" --en importar "$(winpath "$top/suelto/Carpeta Mod")"
expect_code "import folder" 0
expect_true "folder copied" test -f "$kit/mis_mods/Carpeta Mod/mods/items/c.json"

# -- importar: names mis_mods can't take, and a mod already there -----------
# A mod folder named like the kit's work folders (which the kit clears), in a
# .zip or loose, and one whose name ends in a space (which Windows would cut
# into another name) are refused by name; nothing comes into mis_mods.
python3 - "$z" <<'PY2'
import sys, zipfile, os
with zipfile.ZipFile(os.path.join(sys.argv[1], "trampa.zip"), "w") as archive:
    archive.writestr(".talleron_importando_1/mod.json", '{"nombre": "Trampa"}')
    archive.writestr(".talleron_importando_1/mods/items/t.json", "[]")
PY2
mkdir -p "$top/raros/.talleron_importando_2/mods/items" "$top/raros/espacio /mods/items" "$top/raros/espacio/mods"
printf '[]' > "$top/raros/.talleron_importando_2/mods/items/t.json"
printf '[]' > "$top/raros/espacio /mods/items/e.json"
printf '{"nombre": "Espacio"}' > "$top/raros/espacio /mod.json"
mods_before="$(ls -A "$kit/mis_mods")"
for case in "zip|$(winpath "$z/trampa.zip")|'.talleron_importando_1' is named like the kit's work folders, which the kit deletes: rename it before importing it." \
            "folder|$(winpath "$top/raros/.talleron_importando_2")|'.talleron_importando_2' is named like the kit's work folders, which the kit deletes: rename it before importing it." \
            "space|$(winpath "$top/raros/espacio ")|'espacio ' won't do as a folder name on Windows (it ends in a space or a dot, or it's a name Windows keeps for itself): rename it before importing it."; do
  IFS='|' read -r label path line <<<"$case"
  run_talleron "$kit" --en importar "$path"
  expect_code "import refused by name ($label)" 1
  expect_contains "import refused by name ($label)" "  $line"
  expect_true "nothing new in mis_mods ($label)" test "$(ls -A "$kit/mis_mods")" = "$mods_before"
done
run_talleron "$kit" --es importar "$(winpath "$top/raros/espacio ")"
expect_contains "space, in Spanish" "  «espacio » no vale como nombre de carpeta en Windows (acaba en espacio o en punto, o es un nombre que Windows se reserva): cámbiale el nombre antes de importarlo."
# A mod already in mis_mods, however it is named: one answer, nothing copied.
for path in 'mis_mods\mod_3_espadas' 'mis_mods\mod_3_espadas\' '.\mis_mods\..\mis_mods\mod_3_espadas' \
            "$(winpath "$kit/mis_mods/mod_3_espadas")"; do
  run_talleron "$kit" --en importar "$path"
  expect_code "import of a mod in mis_mods ($path)" 0
  expect_contains "import of a mod in mis_mods ($path)" "  '3 Espadas' is already among your mods: there's nothing to import."
  expect_true "nothing new in mis_mods ($path)" test "$(ls -A "$kit/mis_mods")" = "$mods_before"
done
run_talleron "$kit" --es importar 'mis_mods\mod_3_espadas'
expect_contains "a mod in mis_mods, in Spanish" "  «3 Espadas» ya está en tus mods: no hay nada que importar."

# -- compartir, and the shared .zip imported into a fresh kit ---------------
run_talleron "$kit" --en compartir "$(winpath "$kit/mis_mods/mod_3_espadas")"
expect_code "compartir" 0
expect_contains "compartir line" "  Ready to share: mod_3_espadas"
shared="$(ls "$kit/para_compartir"/*.zip | head -1)"
expect_true "python reads the shared zip" python3 -c "import zipfile,sys; sys.exit(zipfile.ZipFile(sys.argv[1]).testzip() is not None)" "$shared"
# -- compartir with nothing to share says why, in both languages --------------
# A folder that isn't there, one that holds no mod, and a kit without mods.
fixture_kit "$top/k2"
for case in "en|$kit|mis_mods\nada|  There is no folder 'mis_mods\nada': name the folder of the mod to share." \
            "es|$kit|mis_mods\nada|  No hay ninguna carpeta «mis_mods\nada»: indica la carpeta del mod que quieres compartir." \
            "en|$kit|$(winpath "$z")|  '$(winpath "$z")' isn't a mod or a folder of mods: a mod is a folder with a 'mods' folder inside." \
            "es|$kit|$(winpath "$z")|  «$(winpath "$z")» no es un mod ni una carpeta con mods: un mod es una carpeta con otra carpeta «mods» dentro." \
            "en|$top/k2/Talleron||  There are no mods in mis_mods to share." \
            "es|$top/k2/Talleron||  No hay mods en mis_mods que compartir."; do
  IFS='|' read -r language in named line <<<"$case"
  shares_before="$(ls -A "$in/para_compartir" 2>/dev/null)"
  run_talleron "$in" "--$language" compartir ${named:+"$named"}
  expect_output "compartir ${named:-of an empty mis_mods} ($language)" 2 "$(head -2 "$e2e_out")"$'\n'"$line"$'\n'
  expect_true "compartir ${named:-of an empty mis_mods} ($language): nothing shared" \
    test "$(ls -A "$in/para_compartir" 2>/dev/null)" = "$shares_before"
done
run_talleron "$top/k2/Talleron" --en importar "$(winpath "$shared")"
expect_code "import the shared zip" 0
expect_true "same files after sharing" test "$(tree_digest "$kit/mis_mods/mod_3_espadas")" = "$(tree_digest "$top/k2/Talleron/mis_mods/mod_3_espadas")"

e2e_finish
