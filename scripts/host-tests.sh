#!/usr/bin/env bash
# The portable code (JSON, deflate, .zip, the editor's tables and texts) built
# with the host compiler under AddressSanitizer and UndefinedBehaviorSanitizer,
# running the same unit tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/host"
jobs="${TALLERON_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S "$root" -B "$build" -DTALLERON_HOST=ON -DTALLERON_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs"
