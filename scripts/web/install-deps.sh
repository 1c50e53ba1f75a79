#!/usr/bin/env bash
# Installs the Debian packages the web build needs: emscripten (with Debian's clang, binaryen
# and node) and what building SQLite's amalgamation from its source tree asks for.
# Idempotent: installs only what is missing.
set -euo pipefail

packages=(emscripten node-acorn dpkg-dev tcl make cmake python3)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "web install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
