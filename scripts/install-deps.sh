#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# Idempotent: installs only what is missing and refreshes the package lists only when it must.
set -euo pipefail

packages=(
  build-essential dpkg-dev cmake pkg-config make clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libsdl2-dev libsdl2-mixer-dev libsqlite3-dev nlohmann-json3-dev libstb-dev
  libgles-dev libegl-dev libgl-dev fonts-dejavu-core
  libegl-mesa0 libgl1-mesa-dri
  xvfb
  clang-14 libclang-rt-14-dev llvm-14
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Try from the current lists first; refresh them only if that fails.
if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
