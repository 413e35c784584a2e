# Sourced by the scripts that show windows: the Wine prefix of one window test.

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
# this run. Each window test has a prefix of its own, so that tests run side by
# side never see, or end, each other's windows. Its server is ended first (a
# server started without a screen can't show windows later), and its windows
# have no window manager to wait for.
use_wine_prefix() {
  export WINEPREFIX="$1" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineserver -k >/dev/null 2>&1
  wine_windows_unmanaged
}
