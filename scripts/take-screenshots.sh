#!/usr/bin/env bash
# Takes the README's screenshots offscreen into docs/screenshots/: the main screen, a stage in
# play, and the win screen. Usage: scripts/take-screenshots.sh [BUILD_DIR]
set -euo pipefail

build="${1:-build}"
out="docs/screenshots"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"

run() {
  rm -rf "$data/store"
  "$build/quillmoor" --data-dir "$data/store" --seed 3 "$@"
}

run --screenshot "$out/main-screen.png" --frames 30
run --screenshot "$out/stage-in-play.png" --autoplay --seconds 2.5
# --frames lifts the one-frame default of offscreen runs; the level's end stops the run.
run --screenshot "$out/level-complete.png" --autoplay --levels 1 --frames 1000000
echo "screenshots in $out"
