#!/usr/bin/env bash
# Hostile and awkward names and archives: manifest entries that name Windows
# devices, mods whose share file would be a device or an overlong name, and
# .zip archives whose names start with "./", differ only in letter case or
# whose members share their bytes. The game tree is compared before and after.
#   archive_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT
bash "$root/fixtures/make_fixture_kit.sh" "$build" "$top/k" >/dev/null || exit 1
kit="$top/k/Talleron"; game="$top/k/Vastrelle"
game_before="$(tree_digest "$game")"

# -- quitar: device names in a manifest are left alone, like ".." -----------
run_talleron "$kit" --es nuevo --nombre "Uno"
run_talleron "$kit" --en instalar
expect_code "instalar" 0
printf 'nuevo\tCON\r\nnuevo\tNUL\r\nnuevo\titems\\aux.json\r\nsustituido\tcom1.txt\r\ncarpeta_creada\tLPT1\r\n' \
  >> "$game/mods_instalados/uno.txt"
run_talleron "$kit" --en quitar uno
expect_code "quitar with device entries" 0
expect_contains "device entry warned" "  mods_instalados: the entry 'items\\aux.json' points outside the game's mods folder; it's left alone"
expect_contains "removed" "  Removed 'Uno' from the game: "
expect_true "game as before after quitar" test "$game_before" = "$(tree_digest "$game")"

# -- nuevo: a mod named as a device gets an id that names no device ---------
run_talleron "$kit" --en nuevo --nombre "nul"
expect_code "nuevo nul" 0
expect_contains "nuevo nul line" "  Created your mod 'nul' in mis_mods\\nul_mod."
expect_true "nul_mod made" test -f "$kit/mis_mods/nul_mod/mod.json"
rm -rf "$kit/mis_mods/nul_mod"

# -- compartir: the share file is always a plain file name ------------------
share_mod() {  # share_mod FOLDER NAME VERSION
  mkdir -p "$kit/mis_mods/$1/mods/items"
  printf '[]' > "$kit/mis_mods/$1/mods/items/a.json"
  python3 -c 'import json,sys; json.dump({"nombre": sys.argv[2], "version": sys.argv[3]}, open(sys.argv[1], "w"))' \
    "$kit/mis_mods/$1/mod.json" "$2" "$3"
  run_talleron "$kit" --en compartir "$(winpath "$kit/mis_mods/$1")"
}
for device in nul con aux com1 lpt1; do
  share_mod "mod_$device" "$device" ""
  expect_code "compartir $device" 0
  expect_contains "compartir $device line" "  Ready to share: ${device}_mod.zip"
  expect_true "$device share file" test -s "$kit/para_compartir/${device}_mod.zip"
done
share_mod largo "Largo" "$(printf 'v%.0s' $(seq 300))"
expect_code "compartir long version" 0
expect_true "long version cut" test -s "$kit/para_compartir/largo_v$(printf 'v%.0s' $(seq 73)).zip"
share_mod control "Control" $'1\t2\n3\x7f'
expect_code "compartir control version" 0
expect_true "control characters replaced" test -s "$kit/para_compartir/control_v1_2_3_.zip"
# When it still can't be written, the reason is named.
mkdir -p "$kit/para_compartir/tapado_v1.zip"
share_mod tapado "Tapado" "1"
expect_code "compartir blocked" 1
expect_contains "blocked reason" "  Couldn't make the .zip: can't write para_compartir\\tapado_v1.zip (is it open in another program, or is the disk full?)"
run_talleron "$kit" --es compartir "$(winpath "$kit/mis_mods/tapado")"
expect_contains "blocked reason es" "  No se pudo hacer el .zip: no se puede escribir para_compartir\\tapado_v1.zip (¿está abierto en otro programa, o falta espacio en el disco?)"
# A shared device-named mod comes back into another kit whole.
bash "$root/fixtures/make_fixture_kit.sh" "$build" "$top/k2" >/dev/null || exit 1
run_talleron "$top/k2/Talleron" --en importar "$(winpath "$kit/para_compartir/nul_mod.zip")"
expect_code "import the nul share" 0
expect_true "same files" test "$(tree_digest "$kit/mis_mods/mod_nul")" = "$(tree_digest "$top/k2/Talleron/mis_mods/mod_nul")"

# -- importar: awkward and hostile archives ---------------------------------
z="$top/zips"; mkdir -p "$z"
python3 - "$z" <<'PY'
import os, struct, sys, zipfile, zlib
z = sys.argv[1]
def make(name, members):
    with zipfile.ZipFile(os.path.join(z, name), "w", zipfile.ZIP_DEFLATED) as archive:
        for member, data in members:
            archive.writestr(member, data)
make("puntos.zip", [("./", ""), ("./mods/", ""), ("./mods/items/p.json", "[]"), ("./mod.json", '{"name": "Puntos"}'),
                    ("./mods//items/./q.json", "[]")])
make("mayus.zip", [("mods/items/A.json", "[]"), ("mods/items/a.json", "[]")])
make("device.zip", [("mods/items/aux.json", "[]")])

# 2,000 members whose central records all point at one deflated block.
data = bytes(range(256)) * 400  # 2,000 times 100 KiB stays below the size cap
packed = zlib.compress(data, 9)[2:-4]
crc = zlib.crc32(data)
local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0x800, 8, 0, 33, crc, len(packed), len(data), 12, 0)
body = local + b"mods/a0.vox" + b"x" + packed
directory = b""
count = 2000
for i in range(count):
    member = ("mods/a%d.vox" % i).encode()
    directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0x800, 8, 0, 33, crc, len(packed), len(data),
                             len(member), 0, 0, 0, 0, 0x20, 0) + member
end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, len(directory), len(body), 0)
open(os.path.join(z, "bomba.zip"), "wb").write(body + directory + end)
PY
mods_before="$(tree_digest "$kit/mis_mods")"
run_talleron "$kit" --en importar "$(winpath "$z/bomba.zip")"
expect_code "overlapping members" 1
expect_contains "overlap line" "  Couldn't open 'bomba.zip': several of its files share the same data ('mods/a0.vox' and 'mods/a1.vox'), as in .zip files made to fill up the disk."
run_talleron "$kit" --es importar "$(winpath "$z/bomba.zip")"
expect_contains "overlap line es" "  No se pudo abrir «bomba.zip»: varios de sus archivos comparten los mismos datos («mods/a0.vox» y «mods/a1.vox»), como en los .zip hechos para llenar el disco."
run_talleron "$kit" --en importar "$(winpath "$z/mayus.zip")"
expect_code "names differing in case" 1
expect_contains "case line" "  Couldn't open 'mayus.zip': it holds two files whose names differ only in letter case ('mods/items/A.json' and 'mods/items/a.json'); on Windows they'd be the same file."
run_talleron "$kit" --es importar "$(winpath "$z/mayus.zip")"
expect_contains "case line es" "  No se pudo abrir «mayus.zip»: trae dos archivos cuyos nombres sólo se distinguen en mayúsculas y minúsculas («mods/items/A.json» y «mods/items/a.json»); en Windows serían el mismo archivo."
run_talleron "$kit" --en importar "$(winpath "$z/device.zip")"
expect_code "device member" 1
expect_contains "device line" "  Couldn't open 'device.zip': trae un archivo con una ruta peligrosa («mods/items/aux.json»): no se abre"
expect_true "mis_mods untouched by refusals" test "$mods_before" = "$(tree_digest "$kit/mis_mods")"
run_talleron "$kit" --en importar "$(winpath "$z/puntos.zip")"
expect_code "names starting with ./" 0
expect_contains "puntos added" "  Added 'Puntos' to your mods."
expect_true "puntos files" test -f "$kit/mis_mods/puntos/mods/items/p.json" -a -f "$kit/mis_mods/puntos/mods/items/q.json"
expect_true "game untouched at the end" test "$game_before" = "$(tree_digest "$game")"
e2e_finish
