#!/usr/bin/env bash
# How long the main window goes without answering while a big .zip dropped
# on it comes in (about 50 MB and 3,030 files, made here): this build's
# program against a reference program (an older build), each in a kit of its
# own beside the stand-in game, in interleaved rounds, each round in another
# order, all under one Wine server (with the server killed between runs,
# a run's driver once hung at its start): the window shown, the .zip
# dropped, and the window asked from outside every 20 ms until the pane says
# the mod was added; the longest wait for an answer and the time to the
# import's end are printed per run, then per side the fastest and the median.
# Not part of the test run.
#   tests/bench/import_answer_bench.sh BUILD_FOLDER REFERENCE_TALLERON_EXE [ROUNDS]
set -u
build="$(cd "$1" && pwd)"
reference="$2"
rounds="${3:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-import-answer-bench 7200 "$@"

fresh_kit
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Otro" >/dev/null 2>&1)
model="$top/modelo"
mv "$kit/mis_mods/otro" "$model"
source "$here/../support/imported_mods.sh"
big_mod_zip "$top/grande.zip" grande "Grande"
fixture_kit "$top/ours"
fixture_kit "$top/reference"
cp "$reference" "$top/reference/Talleron/Talleron.exe"

python3 - "$top" "$build/bin/window_driver.exe" "$rounds" <<'PY'
import os, re, shutil, statistics, subprocess, sys, time

top, driver, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])


def winpath(path):
    return 'Z:' + path.replace('/', '\\')


def drive(*steps):
    return subprocess.run(['wine', driver, *steps], capture_output=True, text=True, timeout=300)


def one_run(side):
    kit = os.path.join(top, side, 'Talleron')
    shutil.rmtree(os.path.join(kit, 'mis_mods', 'grande'), ignore_errors=True)
    window = subprocess.Popen(['wine', './Talleron.exe', '--en'], cwd=kit,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        drive('wait-window')
        start = time.monotonic()
        # A window that stops answering is waited for, however long it takes.
        done = drive('post-drop', winpath(os.path.join(top, 'grande.zip')), '--',
                     'answering-until', '113', "Added 'Grande' to your mods.", '600000')
        took = time.monotonic() - start
        drive('close', '--', 'wait-gone')
        window.wait(timeout=900)
    except subprocess.TimeoutExpired:
        window.kill()
        return None
    longest = re.search(r'longest answer (\d+) ms', done.stdout)
    if done.returncode != 0 or not longest:
        return None
    return int(longest.group(1)) / 1000, took


sides = ['this build', 'reference']
folders = {'this build': 'ours', 'reference': 'reference'}
results = {side: [] for side in sides}
for round_number in range(rounds):
    for side in (sides if round_number % 2 == 0 else sides[::-1]):
        result = one_run(folders[side])
        if result:
            print(f'round {round_number + 1}, {side}: longest without answering {result[0]:.2f} s, '
                  f'import done after {result[1]:.2f} s', flush=True)
            results[side].append(result)
        else:
            print(f'round {round_number + 1}, {side}: FAILED', flush=True)
for side in sides:
    values = results[side]
    if not values:
        print(f'{side}: no successful run')
        continue
    longest, took = [v[0] for v in values], [v[1] for v in values]
    print(f'{side}: longest without answering fastest {min(longest):.2f} s, median {statistics.median(longest):.2f} s; '
          f'import done fastest {min(took):.2f} s, median {statistics.median(took):.2f} s ({len(values)} runs)')
PY
