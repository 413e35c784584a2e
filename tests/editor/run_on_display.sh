#!/usr/bin/env bash
# Runs one Windows test program that makes windows: on a virtual X display,
# in a Wine prefix of its own. The shared prefix's Wine desktop may already
# have started without a display, and then no window can be made in it.
#   run_on_display.sh <prefix folder> <program.exe> [arguments...]
set -u
prefix="$1"
shift
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stop_wine() { wineserver -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT
if [ ! -f "$prefix/.talleron-ready" ]; then
  mkdir -p "$prefix"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
  touch "$prefix/.talleron-ready"
fi
# No window manager on the display: Wine would wait 2 s for one each time it
# hides a framed window (see wine_windows_unmanaged in tests/support).
if [ ! -f "$prefix/.talleron-unmanaged" ]; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 && touch "$prefix/.talleron-unmanaged"
fi
xvfb-run -a -s "-screen 0 2560x1600x24" wine "$@"
