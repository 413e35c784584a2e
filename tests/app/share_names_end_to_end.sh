#!/usr/bin/env bash
# compartir of mods whose share files would have one name: two mods named
# alike (their names' slugs are cut to one), and what else may already hold
# the name in para_compartir. A share never replaces a .zip made from another
# mod: it goes under the next free name and says so; sharing the same mod
# again replaces its own earlier .zip, under whichever name it took. In both
# languages, comparing the output, the exit code and the .zip files left.
#   share_names_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT
fresh_kit
shares="$kit/para_compartir"
usual=hachas_de_hielo_muy_larg_v1.0.zip
second=hachas_de_hielo_muy_larg_2_v1.0.zip

# a_mod FOLDER NAME VERSION CONTENT : a mod in mis_mods with one item file.
a_mod() {
  mkdir -p "$kit/mis_mods/$1/mods/items"
  printf '%s' "$4" > "$kit/mis_mods/$1/mods/items/hacha.json"
  python3 -c 'import json,sys; json.dump({"nombre": sys.argv[2], "version": sys.argv[3]}, open(sys.argv[1], "w"))' \
    "$kit/mis_mods/$1/mod.json" "$2" "$3"
}
share() {  # share LANGUAGE FOLDER
  run_talleron "$kit" "--$1" compartir "$(winpath "$kit/mis_mods/$2")"
}
# zip_holds ZIP FOLDER CONTENT : every member lies in FOLDER, and its item file holds CONTENT.
zip_holds() {
  python3 - "$@" <<'PY'
import sys, zipfile
archive, folder, content = sys.argv[1:]
with zipfile.ZipFile(archive) as z:
    names = z.namelist()
    ok = all(n.startswith(folder + "/") for n in names)
    ok = ok and z.read(folder + "/mods/items/hacha.json").decode() == content
sys.exit(0 if ok else 1)
PY
}
# share_files : the names in para_compartir, less the share's own lock file, sorted.
share_files() { ls -A "$shares" | grep -v '^compartiendo\.lock$' | LC_ALL=C sort | tr '\n' ' '; }
expect_shares() {  # expect_shares LABEL NAMES...
  local label="$1"; shift
  local expected; expected="$(printf '%s\n' "$@" | LC_ALL=C sort | tr '\n' ' ')"
  expect_true "$label: para_compartir holds $expected" test "$(share_files)" = "$expected"
  [ "$(share_files)" = "$expected" ] || echo "    it holds: $(share_files)"
}

hint_en=$'It\'s in the kit\'s para_compartir folder. Whoever downloads it just drags it into their kit window.\n'
hint_es=$'Está en la carpeta para_compartir del kit. Quien lo descargue sólo tiene que arrastrarlo a la ventana de su kit.\n'
banner_en=$'Vastrelle \xc2\xb7 Mod kit 1.5 (Alpha 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 and 0.8)\n'"Game: $(winpath "$game")"$'\n'
banner_es=$'Vastrelle \xc2\xb7 Kit de mods 1.5 (Alfa 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 y 0.8)\n'"Juego: $(winpath "$game")"$'\n'
a_mod "Hachas de hielo muy largas A" "Hachas de hielo muy largas A" 1.0 '["A1"]'
a_mod "Hachas de hielo muy largas B" "Hachas de hielo muy largas B" 1.0 '["B1"]'

# -- two mods whose share files would have one name ---------------------------
# The lines of each language: the usual share, the one that goes elsewhere,
# and the note that says why.
for language in en es; do
  rm -rf "$shares"
  if [ "$language" = en ]; then
    banner="$banner_en"; ready="  Ready to share: "
    hint="$hint_en"
    note="  NOTA   There's already a $usual in para_compartir that wasn't made from this mod: it's left as it is, and this one is $second."$'\n'
  else
    banner="$banner_es"; ready="  Listo para compartir: "
    hint="$hint_es"
    note="  NOTA   Ya hay un $usual en para_compartir que no se hizo con este mod: se deja como está, y éste es $second."$'\n'
  fi
  share "$language" "Hachas de hielo muy largas A"
  expect_output "A shared ($language)" 0 "$banner$ready$usual"$'\n'"$hint$(winpath "$shares/$usual")"$'\n'
  cp "$shares/$usual" "$top/a.zip"
  share "$language" "Hachas de hielo muy largas B"
  expect_output "B shared beside A's .zip ($language)" 0 \
    "$banner$ready$second"$'\n'"$note$hint$(winpath "$shares/$second")"$'\n'
  expect_true "A's .zip untouched ($language)" cmp -s "$shares/$usual" "$top/a.zip"
  expect_true "B's .zip holds B ($language)" zip_holds "$shares/$second" "Hachas de hielo muy largas B" '["B1"]'
  expect_shares "two mods ($language)" "$usual" "$second"
done

# -- a newer build of a mod replaces its own .zip, under the name it took -----
printf '["B2"]' > "$kit/mis_mods/Hachas de hielo muy largas B/mods/items/hacha.json"
share en "Hachas de hielo muy largas B"
expect_code "B shared again" 0
expect_contains "B again goes over its own .zip" "  Ready to share: $second"
expect_contains "B again: A's .zip is still there" "  NOTA   There's already a $usual in para_compartir"
expect_true "B's .zip holds B's new build" zip_holds "$shares/$second" "Hachas de hielo muy largas B" '["B2"]'
expect_true "A's .zip untouched by B's new build" cmp -s "$shares/$usual" "$top/a.zip"
printf '["A2"]' > "$kit/mis_mods/Hachas de hielo muy largas A/mods/items/hacha.json"
share es "Hachas de hielo muy largas A"
expect_output "A shared again" 0 "$banner_es  Listo para compartir: $usual"$'\n'"$hint_es$(winpath "$shares/$usual")"$'\n'
expect_true "A's .zip holds A's new build" zip_holds "$shares/$usual" "Hachas de hielo muy largas A" '["A2"]'
expect_true "B's .zip untouched by A's new build" zip_holds "$shares/$second" "Hachas de hielo muy largas B" '["B2"]'
expect_shares "new builds" "$usual" "$second"
# With A's .zip gone, B still goes over its own, not into the freed name.
rm "$shares/$usual"
share en "Hachas de hielo muy largas B"
expect_output "B with the usual name free" 0 "$banner_en  Ready to share: $second"$'\n'"$hint_en$(winpath "$shares/$second")"$'\n'
expect_shares "the usual name freed" "$second"
# A third mod of that name skips both.
a_mod "Hachas C" "Hachas de hielo muy largas C" 1.0 '["C1"]'
share en "Hachas de hielo muy largas A"
share en "Hachas C"
expect_contains "C goes past A's and B's" "  Ready to share: hachas_de_hielo_muy_larg_3_v1.0.zip"
expect_contains "C names the usual file taken" "  NOTA   There's already a $usual in para_compartir that wasn't made from this mod: it's left as it is, and this one is hachas_de_hielo_muy_larg_3_v1.0.zip."
expect_true "C's .zip holds C" zip_holds "$shares/hachas_de_hielo_muy_larg_3_v1.0.zip" "Hachas C" '["C1"]'
expect_shares "three mods" "$usual" "$second" hachas_de_hielo_muy_larg_3_v1.0.zip

# -- what else may hold the name ----------------------------------------------
# A .zip that isn't the kit's (or is another folder's), a file that is no
# .zip, a folder, and a .zip whose members lie partly in the mod's folder:
# each stays as it is, and the share takes the next name.
a_mod Suelta "Suelta" 2 '["S"]'
python3 - "$top" <<'PY'
import os, sys, zipfile
top = sys.argv[1]
def make(name, members):
    with zipfile.ZipFile(os.path.join(top, name), "w") as z:
        for member in members:
            z.writestr(member, "[]")
make("ajeno.zip", ["fotos/playa.png"])
make("mezcla.zip", ["Suelta/mod.json", "Otra/mod.json"])
make("vacio.zip", [])
open(os.path.join(top, "texto.zip"), "w").write("not a zip")
PY
state_of() { if [ -d "$1" ]; then echo folder; else cksum < "$1"; fi; }
for taken in ajeno.zip mezcla.zip vacio.zip texto.zip carpeta; do
  rm -rf "$shares/suelta_v2.zip" "$shares/suelta_2_v2.zip"
  if [ "$taken" = carpeta ]; then mkdir "$shares/suelta_v2.zip"; else cp "$top/$taken" "$shares/suelta_v2.zip"; fi
  before="$(state_of "$shares/suelta_v2.zip")"
  share en Suelta
  expect_code "$taken holds the name" 0
  expect_contains "$taken holds the name: the next one taken" "  Ready to share: suelta_2_v2.zip"
  expect_contains "$taken holds the name: said" "  NOTA   There's already a suelta_v2.zip in para_compartir that wasn't made from this mod"
  expect_true "$taken left as it was" test "$before" = "$(state_of "$shares/suelta_v2.zip")"
  expect_true "$taken: the share holds the mod" zip_holds "$shares/suelta_2_v2.zip" Suelta '["S"]'
done
expect_shares "at the end" "$usual" "$second" hachas_de_hielo_muy_larg_3_v1.0.zip suelta_v2.zip suelta_2_v2.zip

# -- two shares while the share lock stays held ---------------------------------
# Another program holds para_compartir's lock past the share's wait (30
# seconds): two shares at once, of mods whose share files would have one
# name, each say so and write nothing, with the exit code of a command that
# did nothing and may be tried again.
rm -rf "$shares"; mkdir -p "$shares"; : > "$shares/compartiendo.lock"
hold_open "$shares/compartiendo.lock"
sharers=()
for pair in "en Hachas de hielo muy largas A" "es Hachas de hielo muy largas B"; do
  language="${pair%% *}"
  (cd "$kit" && wine ./Talleron.exe "--$language" compartir "$(winpath "$kit/mis_mods/${pair#* }")" \
     >"$top/$language.out" 2>/dev/null; echo $? >"$top/$language.code") &
  sharers+=($!)
done
wait "${sharers[@]}"
let_go
e2e_out="$top/en.out" e2e_code="$(cat "$top/en.code")"
expect_output "a share while the lock is held (en)" 2 \
  "$banner_en  Another Talleron is sharing a mod into para_compartir; nothing was written. Wait until it ends and try again."$'\n'
e2e_out="$top/es.out" e2e_code="$(cat "$top/es.code")"
expect_output "a share while the lock is held (es)" 2 \
  "$banner_es  Otro Talleron está compartiendo un mod en para_compartir; no se ha escrito nada. Espera a que termine y vuelve a intentarlo."$'\n'
expect_true "shares while the lock is held write nothing (para_compartir holds: $(share_files))" test -z "$(share_files)"
e2e_finish
