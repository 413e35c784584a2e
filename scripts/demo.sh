#!/usr/bin/env bash
# Sets up, builds and lays out a demo under build/demo: the kit folder
# (Talleron.exe, its template and documents, the stand-in engine as every
# version the kit knows) with two sample mods in mis_mods, one clean and one
# with typical mistakes, and the stand-in game beside it, which the kit finds
# by itself. Then runs Talleron.exe there under Wine with the given words:
#   scripts/demo.sh --es revisar
#   scripts/demo.sh --en estado
#   scripts/demo.sh --ventana [--es|--en]   the main window
# With no words it opens the main window too, after showing the layout and
# the console commands. Without a screen (no DISPLAY) the window opens on a
# virtual one (xvfb-run) and the demo leaves a picture of it,
# build/demo/ventana.png, instead of waiting for a user. Builds into
# build/windows, or into the build folder that TALLERON_BUILD names.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
if [ -z "${TALLERON_BUILD:-}" ]; then
  export TALLERON_BUILD="$root/build/windows"
  bash scripts/build.sh >/dev/null
else
  cmake --build "$TALLERON_BUILD" -j4 --target Talleron talleron_motor fixture_game >/dev/null
fi
source scripts/wine-env.sh

demo="$root/build/demo"
bash fixtures/make_fixture_kit.sh "$TALLERON_BUILD" "$demo"
kit="$demo/Talleron"
cp -r fixtures/sample_mods/. "$kit/mis_mods/"

code=0
run_kit() {
  echo "> Talleron.exe $*"
  set +e
  (cd "$kit" && wine ./Talleron.exe "$@")
  code=$?
  set -e
  echo "(exit code $code)"
}

# The main window: on the user's screen when there is one, else on a virtual
# screen in capture mode, which saves its picture and closes by itself.
run_window() {
  echo "> Talleron.exe $* (main window)"
  set +e
  if [ -n "${DISPLAY:-}" ]; then
    (cd "$kit" && wine ./Talleron.exe "$@")
    code=$?
  else
    rm -f "$demo/ventana.bmp"
    # A Wine server started without a screen can't show windows on the new one.
    talleron_wine_stop
    (cd "$kit" && TALLERON_CAPTURA="$(printf 'Z:%s' "$demo/ventana.bmp" | tr '/' '\\')" \
       timeout 120 xvfb-run -a -s "-screen 0 2560x1600x24" wine ./Talleron.exe "$@")
    code=$?
    if [ -f "$demo/ventana.bmp" ]; then
      python3 scripts/bmp_to_png.py "$demo/ventana.bmp" "$demo/ventana.png"
      echo "picture of the window: $demo/ventana.png"
    else
      echo "no picture of the window was saved"; code=1
    fi
  fi
  set -e
  echo "(exit code $code)"
}

if [ "${1:-}" = "--ventana" ]; then
  shift
  run_window "$@"
  exit "$code"
fi
if [ $# -gt 0 ]; then
  run_kit "$@"
  exit "$code"
fi

echo "Demo folder: $demo (the game's data files are not listed)"
(cd "$demo" && find . -mindepth 1 -maxdepth 4 | sort |
  grep -v -e '^\./Vastrelle/mods/' -e '^\./Talleron/kit/plantilla/' -e '^\./Talleron/kit/juego/' \
          -e '^\./Talleron/mis_mods/[^/]*/' | sed 's/^\.\//  /')
for words in "--es motor" "--es estado" "--es revisar" "--en revisar mis_mods/espadas_de_hielo"; do
  echo
  # shellcheck disable=SC2086
  run_kit $words
done
echo
run_window
exit "$code"
