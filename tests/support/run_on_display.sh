#!/usr/bin/env bash
# Runs one Windows test program that makes windows: on a virtual screen and in
# a Wine prefix, both its own, so that such programs run side by side.
#   run_on_display.sh <prefix folder> <program.exe> [arguments...]
set -u
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${TALLERON_CAPTURE_SCREEN:-}" ]; then
  export TALLERON_CAPTURE_SCREEN=1
  exec bash "$here/with_virtual_screen.sh" 1280x1024x24 bash "$0" "$@"
fi
source "$here/wine_prefix.sh"
use_wine_prefix "$1"
shift
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wine "$@"
