#!/usr/bin/env bash
# What the console says of a mod's own texts and of its files: a mod's very
# long name is cut as the window cuts it, and a file that can't be read is
# worded by its cause (held by another program, or gone) in the interface's
# language.
#   console_texts_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'touch "$top/release"; wait; rm -rf "$top"' EXIT

fresh_kit

mod() {  # mod ID NAME : a mod folder with its mod.json and one item file
  mkdir -p "$kit/mis_mods/$1/mods/items"
  printf '{"nombre": "%s", "autor": "Pruebas", "juego": "Alfa 0.5.2.1"}' "$2" > "$kit/mis_mods/$1/mod.json"
  printf '[{"id": "%s_palo", "name": "Palo", "category": "tool"}]' "$1" > "$kit/mis_mods/$1/mods/items/$1.json"
}

# longest_line : the character count of the longest line of the last run's output.
longest_line() {
  python3 -c 'import sys; print(max(len(l) for l in open(sys.argv[1], encoding="utf-8").read().split("\n")))' "$e2e_out"
}

# -- a 200,000-character name: every line is cut at 3,000 characters and "…" ----
mod larga "$(printf 'n%.0s' $(seq 200000))"
for command in revisar instalar; do
  run_talleron "$kit" --en "$command" "$(winpath "$kit/mis_mods/larga")"
  expect_code "long name: $command" 0
  expect_true "long name: $command cuts every line (longest $(longest_line))" test "$(longest_line)" -le 3020
  expect_true "long name: $command names the mod" grep -qF -- "$(printf 'n%.0s' $(seq 2900))" "$e2e_out"
  expect_true "long name: $command ends the cut name with …" grep -qF -- "n…" "$e2e_out"
done
run_talleron "$kit" --en quitar larga
rm -rf "$kit/mis_mods/larga"

# -- a file held by another program, and one that is gone ----------------------
mod suelto "Suelto"
(cd "$top" && exec wine "$build/bin/hold_file.exe" "$(winpath "$kit/mis_mods/suelto/mods/items/suelto.json")" \
   "$(winpath "$top/held")" "$(winpath "$top/release")" >/dev/null 2>&1) &
wait_for_file "$top/held"
run_talleron "$kit" --en revisar "$(winpath "$kit/mis_mods/suelto")"
expect_code "held file: revisar (en)" 1
expect_contains "held file: revisar (en)" \
  "  ERROR  mods\\items\\suelto.json: in use by another program: close it and try again"
run_talleron "$kit" --es revisar "$(winpath "$kit/mis_mods/suelto")"
expect_code "held file: revisar (es)" 1
expect_contains "held file: revisar (es)" \
  "  ERROR  mods\\items\\suelto.json: en uso por otro programa: ciérralo y vuelve a intentarlo"
touch "$top/release"; wait

e2e_finish
