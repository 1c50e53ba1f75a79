#!/usr/bin/env bash
# Screenshots of stages that bring in the later elements: docs/screenshots/stage-11.png to
# stage-20.png, each stage alone a moment into play.
#   tools/locations/screenshots.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build}"
out="docs/screenshots"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# Past the first start, so the game scene is what shows.
"$build/quillmoor" --data-dir "$data/accepted" --seed 3 --headless --autoplay --frames 1 >/dev/null
n=11
for stage in gate_first hazard_06 narrow_02 corner_first lfield_03 mover_first cross_first \
  twin_02 pocket_first gauntlet_02; do
  rm -rf "$data/store"
  cp -r "$data/accepted" "$data/store"
  "$build/quillmoor" --data-dir "$data/store" --seed 3 --stage "$stage" --autoplay --seconds 1.5 \
    --screenshot "$out/stage-$n.png"
  n=$((n + 1))
done
echo "stage screenshots in $out"
