#!/usr/bin/env bash
# Downloaded mods brought in with importar, in the real Talleron.exe under
# Wine, as players get them:
#  - folders as a zip tool unpacks a .zip ("Extract All" puts the .zip's own
#    folder inside one named after the .zip): each layout a .zip takes (the
#    mod at the root, one or two folders in, several mods) comes into
#    mis_mods from the unpacked folder as it does from the .zip; the kit's
#    own folders bring in neither its template nor mis_mods' mods again;
#  - a newer .zip of an installed mod: the refusal leads the player through
#    the removal to an import that works, with no orphan left behind;
#  - accented names as the zip tools of Linux (UTF-8 without the flag),
#    Explorer (the OEM code page) and Info-ZIP (the Unicode path field) store
#    them arrive as the mod's JSON names them, and the mod checks clean;
#  - each refusal names its real reason, in both languages: nothing at the
#    path, an archive the kit doesn't read, an unfinished download, a .zip
#    another program holds, a .zip inside the .zip, a mod too far in, folder
#    names Windows can't hold. mis_mods and the game are compared after.
#   downloads_end_to_end.sh BUILD_FOLDER
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT

fresh_kit
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Hachas de hielo" >/dev/null 2>&1)
model="$top/modelo"
mv "$kit/mis_mods/hachas_de_hielo" "$model"

# mod_folder FOLDER NAME : a mod made from the model, named NAME in its mod.json.
mod_folder() {
  mkdir -p "$(dirname "$1")"
  cp -r "$model" "$1"
  python3 -c 'import json,sys; p=sys.argv[1]; d=json.load(open(p,encoding="utf-8")); d["nombre"]=sys.argv[2]; json.dump(d,open(p,"w",encoding="utf-8"),ensure_ascii=False)' \
    "$1/mod.json" "$2"
}
# set_field JSON_FILE KEY VALUE : one member of a JSON object file set.
set_field() {
  python3 -c 'import json,sys; p=sys.argv[1]; d=json.load(open(p,encoding="utf-8")); d[sys.argv[2]]=sys.argv[3]; json.dump(d,open(p,"w",encoding="utf-8"),ensure_ascii=False)' \
    "$1" "$2" "$3"
}
# zip_of ZIP FOLDER [MEMBER...] : what FOLDER holds (not FOLDER itself) zipped
# into ZIP, its files in sorted order, or the MEMBERs given in that order.
zip_of() {
  mkdir -p "$(dirname "$1")"
  python3 - "$@" <<'PY'
import os, sys, zipfile
archive, folder, given = sys.argv[1], sys.argv[2], sys.argv[3:]
members = given or sorted(os.path.relpath(os.path.join(at, name), folder).replace(os.sep, "/")
                          for at, _, names in os.walk(folder) for name in names)
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
    for member in members:
        z.write(os.path.join(folder, member), member)
PY
}
# fresh_mis_mods : mis_mods emptied, the kit's install records gone.
fresh_mis_mods() { rm -rf "$kit/mis_mods" "$game/mods_instalados"; mkdir -p "$kit/mis_mods"; }

# -- folders as "Extract All" leaves them, and their .zip files -------------------
# Each layout is what a .zip holds, made in $top/layouts/NAME: NAME.zip is
# made of it, and the folder "Extract All" makes of NAME.zip is
# $top/layouts/NAME itself.
layouts="$top/layouts"
mod_folder "$layouts/hachas_de_hielo/hachas_de_hielo" "Hachas de hielo"   # the mod's folder one folder in
mod_folder "$layouts/escudos_y_hachas/escudos" "Escudos"                  # several mods
mod_folder "$layouts/escudos_y_hachas/hachas" "Hachas"
mod_folder "$layouts/paquete/paquete/Uno" "Uno"                            # two folders in
mod_folder "$layouts/paquete/paquete/Dos" "Dos"
mod_folder "$layouts/suelto" "Suelto"                                       # the mod at the .zip's root
declare -A layout_mods=([hachas_de_hielo]="Hachas de hielo" [escudos_y_hachas]="Escudos,Hachas"
                        [paquete]="Dos,Uno" [suelto]="Suelto")
for name in hachas_de_hielo escudos_y_hachas paquete suelto; do
  zip_of "$top/zips/$name.zip" "$layouts/$name"
  fresh_mis_mods
  run_talleron "$kit" --en importar "$(winpath "$top/zips/$name.zip")"
  expect_code "the .zip of $name" 0
  from_zip="$(tree_digest "$kit/mis_mods")"
  fresh_mis_mods
  run_talleron "$kit" --en importar "$(winpath "$layouts/$name")"
  expect_code "the folder $name, as Extract All makes it" 0
  IFS=, read -ra names <<<"${layout_mods[$name]}"
  for mod in "${names[@]}"; do expect_contains "the folder $name brings $mod" "  Added '$mod' to your mods."; done
  expect_true "the folder $name comes in as its .zip does" test "$from_zip" = "$(tree_digest "$kit/mis_mods")"
done
expect_true "a mod at the root keeps its folder's name" test -f "$kit/mis_mods/suelto/mod.json"
fresh_mis_mods
run_talleron "$kit" --es importar "$(winpath "$layouts/escudos_y_hachas")"
expect_code "a folder of two mods (es)" 0
expect_contains "the first of two (es)" "  Añadido «Escudos» a tus mods."
expect_contains "the second of two (es)" "  Añadido «Hachas» a tus mods."
expect_true "both in mis_mods" test -f "$kit/mis_mods/escudos/mod.json" -a -f "$kit/mis_mods/hachas/mod.json"
# Given with a trailing backslash, as a shortcut may give a folder.
fresh_mis_mods
run_talleron "$kit" --en importar "$(winpath "$layouts/paquete")\\"
expect_code "two folders in, with a trailing backslash" 0
expect_true "both mods two folders in" test -f "$kit/mis_mods/Uno/mod.json" -a -f "$kit/mis_mods/Dos/mod.json"
# The kit's own folder holds its template two folders in: no mod of the player's.
fresh_mis_mods
run_talleron "$kit" --en importar "$(winpath "$kit")"
expect_code "the kit's own folder" 1
expect_contains "the kit's own folder isn't a mod" "  'Talleron' isn't a mod: a mod is a folder with a 'mods' folder inside."
expect_true "the template is not brought in" test -z "$(ls -A "$kit/mis_mods")"
# Nor mis_mods itself: its mods are there already.
run_talleron "$kit" --en importar "$(winpath "$top/zips/suelto.zip")"
run_talleron "$kit" --en importar 'mis_mods'
expect_code "mis_mods itself" 1
expect_contains "mis_mods itself isn't a mod" "  'mis_mods' isn't a mod: a mod is a folder with a 'mods' folder inside."
expect_true "mis_mods keeps its one mod" test "$(ls -A "$kit/mis_mods")" = suelto
rm -rf "$kit/mis_mods/suelto"
# Nor the folder that holds the kit and the game, where the template lies three folders in.
run_talleron "$kit" --en importar "$(winpath "$top/k")"
expect_code "the folder of the kit and the game" 1
expect_contains "the folder of the kit and the game isn't a mod" "  'k' isn't a mod: a mod is a folder with a 'mods' folder inside."
expect_true "the template is not brought in from above" test -z "$(ls -A "$kit/mis_mods")"

# -- a newer .zip of an installed mod ----------------------------------------------
fresh_mis_mods
game_before="$(tree_digest "$game")"
run_talleron "$kit" --en importar "$(winpath "$top/zips/hachas_de_hielo.zip")"
expect_code "the first import" 0
run_talleron "$kit" --en instalar 'mis_mods\hachas_de_hielo'
expect_code "installed" 0
set_field "$layouts/hachas_de_hielo/hachas_de_hielo/mod.json" version "2.0"
zip_of "$top/zips/hachas_de_hielo.zip" "$layouts/hachas_de_hielo"
for language in en es; do
  run_talleron "$kit" "--$language" importar "$(winpath "$top/zips/hachas_de_hielo.zip")"
  expect_code "the newer .zip while the mod is installed ($language)" 1
  if [ "$language" = en ]; then
    expect_contains "it says to remove it from the game first (en)" "  You already have a folder 'hachas_de_hielo' in mis_mods, and its mod 'Hachas de hielo' is installed in the game: remove it from the game first, then delete or rename the folder."
  else
    expect_contains "it says to remove it from the game first (es)" "  Ya tienes una carpeta «hachas_de_hielo» en mis_mods, y su mod «Hachas de hielo» está instalado en el juego: quítalo del juego primero, y luego borra la carpeta o cámbiale el nombre."
  fi
done
# The player does as told: removes it from the game, deletes the folder, imports.
run_talleron "$kit" --en quitar hachas_de_hielo
expect_code "removed from the game" 0
rm -rf "$kit/mis_mods/hachas_de_hielo"
run_talleron "$kit" --en importar "$(winpath "$top/zips/hachas_de_hielo.zip")"
expect_code "the newer .zip once the old one is out" 0
expect_contains "the newer .zip is added" "  Added 'Hachas de hielo' to your mods."
expect_true "the new version is in mis_mods" cmp -s "$layouts/hachas_de_hielo/hachas_de_hielo/mod.json" "$kit/mis_mods/hachas_de_hielo/mod.json"
run_talleron "$kit" --en estado
expect_true "no orphan is left behind" bash -c '! grep -q huerfano "$1" && grep -qP "^hachas_de_hielo\tsin_instalar" "$1"' _ "$e2e_out"
expect_true "the game as it was" test "$game_before" = "$(tree_digest "$game")"

# -- accented names from each system's zip tool ---------------------------------------
# The mod's folder "Cañón Élite" and a model lanza_cañón.vox that its item names.
accented="$top/acentos/Cañón Élite"
mod_folder "$accented" "Cañón Élite"
mv "$accented/mods/models/hachas_de_hielo/lanza.vox" "$accented/mods/models/hachas_de_hielo/lanza_cañón.vox"
sed -i 's#"hachas_de_hielo/lanza"#"hachas_de_hielo/lanza_cañón"#' "$accented/mods/items/hachas_de_hielo.json"
python3 - "$top/acentos" "$top/zips" <<'PY'
import os, struct, sys, zlib
source, out = sys.argv[1], sys.argv[2]
members = []
for folder, _, files in os.walk(source):
    for name in sorted(files):
        path = os.path.join(folder, name)
        members.append((os.path.relpath(path, source).replace(os.sep, "/"), open(path, "rb").read()))
def archive(name_bytes, flags, extra):  # name_bytes(name) -> the stored bytes; extra(name, raw) -> central extra
    body, directory = b"", b""
    for name, data in members:
        raw, crc = name_bytes(name), zlib.crc32(data)
        local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, flags, 0, 0, 33, crc, len(data), len(data), len(raw), 0)
        more = extra(name, raw)
        directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, flags, 0, 0, 33, crc, len(data), len(data),
                                 len(raw), len(more), 0, 0, 0, 0x20, len(body)) + raw + more
        body += local + raw + data
    return body + directory + struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(members), len(members), len(directory),
                                          len(body), 0)
none = lambda name, raw: b""
def unicode_path(name, raw):
    data = b"\x01" + struct.pack("<I", zlib.crc32(raw)) + name.encode()
    return struct.pack("<HH", 0x7075, len(data)) + data
forms = {
    "linux": (lambda n: n.encode(), 0, none),                   # UTF-8 without the flag
    "explorer": (lambda n: n.encode("cp437"), 0, none),         # the OEM code page
    # A Latin-1 name, which neither code page reads right, and the Unicode
    # path field beside it, as Info-ZIP writes on such a system.
    "infozip": (lambda n: n.encode("latin-1"), 0, unicode_path),
    "marcado": (lambda n: n.encode(), 0x800, none),             # UTF-8 with the flag
}
for form, (name_bytes, flags, extra) in forms.items():
    open(os.path.join(out, "acentos_%s.zip" % form), "wb").write(archive(name_bytes, flags, extra))
PY
for form in linux explorer infozip marcado; do
  fresh_mis_mods
  run_talleron "$kit" --en importar "$(winpath "$top/zips/acentos_$form.zip")"
  expect_code "accented names ($form)" 0
  expect_contains "the accented mod is added ($form)" "  Added 'Cañón Élite' to your mods."
  expect_true "its folder and model keep their names ($form)" \
    test -f "$kit/mis_mods/Cañón Élite/mods/models/hachas_de_hielo/lanza_cañón.vox"
  expect_true "it comes in as it was made ($form)" test "$(tree_digest "$accented")" = "$(tree_digest "$kit/mis_mods/Cañón Élite")"
  run_talleron "$kit" --en revisar "mis_mods\\Cañón Élite"
  expect_code "the accented mod checks clean ($form)" 0
done

# -- refusals that name their reason --------------------------------------------------
fresh_mis_mods
mods_before="$(tree_digest "$kit/mis_mods")"
d="$top/refusals"; mkdir -p "$d"
# refused WHAT ENGLISH SPANISH : importar WHAT (a path under $d) is refused with those lines.
refused() {
  run_talleron "$kit" --en importar "$(winpath "$d/$1")"
  expect_code "$1 refused (en)" 1
  expect_contains "$1 says why (en)" "  $2"
  run_talleron "$kit" --es importar "$(winpath "$d/$1")"
  expect_code "$1 refused (es)" 1
  expect_contains "$1 says why (es)" "  $3"
}
refused no_existe "Can't find '$(winpath "$d/no_existe")': there's no file or folder there." \
  "No se encuentra «$(winpath "$d/no_existe")»: ahí no hay ningún archivo ni carpeta."
refused no_existe.zip "Can't find '$(winpath "$d/no_existe.zip")': there's no file or folder there." \
  "No se encuentra «$(winpath "$d/no_existe.zip")»: ahí no hay ningún archivo ni carpeta."
for archive in hachas.rar hachas.7z; do
  printf 'not a zip' > "$d/$archive"
  refused "$archive" "'$archive' is an archive the kit can't read (.${archive#*.}): unpack it and add its folder, or make a .zip of it." \
    "«$archive» es un archivo comprimido que el kit no lee (.${archive#*.}): descomprímelo y añade su carpeta, o haz con él un .zip."
done
cp "$top/zips/hachas_de_hielo.zip" "$d/hachas.zip.crdownload"
refused hachas.zip.crdownload "'hachas.zip.crdownload' is a download that hasn't finished: the kit can't read it. Wait until it ends, then add what it downloaded." \
  "«hachas.zip.crdownload» es una descarga que aún no ha terminado: el kit no puede leerla. Espera a que termine y añade luego lo descargado."
# A .zip another program holds open, as a download or an unpacking still at work.
cp "$top/zips/hachas_de_hielo.zip" "$d/abierto.zip"
hold_open "$d/abierto.zip"
refused abierto.zip "Couldn't open 'abierto.zip': another program has it open: close that program and try again." \
  "No se pudo abrir «abierto.zip»: lo tiene abierto otro programa: ciérralo y vuelve a intentarlo."
let_go
# A .zip of .zip files, and a mod three folders in (a .zip and a folder).
mkdir -p "$top/dentro" && cp "$top/zips/hachas_de_hielo.zip" "$top/zips/escudos_y_hachas.zip" "$top/dentro/"
zip_of "$d/envoltorio.zip" "$top/dentro" hachas_de_hielo.zip
refused envoltorio.zip "'envoltorio.zip' holds another .zip, 'hachas_de_hielo.zip', and no mod: unpack 'envoltorio.zip' first, then add 'hachas_de_hielo.zip'." \
  "«envoltorio.zip» trae otro .zip, «hachas_de_hielo.zip», y ningún mod: descomprime primero «envoltorio.zip» y luego añade «hachas_de_hielo.zip»."
zip_of "$d/dos_zips.zip" "$top/dentro"
refused dos_zips.zip "'dos_zips.zip' holds other .zip files ('escudos_y_hachas.zip', 'hachas_de_hielo.zip') and no mod: unpack 'dos_zips.zip' first, then add those .zip files." \
  "«dos_zips.zip» trae otros .zip («escudos_y_hachas.zip», «hachas_de_hielo.zip») y ningún mod: descomprime primero «dos_zips.zip» y luego añade esos .zip."
mod_folder "$d/hondo/a/b/Hachas" "Hachas"
zip_of "$d/hondo.zip" "$d/hondo"
refused hondo.zip "'hondo.zip' holds a mod too far in for the kit to find: 'a/b/Hachas'. Unpack the .zip, then add that folder (the one with the 'mods' folder inside)." \
  "«hondo.zip» trae un mod demasiado adentro para que el kit lo encuentre: «a/b/Hachas». Descomprime el .zip y luego añade esa carpeta (la que tiene la carpeta «mods» dentro)."
refused hondo "'hondo' holds a mod too far in for the kit to find: '$(winpath "$d/hondo/a/b/Hachas")'. Add that folder itself (the one with the 'mods' folder inside)." \
  "«hondo» trae un mod demasiado adentro para que el kit lo encuentre: «$(winpath "$d/hondo/a/b/Hachas")». Añade esa carpeta (la que tiene la carpeta «mods» dentro)."
# Folder and file names Windows can't hold, as a .zip made elsewhere may hold them.
python3 - "$d" <<'PY'
import os, sys, zipfile
for zip_name, member in [("interrogacion.zip", "¿Hachas?/mods/items/a.json"),
                         ("dos_puntos.zip", "Hachas: Edición/mods/items/a.json"),
                         ("espacio.zip", "Hachas /mods/items/a.json"),
                         ("dispositivo.zip", "Hachas/mods/items/aux.json")]:
    with zipfile.ZipFile(os.path.join(sys.argv[1], zip_name), "w") as z:
        z.writestr(member, "[]")
PY
refused interrogacion.zip "Couldn't open 'interrogacion.zip': it holds a folder named '¿Hachas?', and Windows can't hold that name: it has '?' in it." \
  "No se pudo abrir «interrogacion.zip»: trae una carpeta llamada «¿Hachas?», y Windows no admite ese nombre: lleva «?»."
refused dos_puntos.zip "Couldn't open 'dos_puntos.zip': it holds a folder named 'Hachas: Edición', and Windows can't hold that name: it has ':' in it." \
  "No se pudo abrir «dos_puntos.zip»: trae una carpeta llamada «Hachas: Edición», y Windows no admite ese nombre: lleva «:»."
refused espacio.zip "Couldn't open 'espacio.zip': it holds a folder named 'Hachas ', and Windows can't hold that name: it ends in a space." \
  "No se pudo abrir «espacio.zip»: trae una carpeta llamada «Hachas », y Windows no admite ese nombre: acaba en espacio."
refused dispositivo.zip "Couldn't open 'dispositivo.zip': it holds a file named 'aux.json' ('Hachas/mods/items/aux.json'), and Windows can't hold that name: it's a name Windows keeps for itself." \
  "No se pudo abrir «dispositivo.zip»: trae un archivo llamado «aux.json» («Hachas/mods/items/aux.json»), y Windows no admite ese nombre: es un nombre que Windows se reserva."
expect_true "mis_mods untouched by the refusals" test "$mods_before" = "$(tree_digest "$kit/mis_mods")"
expect_true "the game untouched at the end" test "$game_before" = "$(tree_digest "$game")"
e2e_finish
