#!/usr/bin/env bash
# The start of the real Talleron.exe under Wine, on a virtual screen, where a
# real Windows differs from a lenient one:
#  - a kit whose mis_mods can't be made (a file stands in its place) or can't
#    be written (a read-only folder, where this machine allows one): the
#    console says so first, with where the kit is, in both languages; the
#    window says so too (in capture mode its words go beside the capture);
#  - a Msftedit.dll planted in the kit's folder is not loaded;
#  - the main window lets the messages of a drop through (for a window run as
#    administrator), seen in Wine's trace of the call;
#  - a self-check stopped part-way is finished before the mods are listed,
#    and what the player changed since stays as it is, named in the pane.
#   main_window_start_end_to_end.sh BUILD_FOLDER
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
source "$here/../support/stopped_self_check.sh"
on_virtual_screen wineprefix-start 1500 "$@"
source "$here/../support/window_driving.sh"

base="$top/a/b/c"
kit="$base/Kit"; game="$base/Juego Vastrelle"
mkdir -p "$kit/kit/plantilla" "$game/mods/items"
cp "$build/bin/Talleron.exe" "$kit/Talleron.exe"
printf 'MZ fake Alfa 0.8.1. end' > "$game/Vastrelle.exe"
kit_win="$(winpath "$kit")"

warning_en="  AVISO  The kit is in ${kit_win}, where Windows doesn't let it make or write its mis_mods folder: you won't be able to create, add or save mods."
advice_en="         -> Close the kit and move its whole folder to a folder of your own (for example Documents or the Desktop), then open Talleron.exe from there."
warning_es="  AVISO  El kit está en ${kit_win}, y ahí Windows no le deja crear ni escribir su carpeta mis_mods: no podrás crear, añadir ni guardar mods."
advice_es="         -> Cierra el kit y mueve su carpeta entera a una carpeta tuya (por ejemplo Documentos o el Escritorio); luego abre Talleron.exe desde allí."

# capture NAME : one run of the window in capture mode; sets cap (the BMP's path).
capture() {
  cap="$top/$1.bmp"
  rm -f "$cap" "$cap.txt"
  (cd "$kit" && env TALLERON_CAPTURA="$(winpath "$cap")" wine ./Talleron.exe "--$2" >/dev/null 2>"$top/$1.err")
  e2e_code=$?
  expect_code "$1 exit code" 0
  expect_true "$1 leaves its capture" test -s "$cap"
}

# -- mis_mods that can't be made, or can't be written -------------------------
blocked_cases="file"
if mkdir -p "$top/probe" && chattr +i "$top/probe" 2>/dev/null; then
  chattr -i "$top/probe"; blocked_cases="file read-only"
else
  echo "note: this machine can't make a read-only folder (chattr +i); only the file case runs"
fi
for blocked in $blocked_cases; do
  rm -rf "$kit/mis_mods"
  if [ "$blocked" = file ]; then
    printf 'no soy una carpeta' > "$kit/mis_mods"
  else
    mkdir -p "$kit/mis_mods"; chattr +i "$kit/mis_mods"
  fi
  for language in en es; do
    run_talleron "$kit" "--$language" estado
    expect_code "estado with a $blocked mis_mods ($language)" 0
    if [ "$language" = en ]; then warning="$warning_en"; advice="$advice_en"; else warning="$warning_es"; advice="$advice_es"; fi
    expected="$(printf '%s\n%s' "$warning" "$advice")"
    expect_true "the warning comes first ($blocked, $language)" test "$(head -2 "$e2e_out" | tr -d '\r')" = "$expected"
    expect_contains "the banner follows ($blocked, $language)" "Vastrelle · "

    capture "bloqueado_${blocked}_$language" "$language"
    if [ "$language" = en ]; then
      caption="Your mods can't be saved here"; words="${warning_en#  AVISO  }"; after="${advice_en#         -> }"
    else
      caption="Aquí no se pueden guardar tus mods"; words="${warning_es#  AVISO  }"; after="${advice_es#         -> }"
    fi
    expect_true "the window's words beside the capture ($blocked, $language)" \
      test "$(cat "$cap.txt" 2>/dev/null)" = "$(printf '%s\n\n%s\n\n%s' "$caption" "$words" "$after")"
  done
  if [ "$blocked" = file ]; then
    expect_true "the file in mis_mods' place is left as it was" test "$(cat "$kit/mis_mods")" = "no soy una carpeta"
  else
    expect_true "the read-only mis_mods is left empty" test -z "$(ls -A "$kit/mis_mods")"
    chattr -i "$kit/mis_mods"
  fi
done
rm -rf "$kit/mis_mods"

# A usable mis_mods: nothing is said, and the probe leaves nothing in it.
run_talleron "$kit" --en estado
expect_code "estado in a usable kit" 0
expect_true "no warning in a usable kit" test "$(head -1 "$e2e_out" | cut -c1-9)" = "Vastrelle"
capture usable en
expect_true "no words beside the capture in a usable kit" test ! -e "$cap.txt"
expect_true "mis_mods is made, and left empty" test -d "$kit/mis_mods" -a -z "$(ls -A "$kit/mis_mods")"

# -- a Msftedit.dll planted beside the program -------------------------------
cp "$build/planted/Msftedit.dll" "$kit/Msftedit.dll"
capture planted en
expect_true "the planted Msftedit.dll is not loaded" test ! -e "$kit/Msftedit.dll.cargada"
rm -f "$kit/Msftedit.dll" "$kit/Msftedit.dll.cargada"

# -- drops let through to the main window --------------------------------------
# Wine's relay trace of two calls: the window's creation and the filter calls.
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d 'user32.CreateWindowExW;user32.ChangeWindowMessageFilterEx' /f \
  >/dev/null 2>&1
cap="$top/relay.bmp"
(cd "$kit" && env TALLERON_CAPTURA="$(winpath "$cap")" WINEDEBUG=+relay wine ./Talleron.exe --en >/dev/null 2>"$top/relay.txt")
wine reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null 2>&1
filters="$(python3 - "$top/relay.txt" <<'PY'
import re, sys
main = None
depth = {}
pending = {}
calls = []
for line in open(sys.argv[1], errors="replace"):
    m = re.match(r'([0-9a-f]+):(Call|Ret)\s+user32\.(\w+)\((.*)', line)
    if not m:
        continue
    thread, kind, name, rest = m.groups()
    if name == "CreateWindowExW":
        stack = pending.setdefault(thread, [])
        if kind == "Call":
            stack.append('L"TalleronVastrelle"' in rest)
        elif stack and stack.pop() and main is None:
            main = re.search(r'retval=([0-9a-f]+)', rest).group(1)
    elif name == "ChangeWindowMessageFilterEx" and kind == "Call":
        args = rest.split(")")[0].split(",")
        calls.append((args[0], args[1], args[2]))
print(" ".join(f"{m}:{a}" for w, m, a in calls if w == main) if main else "no main window")
PY
)"
expect_true "the main window lets WM_DROPFILES, WM_COPYDATA and 0x0049 through ($filters)" \
  test "$filters" = "00000233:00000001 0000004a:00000001 00000049:00000001"

# -- a self-check stopped part-way, finished by the window's start ------------
# The window finishes it before it lists the mods: the mod as it was, the
# notes gone (the pane tells it).
fixture_kit "$top/parada"
kit="$top/parada/Talleron"; mod="$kit/mis_mods/mi_mod"
run_talleron "$kit" --es nuevo --nombre "Mi Mod"
before="$(tree_digest "$mod")"
TALLERON_PARAR_TRAS_PASO=2 run_talleron "$kit" --es raza-prueba 'mis_mods\mi_mod'
expect_true "the stopped race is in the mod" test -f "$mod/mods/races/mi_mod_pato_de_goma.json"
capture parada es
expect_true "the window's start puts the mod back as it was" test "$(tree_digest "$mod")" = "$before"
expect_true "the window's start removes the notes" test -z "$(ls "$kit/kit" | grep '^prueba_a_medias_')"

# Changed by the player after the stop: a settings copy added and the mod's
# name changed stay as they are, and the pane names them; the run's 45-minute
# day goes.
fixture_kit "$top/tarde"
kit="$top/tarde/Talleron"; game="$top/tarde/Vastrelle"; mod="$kit/mis_mods/mi_mod"
run_talleron "$kit" --es nuevo --nombre "Mi Mod"
own_settings
cp -a "$mod" "$top/tarde_como_queda"
players_changes "$top/tarde_como_queda"
TALLERON_PARAR_TRAS_PASO=6 run_talleron "$kit" --en ajustes-prueba 'mis_mods\mi_mod'
players_changes "$mod"
start_window -- --en
drive "the pane names what stays as the player has it" wait-text 113 \
  "Left as you have it, since it changed after the stop: 'mod.json', 'mods\\world\\climate.json'."
stop_window
expect_true "the window's start keeps the player's work and puts back the rest" \
  test "$(tree_digest "$mod")" = "$(tree_digest "$top/tarde_como_queda")"
expect_true "the window's start removes those notes" test -z "$(ls "$kit/kit" | grep '^prueba_a_medias_')"

e2e_finish
