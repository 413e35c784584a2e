#!/usr/bin/env bash
# Builds and runs the host benchmarks (not part of the test run).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/bench"
cmake -S "$root" -B "$build" -DTALLERON_HOST=ON -DTALLERON_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
shopt -s nullglob
for bench in "$build"/bin/bench_*; do "$bench" "$@"; done
