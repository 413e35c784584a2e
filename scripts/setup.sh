#!/usr/bin/env bash
# Installs what the build, the tests and the demo need on a fresh Debian machine.
# Sourced or run; does nothing when everything is there already.
set -euo pipefail

talleron_packages=(
  cmake make g++ python3 zip unzip googletest
  g++-mingw-w64-x86-64 wine wine64 xvfb xauth imagemagick
  clang-14 libclang-rt-14-dev libbenchmark-dev nlohmann-json3-dev zlib1g-dev
)

missing=()
for package in "${talleron_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
for tool in x86_64-w64-mingw32-g++-posix wine wineserver xvfb-run flock cmake; do
  command -v "$tool" >/dev/null || { echo "setup: $tool is still missing" >&2; exit 1; }
done
