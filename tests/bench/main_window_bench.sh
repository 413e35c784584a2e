#!/usr/bin/env bash
# The main window with 1,000 mods in mis_mods, from process start to exit in
# capture mode, against a bare FindFirstFileW walk of the same mis_mods
# (walk_bench.exe bare) and, when given, an older build's Talleron.exe in a
# kit of its own with the same mods. Every run under a fresh Wine server on a
# virtual screen; the sides interleaved, each round in another order; prints
# each run, then per side the fastest and the median and their ratio to the
# bare walk. The mods are copies of one that `nuevo` made, each with its own
# folder and name. Not part of the test run.
#   tests/bench/main_window_bench.sh BUILD_FOLDER [REFERENCE_TALLERON_EXE] [ROUNDS] [MODS]
set -u
build="$(cd "$1" && pwd)"
reference="${2:-}"
rounds="${3:-3}"
mods="${4:-1000}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-window-bench 7200 "$@"

fresh_kit_with_uno
model="$kit/mis_mods/uno"
[ -d "$model/mods" ] || { echo "nuevo made no mod"; exit 1; }
for n in $(seq -w 1 "$mods"); do
  cp -r "$model" "$kit/mis_mods/mod_$n"
  sed -i "s/\"Uno\"/\"Mod $n\"/" "$kit/mis_mods/mod_$n/mod.json"
done
rm -rf "$model"
echo "$(find "$kit/mis_mods" -type f | wc -l) files in $(ls "$kit/mis_mods" | wc -l) mods"
if [ -n "$reference" ]; then
  cp -r "$top/k" "$top/r"
  cp "$reference" "$top/r/Talleron/Talleron.exe"
fi

python3 - "$top" "$build" "$rounds" "$reference" <<'PY'
import os, statistics, subprocess, sys, time

top, build, rounds, reference = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]


def winpath(path):
    return 'Z:' + path.replace('/', '\\')


def window(kit):
    capture = os.path.join(top, 'bench.bmp')
    return {'folder': kit, 'command': ['wine', './Talleron.exe', '--es'],
            'env': {'TALLERON_CAPTURA': winpath(capture)}, 'capture': capture}


sides = {'bare FindFirstFileW walk': {'folder': top, 'env': {}, 'capture': None,
                                      'command': ['wine', os.path.join(build, 'bin', 'walk_bench.exe'), 'bare',
                                                  winpath(os.path.join(top, 'k', 'Talleron', 'mis_mods'))]},
         'main window, this build': window(os.path.join(top, 'k', 'Talleron'))}
if reference:
    sides['main window, reference'] = window(os.path.join(top, 'r', 'Talleron'))
times = {name: [] for name in sides}


def fresh_server():
    subprocess.run(['wineserver', '-k'], stderr=subprocess.DEVNULL)
    subprocess.run(['wineserver', '-w'], stderr=subprocess.DEVNULL)


def one_run(side):
    if side['capture'] and os.path.exists(side['capture']):
        os.remove(side['capture'])
    fresh_server()
    start = time.monotonic()
    done = subprocess.run(side['command'], cwd=side['folder'], env=dict(os.environ, **side['env']),
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=600)
    took = time.monotonic() - start
    ok = done.returncode == 0 and (not side['capture'] or os.path.exists(side['capture']))
    return took, ok, done.stdout.decode(errors='replace').strip()


names = list(sides)
for round_number in range(rounds):
    shift = round_number % len(names)
    for name in names[shift:] + names[:shift]:
        took, ok, said = one_run(sides[name])
        print(f'round {round_number + 1}, {name}: {took:.2f} s' + ('' if ok else ' (FAILED)') +
              (f'  [{said}]' if said else ''), flush=True)
        if ok:
            times[name].append(took)
fresh_server()
bare = times['bare FindFirstFileW walk']
for name, values in times.items():
    if not values:
        print(f'{name}: no successful run')
        continue
    line = f'{name}: fastest {min(values):.2f} s, median {statistics.median(values):.2f} s ({len(values)} runs)'
    if bare and values is not bare:
        line += (f'; against the bare walk {min(values) / min(bare):.2f}x (fastest), '
                 f'{statistics.median(values) / statistics.median(bare):.2f}x (median)')
    print(line)
PY
