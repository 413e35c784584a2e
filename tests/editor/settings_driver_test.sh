#!/usr/bin/env bash
# The settings table of the real program, driven from outside by
# settings_driver.exe on a virtual screen as a player would use it, on a mod
# made by "nuevo"; after each run, the mod's copies compared with the game's:
#   "Use the game's" from the value dialog and from the row's menu: the
#       English copy never gets a null, and keeps only what the player changed;
#   "Duplicate this entry": the copy has its original's English text under
#       its own id; entries with ids pair with the game's by id (the game's
#       column, the blue of a changed row), after a duplicate and a delete;
#   editor:ajuste:<file>: the tree's changed marks show without scrolling
#       sideways, in both languages at 96 and 144 DPI (read from the texts
#       written beside the pictures).
#   settings_driver_test.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-settings-driver 1500 "$@"

fresh_kit
mod="$kit/mis_mods/mi_mod"
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Mi Mod" >/dev/null 2>&1)
game_before="$(tree_digest "$game")"

# drive NAME LANGUAGE STEP... : one run of the driver; every step must pass.
drive() {
  local name="$1" language="$2"; shift 2
  local out
  out="$(timeout 900 wine "$build/bin/settings_driver.exe" "$(winpath "$kit")" mi_mod "--$language" "$@" 2>/dev/null |
         tr -d '\r')"
  grep -v '^ok' <<<"$out" | sed "s/^/  $name: /" | head -20
  expect_true "$name: every step passed" test -z "$(grep '^FAIL' <<<"$out")"
  expect_true "$name: the driver ran to the end" grep -q '^ok the program ends' <<<"$out"
}

# expect_copy LABEL RELATIVE_PATH PYTHON_EXPRESSION : the mod's copy of the
# file, read as JSON into `mod` beside the game's `game`, makes the
# expression true; "none" as the expression: the mod has no such copy.
expect_copy() {
  local label="$1" relative="$2" expression="$3"
  if [ "$expression" = none ]; then
    expect_true "$label: no copy of $relative" test ! -e "$mod/mods/$relative"
    return
  fi
  python3 - "$mod/mods/$relative" "$game/mods/$relative" "$expression" <<'PY' ||
import json, sys
def load(path):
    try:
        return json.load(open(path, encoding='utf-8'))
    except OSError:
        return None
mod, game = load(sys.argv[1]), load(sys.argv[2])
def nulls(value):
    if value is None: return 1
    if isinstance(value, list): return sum(nulls(v) for v in value)
    if isinstance(value, dict): return sum(nulls(v) for v in value.values())
    return 0
def band(document, id):
    return next(b for b in document['bands'] if b['id'] == id)
ok = eval(sys.argv[3])
if not ok: print('  the copy reads:', json.dumps(mod, ensure_ascii=False))
sys.exit(0 if ok else 1)
PY
  { echo "FAIL $label"; e2e_failures=$((e2e_failures + 1)); }
}

danger=world/danger.json
danger_en=lang/en/world/danger.json
# "Use the game's" in the value dialog on a number whose English text the
# game never had: the number comes back, the English copy keeps the name.
drive dialog en "archivo:Danger by distance" \
  "valor:Distance bands>1>Name|La Cunita|The Little Cradle" "valor:Distance bands>1>Level|999" \
  "juego:Distance bands>1>Level" "celda:Distance bands>1>Level|1|3" "azul:Distance bands>1>Level|no"
expect_copy "dialog: the game's number" "$danger" "band(mod, 'cradle') == dict(band(game, 'cradle'), name='La Cunita')"
expect_copy "dialog: the English copy" "$danger_en" \
  "nulls(mod) == 0 and mod['bands'][0] == {'id': 'cradle', 'name': 'The Little Cradle'}"
# The same through the row's menu, in Spanish.
drive menu es "archivo:Peligro por distancia" "valor:Franjas por distancia>1>Nivel (1-500)|999" \
  "menu:Franjas por distancia>1>Nivel (1-500)|2" "celda:Franjas por distancia>1>Nivel (1-500)|1|3"
expect_copy "menu: the game's number" "$danger" "band(mod, 'cradle') == dict(band(game, 'cradle'), name='La Cunita')"
expect_copy "menu: the English copy" "$danger_en" \
  "nulls(mod) == 0 and mod['bands'][0] == {'id': 'cradle', 'name': 'The Little Cradle'}"
# The game's name and its English text back: nothing of the file is left.
drive name en "archivo:Danger by distance" "juego:Distance bands>1>Name" "marca:Danger by distance|no"
expect_copy "name" "$danger" none
expect_copy "name" "$danger_en" none

guide=guide/guide.json
guide_en=lang/en/guide/guide.json
steps="Steps (in order)"
# A duplicate of "2 · Haz una mesa": its copy craft_2 has the English texts
# of craft; every other entry pairs with the game's own.
drive duplicate en "archivo:First steps guide" "menu:$steps>2|1" \
  "celda:$steps>3>Id|1|craft_2" "celda:$steps>3>Heading|2|Make a workbench" "celda:$steps>3>Id|3|—" \
  "celda:$steps>4>Id|3|mine" "celda:$steps>4>Heading|3|Baja a la mina" \
  "azul:$steps>3>Heading|si" "azul:$steps>4>Id|no" "azul:$steps>4>Heading|no" "azul:$steps>4>Text shown|no" \
  "azul:$steps>2>Heading|no" "azul:$steps>1>Heading|no"
expect_copy "duplicate" "$guide" \
  "[s['id'] for s in mod['steps']] == ['chop', 'craft', 'craft_2', 'mine'] and mod['steps'][2] == dict(game['steps'][1], id='craft_2')"
expect_copy "duplicate: the English copy" "$guide_en" \
  "[s['id'] for s in mod['steps']] == ['chop', 'craft', 'craft_2', 'mine'] and mod['steps'][2] == dict(mod['steps'][1], id='craft_2')"
# Deleting the copy leaves the mod without copies of the guide.
drive delete_copy en "archivo:First steps guide" "menu:$steps>3|2" si "marca:First steps guide|no"
expect_copy "delete the copy" "$guide" none
expect_copy "delete the copy" "$guide_en" none
# Deleting the first entry: the others still pair with theirs.
drive delete_first en "archivo:First steps guide" "menu:$steps>1|2" si \
  "celda:$steps>1>Id|3|craft" "celda:$steps>2>Heading|3|Baja a la mina" "azul:$steps>1>Heading|no" \
  "azul:$steps>2>Text shown|no" "marca:First steps guide|si"
expect_copy "delete the first" "$guide" "[s['id'] for s in mod['steps']] == ['craft', 'mine'] and mod['steps'] == game['steps'][1:]"
expect_copy "delete the first: the game's English texts stay the game's" "$guide_en" none

# The tree's marks: files whose titles are among the longest, changed too.
python3 - "$game/mods" "$mod/mods" <<'PY'
import json, os, sys
game, mod = sys.argv[1:3]
for relative in ['world/zone_loot.json', 'player/pets.json', 'ui/tips.json']:
    value = json.load(open(os.path.join(game, relative), encoding='utf-8'))
    value['zz'] = 1
    os.makedirs(os.path.dirname(os.path.join(mod, relative)), exist_ok=True)
    open(os.path.join(mod, relative), 'w', encoding='utf-8').write(json.dumps(value, ensure_ascii=False))
PY
for dpi in 96 144; do
  for language in es en; do
    for file in 'world\zone_loot.json' 'ui\tips.json'; do
      out="$top/arbol_$(basename "${file//\\//}" .json)_${language}_$dpi.bmp"
      rm -f "$out" "$out.txt"
      (cd "$kit" && TALLERON_CAPTURA="$(winpath "$out")" TALLERON_DPI="$dpi" TALLERON_MOD=mi_mod \
         TALLERON_ACCION="editor:ajuste:$file" timeout 600 wine ./Talleron.exe "--$language" >/dev/null 2>&1)
      e2e_code=$?
      expect_code "editor:ajuste:$file $language $dpi exit code" 0
      expect_true "editor:ajuste:$file $language $dpi picture" test -s "$out"
      python3 - "$out.txt" "$language" <<'PY' || { echo "FAIL the tree's marks, $file $language $dpi"; e2e_failures=$((e2e_failures + 1)); }
import sys
mark = {'es': '(cambiado)', 'en': '(changed)'}[sys.argv[2]]
lines = [line.split('\t') for line in open(sys.argv[1], encoding='utf-8').read().splitlines()]
changed = {line[1] for line in lines if line[0] == 'cambiado'}
problems = ['the tree shows "%s" of "%s"' % (line[3], line[2]) for line in lines if line[0] == 'cambiado' and mark not in line[3]]
problems += ['"%s" is marked but the mod does not change it' % line[2] for line in lines if line[0] != 'cambiado' and mark in line[2]]
problems += ['%s is not shown as changed' % path for path in ['world\\zone_loot.json', 'player\\pets.json', 'ui\\tips.json']
             if path not in changed]
for problem in problems: print('  ' + problem)
sys.exit(1 if problems else 0)
PY
    done
  done
done
expect_true "the game's files as before" test "$game_before" = "$(tree_digest "$game")"
e2e_finish
