# Sourced by the scripts that show windows: the Wine prefix of one window test.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-prefixes.sh"

# wine_windows_unmanaged : once for the prefix in WINEPREFIX, tells Wine to
# keep its windows to itself. The virtual screen has no window manager, yet
# Wine hands a framed window to one and, before hiding it, waits up to 2 s for
# an answer that never comes: every window process then ended 2 s after its
# last window closed (the editor's 4 s). Captures come out the same.
wine_windows_unmanaged() {
  [ -f "$WINEPREFIX/.talleron-unmanaged" ] && return
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 &&
    touch "$WINEPREFIX/.talleron-unmanaged"
}

# use_wine_prefix FOLDER : on a virtual screen, makes FOLDER the Wine prefix of
# this run (a copy of the build's template, wine_prefix_ready). Each window
# test has a prefix of its own, so that tests run side by side never see, or
# end, each other's windows. A server left from before is ended (one started
# without a screen can't show windows later) and a new one started on this
# screen, outside the test's output. It stays 30 s after the test's last
# program: long enough for the gaps between its programs, short enough that a
# test ended from outside leaves none for long. Its windows have no window
# manager to wait for.
use_wine_prefix() {
  wine_settings "$1"
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  wine_prefix_ready "$1" || { echo "FAIL the Wine prefix $1 could not be made"; exit 1; }
  wine_server_start 30
  wine_windows_unmanaged
}
