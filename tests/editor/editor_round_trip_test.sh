#!/usr/bin/env bash
# What the player did not change comes out of the editor as it went in, on a
# hand-made mod (tests/editor/round_trip_mod) whose files hold what the form
# can't show as it is: numbers of more than six digits, whole numbers of 1e12
# and more, halves in whole-number fields, a number where a text goes, texts
# with CR LF, a biome the kit doesn't list, table rows that are no objects,
# English objects with members of their own, and an items file in Latin-1.
#   editor-idavuelta:   every entry ok, and not one byte of the mod changed;
#   one name edit each: a creature, an item, a horde, a dungeon and a race get
#                       a new name through the real form (editor_driver.exe);
#                       every other value of their files stays, every other
#                       file stays byte for byte;
#   the Latin-1 file:   a name edit can't be saved: a warning says why and
#                       the file keeps its bytes.
#   editor_round_trip_test.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-editor-round-trip 1200 "$@"

fresh_kit
mod="$kit/mis_mods/rt_vuelta"
cp -r "$here/round_trip_mod" "$mod"
expect_true "the fixture mod is in place" test -f "$mod/mods/items/rt_latin1.json"

before="$(tree_digest "$mod")"
out="$top/idavuelta.bmp"
(cd "$kit" && TALLERON_CAPTURA="$(winpath "$out")" TALLERON_MOD=rt_vuelta TALLERON_ACCION=editor-idavuelta \
   timeout 600 wine ./Talleron.exe --es >/dev/null 2>&1)
e2e_code=$?
expect_code "idavuelta exit code" 0
report="$(cat "$out.txt" 2>/dev/null)"
expect_true "idavuelta: every entry is ok" test "$(grep -c '^ok	' <<<"$report")" -eq 10
expect_true "idavuelta: no MAL" test "$(grep -c '^MAL' <<<"$report")" -eq 0
expect_true "idavuelta changes no byte of the mod" test "$before" = "$(tree_digest "$mod")"

# One name edit in each of five entries through the real form.
driver() {
  out="$(timeout 900 wine "$build/bin/editor_driver.exe" "$(winpath "$kit")" rt_vuelta "$@" 2>/dev/null | tr -d '\r')"
  echo "$out" | grep -v '^ok' | head -20
  expect_true "every driver step passed ($*)" test -z "$(grep '^FAIL' <<<"$out")"
  expect_true "the driver ran to the end ($*)" grep -q '^ok the program ends' <<<"$out"
}
driver --entrada=0:1 --entrada=2:0 --entrada=3:0 --entrada=4:0 --entrada=5:0
python3 - "$here/round_trip_mod" "$mod" <<'PY' || e2e_failures=$((e2e_failures + 1))
import json, os, sys
fixture, mod = sys.argv[1:3]
# Where the driver typed a name: the file and the object's id.
renamed = {'mods/items/rt_vuelta.json': 'rt_espada', 'mods/mobs/rt_lobo.json': 'rt_lobo',
           'mods/horde/hordes/rt_horda.json': 'rt_horda', 'mods/dungeons/rt_cripta.json': 'rt_cripta',
           'mods/races/rt_elfo.json': 'rt_elfo'}

def load(path):
    # Numbers as the program holds them (doubles); true stays apart from 1.
    return json.loads(open(path, 'rb').read().decode('utf-8'), parse_int=float)

def same(a, b):
    if type(a) is not type(b):
        return False
    if isinstance(a, dict):
        return list(a.keys()) == list(b.keys()) and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b

failures = 0
for folder, _, names in os.walk(fixture):
    for name in names:
        path = os.path.join(folder, name)
        relative = os.path.relpath(path, fixture).replace(os.sep, '/')
        now_path = os.path.join(mod, relative)
        if relative not in renamed:
            if open(path, 'rb').read() != open(now_path, 'rb').read():
                print('FAIL changed without a name edit:', relative); failures += 1
            continue
        was, now = load(path), load(now_path)
        for thing in (was if isinstance(was, list) else [was]):
            if isinstance(thing, dict) and thing.get('id') == renamed[relative]:
                thing['name'] = 'Changed by the driver'
        if not same(was, now):
            print('FAIL more than the name changed:', relative)
            print('   was:', json.dumps(was)); print('   now:', json.dumps(now)); failures += 1
sys.exit(1 if failures else 0)
PY

# The Latin-1 file: its name can't be typed back without losing its letters.
latin1_before="$(sha256sum <"$mod/mods/items/rt_latin1.json")"
driver --entrada=0:0 --rechazo
expect_true "the refusal says the file isn't UTF-8" grep -q "^box: 'items.rt_latin1.json' isn't saved as UTF-8" <<<"$out"
expect_true "the Latin-1 file keeps its bytes" test "$latin1_before" = "$(sha256sum <"$mod/mods/items/rt_latin1.json")"
e2e_finish
