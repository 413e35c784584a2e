#!/usr/bin/env bash
# A console the program attaches to: started by cmd's "start /wait" (as the
# README tells scripts to), Talleron.exe has no standard output of its own and
# writes to the caller's console, on a terminal here. Accented letters and «»
# come out whole in both languages, whatever the console's code page; output
# redirected to a file stays UTF-8 bytes, as it was.
#   attached_console_end_to_end.sh <windows build folder>
source "$(dirname "$0")/../support/end_to_end.sh"
build="$1"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT
fresh_kit

# on_terminal WORDS... : what a terminal shows of `cmd /c start /wait
# Talleron.exe WORDS` (a pseudo-terminal made by script), without the
# terminal's control sequences and carriage returns, in e2e_out; the exit
# code cmd passes on in e2e_code.
on_terminal() {
  e2e_out="$top/terminal.out"
  (cd "$kit" && LANG=C.UTF-8 timeout 300 script -qec "stty cols 250 rows 50; wine cmd /c \"start /wait Talleron.exe $*\"" /dev/null) |
    sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\r//g' >"$e2e_out"
  e2e_code="${PIPESTATUS[0]}"
}

game_win="$(winpath "$game")"
for case in "es|Kit de mods|Juego: |  «noexiste» no está instalado." \
            "en|Mod kit|Game: |  'noexiste' isn't installed."; do
  IFS='|' read -r language kit_words game_words line <<<"$case"
  on_terminal "--$language" quitar noexiste
  expect_code "attached console ($language): the exit code" 1
  expect_contains "attached console ($language): the banner" "Vastrelle · $kit_words 1.5"
  expect_contains "attached console ($language): the game line" "$game_words$game_win"
  expect_contains "attached console ($language): the report line" "$line"
done
on_terminal --es nuevo --nombre "Jabalíes"
expect_contains "attached console: a name with an accent" "  Creado tu mod «Jabalíes» en mis_mods\\jabalies."

# Redirected to a file, the same run writes UTF-8 bytes with bare line feeds.
run_talleron "$kit" --es quitar noexiste
expect_output "redirected output" 1 $'Vastrelle \xc2\xb7 Kit de mods 1.5 (Alfa 0.2.3.1, 0.2.5.2, 0.5.2.1, 0.6.2, 0.7.2 y 0.8)\n'"Juego: $game_win"$'\n'$'  \xc2\xabnoexiste\xc2\xbb no est\xc3\xa1 instalado.\n'

e2e_finish
