#!/usr/bin/env bash
# screenshot-level.sh LEVEL OUT.png [FRAMES]: a screenshot of that level in play. The bot first
# completes LEVEL - 1 levels in a fresh temporary data folder, then plays on for FRAMES frames.
set -euo pipefail
level=${1:?level number}
out=${2:?output PNG}
frames=${3:-240}
build=${BUILD_DIR:-build}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if ((level > 1)); then
  "$build/quillmoor" --headless --autoplay --seed 3 --data-dir "$data" --levels $((level - 1)) \
    >/dev/null
fi
"$build/quillmoor" --headless --autoplay --seed 3 --data-dir "$data" --frames "$frames" \
  --screenshot "$out"
