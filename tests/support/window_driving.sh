# Shared by the scripts that drive the main window from outside with
# window_driver.exe (after on_virtual_screen, with build set): the window
# started and closed, and the driver's steps.
driver="$build/bin/window_driver.exe"

start_window() {  # start_window [VAR=value...] -- WORDS... : the window, in the background
  local vars=()
  while [ "$1" != "--" ]; do vars+=("$1"); shift; done
  shift
  (cd "$kit" && exec env "${vars[@]}" timeout 900 wine ./Talleron.exe "$@" >/dev/null 2>&1) &
  window_pid=$!
  wine "$driver" wait-window >/dev/null 2>&1 || { echo "FAIL the main window did not show"; e2e_failures=$((e2e_failures + 1)); }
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
