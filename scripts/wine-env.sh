# Sourced by every script that runs Windows programs: a private Wine prefix
# inside the build folder, quiet, without download prompts, its server and
# session started here with their output kept away from every program's, and
# the server ended at exit (left running, it would hold the prefix for ever).
# Needs TALLERON_BUILD set to the build folder.
: "${TALLERON_BUILD:?TALLERON_BUILD must name the build folder}"
source "$(dirname "${BASH_SOURCE[0]}")/wine-prefixes.sh"
wine_settings "$TALLERON_BUILD/wineprefix"
talleron_wine_stop() { wineserver -k >/dev/null 2>&1 || true; }
trap talleron_wine_stop EXIT
wine_prefix_ready "$WINEPREFIX" || { echo "the Wine prefix $WINEPREFIX could not be made" >&2; exit 1; }
wine_server_start
