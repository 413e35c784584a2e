#!/usr/bin/env bash
# The walk over a mod's files (list_mod_files) against a bare FindFirstFileW
# walk of the same trees: 200 copies of a mod made by `nuevo`, and one mod of
# 2,000 files. This build's walk_bench.exe and, when given, an older build's
# run in turn, each interleaving its own walk with the bare one over several
# rounds and printing the fastest and the median of each and their ratio.
# Not part of the test run.
#   tests/bench/walk_bench.sh BUILD_FOLDER [REFERENCE_WALK_BENCH_EXE] [RUNS] [ROUNDS]
set -u
build="$(cd "$1" && pwd)"
reference="${2:-}"
runs="${3:-3}"
rounds="${4:-9}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/end_to_end.sh"
# A Wine prefix of its own: the test run's server is never ended from here.
wine_settings "$build/wineprefix-walk-bench"
wine_prefix_ready "$WINEPREFIX" || { echo "the Wine prefix $WINEPREFIX could not be made"; exit 1; }
top="$(mktemp -d)"
trap 'wineserver -k >/dev/null 2>&1; rm -rf "$top"' EXIT

fresh_kit_with_uno
model="$kit/mis_mods/uno/mods"
[ -d "$model" ] || { echo "nuevo made no mod"; exit 1; }

sides=("this build:$build/bin/walk_bench.exe")
[ -n "$reference" ] && sides+=("reference:$reference")
for run in $(seq 1 "$runs"); do
  # Each run in the other order.
  order=("${sides[@]}")
  if [ $((run % 2)) -eq 0 ] && [ ${#sides[@]} -eq 2 ]; then order=("${sides[1]}" "${sides[0]}"); fi
  for side in "${order[@]}"; do
    echo "== run $run, ${side%%:*}"
    wine "${side#*:}" "$(winpath "$top/trees")" "$(winpath "$model")" "$rounds" 2>/dev/null
  done
done
