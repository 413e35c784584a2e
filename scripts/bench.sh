#!/usr/bin/env bash
# Builds and runs the host benchmarks (not part of the test run). Without
# arguments each benchmark runs 7 times, ours and the reference interleaved,
# and the mean, median, spread and fastest run are printed; any arguments go
# to every benchmark program instead (e.g. --benchmark_filter=crc).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/bench"
cmake -S "$root" -B "$build" -DTALLERON_HOST=ON -DTALLERON_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${BENCH_JOBS:-3}"
if [ $# -eq 0 ]; then
  set -- --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
fi
# Freed memory goes back to the heap rather than to the system: on a virtual
# machine a fresh page costs many microseconds, and a benchmark that makes a
# new 20 MiB text each round would otherwise time page faults more than code.
export GLIBC_TUNABLES="glibc.malloc.mmap_threshold=4294967295:glibc.malloc.trim_threshold=4294967295"
shopt -s nullglob
for bench in "$build"/bin/bench_*; do "$bench" "$@"; done
