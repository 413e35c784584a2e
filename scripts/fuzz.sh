#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, default 30) on its committed seed corpus. A crash fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
seconds="${FUZZ_SECONDS:-30}"
jobs="${TALLERON_JOBS:-$(nproc 2>/dev/null || echo 2)}"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DTALLERON_HOST=ON -DTALLERON_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"
shopt -s nullglob
targets=("$build"/bin/fuzz_*)
for target in "${targets[@]}"; do
  name="$(basename "$target")"; name="${name#fuzz_}"
  work="$build/corpus/$name"
  rm -rf "$work"; mkdir -p "$work" "$build/crashes"
  seeds="$root/tests/fuzz/corpus/$name"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  echo "== fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$name-" "$work" 2>"$build/$name.log" || {
      tail -40 "$build/$name.log"; echo "fuzz target $name failed"; exit 1; }
  grep -E "stat::number_of_executed_units" "$build/$name.log" || true
done
echo "fuzzing: ${#targets[@]} target(s) ran clean"
