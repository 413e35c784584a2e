#!/usr/bin/env bash
# How long a window process lasts after its capture: the main window, and the
# editor opened from it, in capture mode on a virtual screen, with Wine's
# windows handed to a window manager (Wine's default; the screen has none) and
# kept to Wine itself (as the window tests set it up), in interleaved rounds.
# Prints each run and, per case, the fastest and the median time from the
# capture's file appearing to the process's end.
#   tests/bench/window_exit_bench.sh BUILD_FOLDER [ROUNDS]
set -u
build="$(cd "$1" && pwd)"
rounds="${2:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-exit-managed 1800 "$@"

# This prefix goes back to Wine's default; the other keeps the test set-up.
wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1
rm -f "$WINEPREFIX/.talleron-unmanaged"
managed="$WINEPREFIX"
unmanaged="$build/wineprefix-exit-unmanaged"
(wine_settings "$unmanaged"; wineserver -k >/dev/null 2>&1; wine_prefix_ready "$unmanaged" && wine_windows_unmanaged)
trap 'wineserver -k >/dev/null 2>&1; WINEPREFIX="$unmanaged" wineserver -k >/dev/null 2>&1; rm -rf "$top"' EXIT

fresh_kit
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Prueba editor" >/dev/null 2>&1 &&
  wine ./Talleron.exe --es editor-prueba 'mis_mods\prueba_editor' >/dev/null 2>&1)

python3 - "$kit" "$rounds" "$managed" "$unmanaged" <<'PY'
import os, statistics, subprocess, sys, time

kit, rounds, managed, unmanaged = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
capture = os.path.join(kit, 'exit_bench.bmp')
cases = {'main window': {}, 'editor': {'TALLERON_ACCION': 'editor:criatura', 'TALLERON_MOD': 'prueba_editor'}}
modes = {'handed to a window manager': managed, 'kept to Wine': unmanaged}
times = {(case, mode): [] for case in cases for mode in modes}


def one_run(variables, prefix):
    if os.path.exists(capture):
        os.remove(capture)
    env = dict(os.environ, WINEPREFIX=prefix, TALLERON_CAPTURA='Z:' + capture.replace('/', '\\'), **variables)
    process = subprocess.Popen(['wine', './Talleron.exe', '--es'], cwd=kit, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seen = None
    while process.poll() is None:
        if seen is None and os.path.exists(capture):
            seen = time.monotonic()
        time.sleep(0.002)
    end = time.monotonic()
    return None if seen is None else end - seen


for prefix in modes.values():  # each server started once before the timed runs
    one_run({}, prefix)
for round_number in range(rounds):
    for case, variables in cases.items():
        for mode, prefix in modes.items():
            after = one_run(variables, prefix)
            shown = 'no capture' if after is None else f'{after:.3f} s'
            print(f'round {round_number + 1}, {case}, {mode}: ends {shown} after the capture', flush=True)
            if after is not None:
                times[(case, mode)].append(after)
for (case, mode), values in times.items():
    if values:
        print(f'{case}, {mode}: fastest {min(values):.3f} s, median {statistics.median(values):.3f} s '
              f'({len(values)} runs)')
PY
