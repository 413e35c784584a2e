#!/usr/bin/env bash
# Sets up, builds and runs every test. Exit code 0 only when all pass.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh

echo "== host build with sanitizers"
bash scripts/host-tests.sh

echo "== fuzzing"
bash scripts/fuzz.sh

echo "== Windows build under Wine"
export TALLERON_BUILD="$root/build/windows"
bash scripts/build.sh
source scripts/wine-env.sh
cd "$TALLERON_BUILD"
ctest --output-on-failure -j "${TALLERON_JOBS:-$(nproc 2>/dev/null || echo 2)}" --timeout 600
wine_prefix_shares_untouched "$TALLERON_BUILD"
