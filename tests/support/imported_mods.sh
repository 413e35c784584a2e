# Shared by the scripts that import mods into the main window (after
# window_driving.sh, with kit, top and model set; model is a mod made by
# "nuevo"): mods made from the model, zipped, looked for in mis_mods, and the
# report pane as the driver's last "text 113" printed it.

# mod_folder FOLDER NAME : a mod made from the model, named NAME in its mod.json.
mod_folder() {
  mkdir -p "$(dirname "$1")"
  cp -r "$model" "$1"
  python3 - "$1/mod.json" "$2" <<'PY'
import json, sys
mod = json.load(open(sys.argv[1], encoding="utf-8"))
mod["nombre"] = sys.argv[2]
mod["version"] = "2.0"
json.dump(mod, open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False)
PY
}
# zip_of ZIP FOLDER : FOLDER, its own name included, zipped into ZIP.
zip_of() { python3 -c 'import os,shutil,sys; shutil.make_archive(sys.argv[1][:-4], "zip", os.path.dirname(sys.argv[2]), os.path.basename(sys.argv[2]))' "$1" "$2"; }
# has_mod NAME : a folder of mis_mods holds the mod named NAME.
has_mod() { grep -qlF "\"nombre\": \"$1\"" "$kit"/mis_mods/*/mod.json; }
# pane_in_order TEXT... : the report pane, as the last "text 113" printed it,
# holds each text, each after the one before.
pane_in_order() {
  python3 - "$top/driver.out" "$@" <<'PY'
import sys
pane = open(sys.argv[1], encoding="utf-8").read()
at = 0
for text in sys.argv[2:]:
    found = pane.find(text, at)
    if found < 0:
        print(f"    pane lacks, in order: {text}")
        sys.exit(1)
    at = found + len(text)
PY
}
# engine_checked FOLDER : the stand-in engines (their control with "log": true)
# were asked to load the game with the mod of mis_mods\FOLDER.
engine_checked() { cat "$kit"/kit/motores/*.log 2>/dev/null | grep -qF "mis_mods\\\\$1\\\\"; }
# big_mod_zip ZIP FOLDER NAME : a mod named NAME in FOLDER, zipped into ZIP,
# with 3,030 files in all, most of them stickers of incompressible bytes:
# about 50 MB zipped, as a big download is. Its source goes once it is zipped.
big_mod_zip() {
  local source="$top/big_mod_source"
  mod_folder "$source/$2" "$3"
  python3 - "$source/$2" 3030 $((50 * 1024 * 1024)) <<'PY'
import os, random, sys
folder, total, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
have = sum(len(files) for _, _, files in os.walk(folder))
stickers = os.path.join(folder, "mods", "stickers")
os.makedirs(stickers, exist_ok=True)
random.seed(51)
each = size // (total - have)
for n in range(total - have):
    with open(os.path.join(stickers, f"pegatina_{n:04d}.png"), "wb") as out:
        out.write(random.randbytes(each))
PY
  python3 -c 'import os,sys,zipfile
folder, name = sys.argv[2], os.path.basename(sys.argv[2])
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED, compresslevel=1) as z:
    for root, _, files in os.walk(folder):
        for f in files:
            path = os.path.join(root, f)
            z.write(path, os.path.join(name, os.path.relpath(path, folder)))' "$1" "$source/$2"
  rm -rf "$source"
}
