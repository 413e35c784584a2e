#!/usr/bin/env bash
# Sets up, builds, lays out a kit folder under build/demo and runs
# Talleron.exe there under Wine with the given words, e.g.
#   scripts/demo.sh --es estado
# With no words it shows the kit's layout and runs `estado`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
export TALLERON_BUILD="$root/build/windows"
bash scripts/build.sh >/dev/null
source scripts/wine-env.sh

kit="$root/build/demo/kit"
rm -rf "$kit"
mkdir -p "$kit/mis_mods" "$kit/kit/plantilla" "$kit/kit/motores"
cp "$TALLERON_BUILD/bin/Talleron.exe" "$kit/"

words=("$@")
if [ ${#words[@]} -eq 0 ]; then
  echo "Kit folder: $kit"
  (cd "$kit" && find . -maxdepth 3 | sort | sed 's/^/  /')
  words=(estado)
fi
echo "> Talleron.exe ${words[*]}"
set +e
(cd "$kit" && wine ./Talleron.exe "${words[@]}")
code=$?
set -e
echo "(exit code $code)"
exit "$code"
