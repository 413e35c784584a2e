# Sourced by every script that runs Windows programs: a private Wine prefix
# inside the build folder, quiet, without download prompts, and
# wineserver ended at exit (its background processes would otherwise hold
# the output open and the run would never end).
# Needs TALLERON_BUILD set to the build folder.
: "${TALLERON_BUILD:?TALLERON_BUILD must name the build folder}"
export WINEPREFIX="$TALLERON_BUILD/wineprefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
talleron_wine_stop() { wineserver -k >/dev/null 2>&1 || true; }
trap talleron_wine_stop EXIT
if [ ! -f "$WINEPREFIX/.talleron-ready" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
  touch "$WINEPREFIX/.talleron-ready"
fi
