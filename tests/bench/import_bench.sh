#!/usr/bin/env bash
# Mod folders given at start to the main window in capture mode (imported,
# then each checked), into kits of 100 and 1,000 mods: k = 1 and k = 20
# folders, this build against an older build's Talleron.exe in a kit of its
# own with the same mods. Every run from process start to exit under a fresh
# Wine server on a virtual screen, the imported folders taken out of
# mis_mods again before the next; the two sides interleaved, each round in
# another order. Prints each run, then per case and side the fastest and the
# median. The mods are copies of one that `nuevo` made. Not part of the test run.
#   tests/bench/import_bench.sh BUILD_FOLDER REFERENCE_TALLERON_EXE [ROUNDS] [KITS] [FOLDERS]
#   (KITS and FOLDERS: lists such as "100 1000" and "1 20", the defaults)
set -u
build="$(cd "$1" && pwd)"
reference="$2"
rounds="${3:-3}"
kits="${4:-100 1000}"
counts="${5:-1 20}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-import-bench 14400 "$@"

fresh_kit_with_uno
model="$top/model"
mv "$kit/mis_mods/uno" "$model"
[ -d "$model/mods" ] || { echo "nuevo made no mod"; exit 1; }
# The folders to import, each with its own name.
mkdir -p "$top/descargas"
for n in $(seq -w 1 20); do
  cp -r "$model" "$top/descargas/Import $n"
  sed -i "s/\"Uno\"/\"Import $n\"/" "$top/descargas/Import $n/mod.json"
done
# One kit per size beside the one game, and its twin for the reference.
for size in $kits; do
  mkdir -p "$top/kits/$size"
  cp -r "$kit" "$top/kits/$size/ours"
  for n in $(seq -w 1 "$size"); do
    cp -r "$model" "$top/kits/$size/ours/mis_mods/mod_$n"
    sed -i "s/\"Uno\"/\"Mod $n\"/" "$top/kits/$size/ours/mis_mods/mod_$n/mod.json"
  done
  cp -r "$top/kits/$size/ours" "$top/kits/$size/reference"
  cp "$reference" "$top/kits/$size/reference/Talleron.exe"
  echo "kit of $(ls "$top/kits/$size/ours/mis_mods" | wc -l) mods"
done

python3 - "$top" "$rounds" "$kits" "$counts" <<'PY'
import os, shutil, statistics, subprocess, sys, time

top, rounds = sys.argv[1], int(sys.argv[2])
kits, counts = [int(k) for k in sys.argv[3].split()], [int(c) for c in sys.argv[4].split()]


def winpath(path):
    return 'Z:' + path.replace('/', '\\')


folders = [os.path.join(top, 'descargas', f'Import {n:02d}') for n in range(1, 21)]
capture = os.path.join(top, 'bench.bmp')


def fresh_server():
    subprocess.run(['wineserver', '-k'], stderr=subprocess.DEVNULL)
    subprocess.run(['wineserver', '-w'], stderr=subprocess.DEVNULL)


def one_run(kit, count):
    my_mods = os.path.join(kit, 'mis_mods')
    for name in os.listdir(my_mods):
        if name.startswith('Import '):
            shutil.rmtree(os.path.join(my_mods, name))
    if os.path.exists(capture):
        os.remove(capture)
    fresh_server()
    start = time.monotonic()
    done = subprocess.run(['wine', './Talleron.exe', '--es'] + [winpath(f) for f in folders[:count]], cwd=kit,
                          env=dict(os.environ, TALLERON_CAPTURA=winpath(capture)),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=3600)
    took = time.monotonic() - start
    imported = sum(1 for name in os.listdir(my_mods) if name.startswith('Import '))
    return took, done.returncode == 0 and os.path.exists(capture) and imported == count


cases = [(size, count) for size in kits for count in counts]
sides = ['this build', 'reference']
times = {(case, side): [] for case in cases for side in sides}
for round_number in range(rounds):
    for case in cases:
        order = sides if round_number % 2 == 0 else sides[::-1]
        for side in order:
            kit = os.path.join(top, 'kits', str(case[0]), 'ours' if side == 'this build' else 'reference')
            took, ok = one_run(kit, case[1])
            print(f'round {round_number + 1}, {case[1]} folder(s) into {case[0]} mods, {side}: {took:.2f} s' +
                  ('' if ok else ' (FAILED)'), flush=True)
            if ok:
                times[(case, side)].append(took)
fresh_server()
for case in cases:
    for side in sides:
        values = times[(case, side)]
        label = f'{case[1]} folder(s) into {case[0]} mods, {side}'
        if values:
            print(f'{label}: fastest {min(values):.2f} s, median {statistics.median(values):.2f} s ({len(values)} runs)')
        else:
            print(f'{label}: no successful run')
PY
