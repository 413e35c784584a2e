# Shared by the scripts that drive the main window from outside with
# window_driver.exe (after on_virtual_screen, with build and root set): a
# fixture kit with one mod, the window started and closed, the driver's steps
# and the stand-in engine's control and log.
driver="$build/bin/window_driver.exe"

fresh_kit() {  # fresh_kit [options of make_fixture_kit.sh] : kit, game and the mod Uno
  bash "$root/fixtures/make_fixture_kit.sh" "$build" "$top/k" "$@" >/dev/null || exit 1
  kit="$top/k/Talleron"; game="$top/k/Vastrelle"
  (cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Uno" >/dev/null 2>&1)
}
start_window() {  # start_window [VAR=value...] -- WORDS... : the window, in the background
  local vars=()
  while [ "$1" != "--" ]; do vars+=("$1"); shift; done
  shift
  (cd "$kit" && exec env "${vars[@]}" timeout 300 wine ./Talleron.exe "$@" >/dev/null 2>&1) &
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
engine_control() { for dll in "$kit"/kit/motores/*.dll; do printf '%s' "$1" > "${dll%.dll}.control.json"; done; }
engine_requests() { cat "$kit"/kit/motores/*.log 2>/dev/null | grep -c '^----$'; }
