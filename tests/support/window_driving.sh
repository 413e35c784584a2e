# Shared by the scripts that drive the main window from outside with
# window_driver.exe (after on_virtual_screen, with build set): the window
# started and closed, and the driver's steps.
driver="$build/bin/window_driver.exe"

# On a loaded machine Wine has left a start hanging before its window showed,
# while the same start passed in the runs before and after. A start whose
# window doesn't show within the driver's wait is ended and started again
# once, with a note in the test's output; a second miss is a failed check.
start_window() {  # start_window [VAR=value...] -- WORDS... : the window, in the background
  local vars=() tries=2
  while [ "$1" != "--" ]; do vars+=("$1"); shift; done
  shift
  while :; do
    (cd "$kit" && exec env "${vars[@]}" timeout 900 wine ./Talleron.exe "$@" >/dev/null 2>&1) &
    window_pid=$!
    wine "$driver" wait-window >/dev/null 2>&1 && return
    tries=$((tries - 1))
    if [ "$tries" = 0 ]; then
      echo "FAIL the main window did not show"; e2e_failures=$((e2e_failures + 1)); return
    fi
    echo "NOTE the main window of Talleron.exe $(printf '%q ' "$@")did not show: starting it again"
    kill "$window_pid" 2>/dev/null; wineserver -k >/dev/null 2>&1; wineserver -w; wait "$window_pid" 2>/dev/null
  done
}
drive() {  # drive LABEL STEPS... : the driver's steps; a failed step is a failed check
  local label="$1"; shift
  if ! wine "$driver" "$@" >"$top/driver.out" 2>"$top/driver.err"; then
    echo "FAIL $label: $(tr -d '\r' <"$top/driver.err")"; e2e_failures=$((e2e_failures + 1))
  fi
}
stop_window() {  # stop_window : closes the window and waits for the program to end
  drive "close" close -- wait-gone
  wait "$window_pid" 2>/dev/null
}
