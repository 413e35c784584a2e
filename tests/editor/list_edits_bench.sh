#!/usr/bin/env bash
# The editor's edits that change the mod's lists ("+ Add…", "Delete", "As in
# the game", a list entry duplicated and deleted) beside a save of one
# entry, on a small mod made by the kit (not run by CI). This build's
# editor_bench.exe and, when given, an older build's (built from this
# benchmark's source) take turns, one editor run per round each, in the
# same kit; then the fastest and the median of each edit, side by side.
# GAME_FILES more JSON files in the game's items folder stand for a game
# larger than the fixture's, whose files all show in the editor's tree.
#   tests/editor/list_edits_bench.sh BUILD_FOLDER [REFERENCE_EDITOR_BENCH_EXE] [ROUNDS] [GAME_FILES]
set -u
build="$(cd "$1" && pwd)"
reference="${2:-}"
rounds="${3:-7}"
game_files="${4:-0}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
on_virtual_screen wineprefix-list-edits-bench 3600 "$@"
fresh_kit
for n in $(seq 1 "$game_files"); do printf '[{"id": "juego_%d"}]' "$n" > "$game/mods/items/juego_$n.json"; done
(cd "$kit" && wine ./Talleron.exe --es nuevo --nombre "Banco listas" >/dev/null 2>&1)
mod="$(winpath "$kit/mis_mods/banco_listas")"
sides=("this build:$build/bin/editor_bench.exe")
[ -n "$reference" ] && sides+=("reference:$reference")
for round in $(seq 1 "$rounds"); do
  # Each round in the other order.
  order=("${sides[@]}")
  if [ $((round % 2)) -eq 0 ] && [ ${#sides[@]} -eq 2 ]; then order=("${sides[1]}" "${sides[0]}"); fi
  for side in "${order[@]}"; do
    wine "${side#*:}" --listas "$(winpath "$kit")" "$mod" 1 2>/dev/null | tr -d '\r' | sed "s/^/${side%%:*}\t/"
  done
done > "$top/times.txt"
python3 - "$top/times.txt" "$rounds" <<'PY'
import sys
from collections import OrderedDict
times = OrderedDict()
for line in open(sys.argv[1]):
    side, edit, ms = line.rstrip('\n').split('\t')
    times.setdefault(edit, {}).setdefault(side, []).append(float(ms))
print('%s rounds, ms from the answer until the window is done with it (min / median)' % sys.argv[2])
for edit, sides in times.items():
    row = '  %-16s' % edit
    for side in ('this build', 'reference'):
        if side in sides:
            t = sorted(sides[side])
            row += '  %s: %8.1f / %8.1f' % (side, t[0], t[len(t) // 2])
    print(row)
PY
