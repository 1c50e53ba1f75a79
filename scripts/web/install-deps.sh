#!/usr/bin/env bash
# Installs the Debian packages the web build needs: emscripten (with Debian's clang, binaryen
# and node), what building SQLite's amalgamation from its source tree asks for, and fontTools
# (the page's font keeps only the glyphs the game uses). With
# --browser, also what make test-web drives the build with: Debian's chromium and the pinned
# puppeteer-core of scripts/web/package-lock.json (npm ci; no browser is downloaded).
# Idempotent: installs only what is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

browser=0
[ "${1:-}" = "--browser" ] && browser=1

packages=(emscripten node-acorn dpkg-dev tcl make cmake python3 python3-fonttools)
if [ "$browser" = 1 ]; then
  packages+=(chromium)
  # A node from elsewhere brings its own npm (and conflicts with Debian's).
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "web install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

[ "$browser" = 1 ] || exit 0
# npm records what it installed in node_modules/.package-lock.json; a lock file changed since
# then installs again.
installed="$here/node_modules/.package-lock.json"
if [ ! -f "$installed" ] || [ "$here/package-lock.json" -nt "$installed" ] ||
  [ ! -d "$here/node_modules/puppeteer-core" ]; then
  echo "web install-deps: npm ci in scripts/web"
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_DOWNLOAD=1 \
    PUPPETEER_SKIP_CHROME_HEADLESS_SHELL_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
