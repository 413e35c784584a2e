#!/usr/bin/env bash
# Hostile and awkward names and archives: manifest entries that name Windows
# devices, mods whose share file would be a device or an overlong name, and
# .zip archives whose names start with "./", differ only in letter case or
# whose members share their bytes; every reason a .zip is refused for, in both
# languages; names the import once blamed on the disk; mods whose .zip the
# import would refuse, not shared; a mod's name with control characters. The
# game tree is compared before and after.
#   archive_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'touch "$top/release"; rm -rf "$top"' EXIT
fresh_kit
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
# When it still can't be written, the reason is named: the mod's own earlier
# .zip, held open by another program, can't be replaced.
share_mod tapado "Tapado" "1"
cp "$kit/para_compartir/tapado_v1.zip" "$top/tapado_v1.zip"
(cd "$top" && exec wine "$build/bin/hold_file.exe" "$(winpath "$kit/para_compartir/tapado_v1.zip")" \
   "$(winpath "$top/held")" "$(winpath "$top/release")" >/dev/null 2>&1) &
holder=$!
wait_for_file "$top/held"
run_talleron "$kit" --en compartir "$(winpath "$kit/mis_mods/tapado")"
expect_code "compartir blocked" 1
expect_contains "blocked reason" "  Couldn't make the .zip: can't write para_compartir\\tapado_v1.zip (is it open in another program, or is the disk full?)"
run_talleron "$kit" --es compartir "$(winpath "$kit/mis_mods/tapado")"
expect_code "compartir blocked es" 1
expect_contains "blocked reason es" "  No se pudo hacer el .zip: no se puede escribir para_compartir\\tapado_v1.zip (¿está abierto en otro programa, o falta espacio en el disco?)"
touch "$top/release"; wait "$holder"
expect_true "the held .zip untouched" cmp -s "$kit/para_compartir/tapado_v1.zip" "$top/tapado_v1.zip"
expect_true "no other share made for it" test -z "$(ls "$kit/para_compartir" | grep '^tapado_[0-9]')"
# A shared device-named mod comes back into another kit whole.
fixture_kit "$top/k2"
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
# Named like the import's own work files, a path longer than Windows takes at
# once, and one name longer than Windows takes (the tests further down).
for name in ["en_uso.lock", "carpeta_de_trabajo_del_kit.txt", "ruta_larga"]:
    deep = "mods/models/" + "a" * 120 + "/" + "b" * 170 + ".vox" if name == "ruta_larga" else "mods/items/a.json"
    make(name + ".zip", [("mod.json", '{"nombre": "Mod %s"}' % name), (deep, "[]")])
make("nombre_largo.zip", [("mod.json", "{}"), ("mods/items/" + "n" * 295 + ".json", "[]")])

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
# Every reason the .zip reader gives, in the interface language; a member
# named twice and one that is both a file and a folder have their own.
python3 - "$z" <<'PY'
import os, struct, sys, zlib
z = sys.argv[1]
def write(name, data):
    open(os.path.join(z, name), "wb").write(data)
def stored(members):  # [(name, bytes)] -> archive bytes, names UTF-8
    out, directory = b"", b""
    for name, data in members:
        raw = name.encode()
        crc = zlib.crc32(data)
        directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0x800, 0, 0, 33, crc, len(data), len(data),
                                 len(raw), 0, 0, 0, 0, 0x20, len(out)) + raw
        out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0x800, 0, 0, 33, crc, len(data), len(data), len(raw), 0) + raw + data
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(members), len(members), len(directory), len(out), 0)
    return out + directory + end
def patch_central(archive, offset, fmt, value):  # a field of the first central record
    at = archive.index(b"PK\x01\x02") + offset
    return archive[:at] + struct.pack(fmt, value) + archive[at + struct.calcsize(fmt):]
good = stored([("mods/items/a.json", b"[]")])
write("nozip.zip", b"just some text, no archive at all")
write("roto.zip", good.replace(b"PK\x01\x02", b"PK\x01\x03"))
write("cifrado.zip", patch_central(good, 8, "<H", 0x801))
write("metodo.zip", patch_central(good, 10, "<H", 12))
write("danado.zip", patch_central(good, 16, "<I", 1))
write("enorme.zip", patch_central(good, 24, "<I", 0xFFFFFFF0))
write("muchos.zip", struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 20001, 20001, 0, 0, 0))
packed = stored([("mods/items/d.json", b"\x07")])
write("desinflar.zip", patch_central(patch_central(packed, 10, "<H", 8), 24, "<I", 10))
write("peligroso.zip", stored([("../fuera.json", b"[]")]))
write("doble.zip", stored([("mods/items/a.json", b"[]"), ("mods/items/a.json", b"[1]")]))
write("archivo_y_carpeta.zip", stored([("mods/items", b"x"), ("mods/items/a.json", b"[]")]))
PY
# zip_reason ZIP ENGLISH_REASON SPANISH_REASON
zip_reason() {
  run_talleron "$kit" --en importar "$(winpath "$z/$1")"
  expect_code "$1 refused" 1
  expect_contains "$1 reason (en)" "  Couldn't open '$1': $2"
  run_talleron "$kit" --es importar "$(winpath "$z/$1")"
  expect_contains "$1 reason (es)" "  No se pudo abrir «$1»: $3"
}
zip_reason nozip.zip "it isn't a .zip (or it's incomplete)" "no es un .zip (o está incompleto)"
zip_reason roto.zip "the .zip is broken" "el .zip está roto"
zip_reason cifrado.zip "it's encrypted (with a password)" "está cifrado (con contraseña)"
zip_reason metodo.zip "it uses a compression the kit can't read (save it as a normal .zip)" \
  "usa una compresión que el kit no lee (guárdalo como .zip normal)"
zip_reason danado.zip "'mods/items/a.json' is damaged" "«mods/items/a.json» está dañado"
zip_reason enorme.zip "it's too big" "es demasiado grande"
zip_reason muchos.zip "it holds too many files" "tiene demasiados archivos"
zip_reason desinflar.zip "'mods/items/d.json' can't be unpacked" "no se puede descomprimir «mods/items/d.json»"
zip_reason peligroso.zip "it holds a file with a dangerous path ('../fuera.json'), so it isn't opened" \
  "trae un archivo con una ruta peligrosa («../fuera.json»): no se abre"
zip_reason device.zip "it holds a file named 'aux.json' ('mods/items/aux.json'), and Windows can't hold that name: it's a name Windows keeps for itself." \
  "trae un archivo llamado «aux.json» («mods/items/aux.json»), y Windows no admite ese nombre: es un nombre que Windows se reserva."
zip_reason doble.zip "it holds the file 'mods/items/a.json' twice, so it isn't opened" \
  "trae dos veces el archivo «mods/items/a.json»: no se abre"
zip_reason archivo_y_carpeta.zip "'mods/items' is both a file and a folder, so it isn't opened" \
  "«mods/items» es a la vez un archivo y una carpeta: no se abre"
mkdir -p "$z/ilegible.zip"
zip_reason ilegible.zip "the file can't be read" "no se puede leer el archivo"
expect_true "mis_mods untouched by refusals" test "$mods_before" = "$(tree_digest "$kit/mis_mods")"
run_talleron "$kit" --en importar "$(winpath "$z/puntos.zip")"
expect_code "names starting with ./" 0
expect_contains "puntos added" "  Added 'Puntos' to your mods."
expect_true "puntos files" test -f "$kit/mis_mods/puntos/mods/items/p.json" -a -f "$kit/mis_mods/puntos/mods/items/q.json"

# -- importar: names the import once blamed on the disk ----------------------
# .zip files named like the import's own work files, and a path longer than
# Windows takes at once, are imported; a name longer than Windows takes and a
# folder whose name ends in a dot are refused by name.
mods_before="$(tree_digest "$kit/mis_mods")"
# imported ZIP FOLDER : imported in both languages, into mis_mods\FOLDER.
imported() {
  for language in en es; do
    run_talleron "$kit" "--$language" importar "$(winpath "$z/$1")"
    expect_code "$1 imported ($language)" 0
    if [ "$language" = en ]; then added="  Added 'Mod $2' to your mods."; else added="  Añadido «Mod $2» a tus mods."; fi
    expect_contains "$1 added ($language)" "$added"
    expect_true "$1 in mis_mods ($language)" test -f "$kit/mis_mods/$2/mod.json"
    rm -rf "$kit/mis_mods/$2"
  done
}
imported en_uso.lock.zip en_uso.lock
imported carpeta_de_trabajo_del_kit.txt.zip carpeta_de_trabajo_del_kit.txt
imported ruta_larga.zip ruta_larga
long_name="mods/items/$(printf 'n%.0s' $(seq 295)).json"
zip_reason nombre_largo.zip "it holds a file whose name is too long for Windows ('$long_name'), so it isn't opened" \
  "trae un archivo con un nombre demasiado largo para Windows («$long_name»): no se abre"
mkdir -p "$top/trail.dot./mods/items"
printf '[]' > "$top/trail.dot./mods/items/a.json"
printf '{"nombre": "Punto"}' > "$top/trail.dot./mod.json"
banner_en=$'Vastrelle \xc2\xb7 Mod kit 1.5 (Alpha 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 and 0.8)\n'"Game: $(winpath "$game")"$'\n'
banner_es=$'Vastrelle \xc2\xb7 Kit de mods 1.5 (Alfa 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 y 0.8)\n'"Juego: $(winpath "$game")"$'\n'
run_talleron "$kit" --en importar "$(winpath "$top/trail.dot.")"
expect_output "a folder ending in a dot (en)" 1 "$banner_en  'trail.dot.' won't do as a folder name on Windows (it ends in a space or a dot, or it's a name Windows keeps for itself): rename it before importing it."$'\n'
run_talleron "$kit" --es importar "$(winpath "$top/trail.dot.")"
expect_output "a folder ending in a dot (es)" 1 "$banner_es  «trail.dot.» no vale como nombre de carpeta en Windows (acaba en espacio o en punto, o es un nombre que Windows se reserva): cámbiale el nombre antes de importarlo."$'\n'
expect_true "mis_mods untouched by the refusals by name" test "$mods_before" = "$(tree_digest "$kit/mis_mods")"

# -- compartir: what the kit's import would refuse is not shared -------------
# Names made on the Linux side of the drive, as no Windows program makes them.
twins="$kit/mis_mods/gemelos"
mkdir -p "$twins/mods/items"
printf '{"nombre": "Gemelos"}' > "$twins/mod.json"
printf '[]' > "$twins/mods/items/a.json"; printf '[1]' > "$twins/mods/items/A.json"
colon="$kit/mis_mods/dospuntos"
mkdir -p "$colon/mods/items"
printf '{"nombre": "Dos puntos"}' > "$colon/mod.json"
printf '[]' > "$colon/mods/items/a:b.json"
shares_before="$(ls -A "$kit/para_compartir")"
refused_share() {  # refused_share FOLDER LANGUAGE EXPECTED_LINE
  run_talleron "$kit" "--$2" compartir "$(winpath "$kit/mis_mods/$1")"
  expect_code "compartir $1 refused ($2)" 1
  expect_contains "compartir $1 reason ($2)" "$3"
  expect_true "compartir $1 leaves no .zip ($2)" test "$(ls -A "$kit/para_compartir")" = "$shares_before"
}
refused_share gemelos en "  Can't share it: it holds two files whose names differ only in letter case ('mods\\items\\"
refused_share gemelos en "on Windows they'd be the same file: delete or rename one. The kit's import would refuse that .zip."
refused_share gemelos es "  No se puede compartir: trae dos archivos cuyos nombres sólo se distinguen en mayúsculas y minúsculas («mods\\items\\"
refused_share dospuntos en "  Can't share it: the name 'mods\\items\\a:b.json' won't do on Windows (it holds \\ / : * ? \" < > | or a control character, ends in a dot or a space, or it's a name Windows keeps for itself): rename it. The kit's import would refuse that .zip."
refused_share dospuntos es "  No se puede compartir: el nombre «mods\\items\\a:b.json» no vale en Windows (lleva \\ / : * ? \" < > | o un carácter de control, acaba en punto o en espacio, o es un nombre que Windows se reserva): cámbialo. La importación del kit rechazaría ese .zip."
rm -rf "$twins" "$colon"

# -- a mod's name with control characters reaches no terminal ---------------
# Escape sequences, a bell, a line end and a right-to-left override, as a
# hand-made or downloaded mod.json may hold them: shown by their pictures,
# the override dropped, every line one line.
mkdir -p "$kit/mis_mods/raro/mods/items"
printf '[]' > "$kit/mis_mods/raro/mods/items/raro.json"
printf '{"nombre": "\\u001b[31mRojo\\u0007\\r\\nL\\u00ednea\\u202edcba"}' > "$kit/mis_mods/raro/mod.json"
shown_name="␛[31mRojo␇␍␊Líneadcba"
no_controls() { ! LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$e2e_out" && ! grep -q $'\u202e' "$e2e_out"; }
run_talleron "$kit" --en revisar 'mis_mods\raro'
expect_contains "revisar shows the name's controls" "== $shown_name  (raro)  1 files"
expect_true "revisar writes no control character" no_controls
run_talleron "$kit" --es instalar 'mis_mods\raro'
expect_contains "instalar shows the name's controls" "Instalado «$shown_name»"
expect_true "instalar writes no control character" no_controls
run_talleron "$kit" --en quitar
# The install record keeps the name on one line (its line ends as spaces).
expect_contains "the list of installed mods shows the name's controls" "  raro  (␛[31mRojo␇  Líneadcba)"
expect_true "quitar writes no control character" no_controls
run_talleron "$kit" --en quitar raro
expect_true "quitar raro writes no control character" no_controls
rm -rf "$kit/mis_mods/raro"
expect_true "game untouched at the end" test "$game_before" = "$(tree_digest "$game")"
e2e_finish
