#!/usr/bin/env bash
# Installs the Debian packages QUINDLE needs that are missing, then configures
# and builds it in ./build.  Usage: scripts/setup.sh [run|test]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config zlib1g-dev libpng-dev libsdl2-dev
          libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev console-setup-linux)
if [ "${1:-}" = test ]; then
  packages+=(clang libclang-rt-14-dev xvfb xdotool x11-apps cups cups-client)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing Debian packages: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo -E apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
