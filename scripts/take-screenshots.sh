#!/usr/bin/env bash
# Takes the screenshots of every screen offscreen into docs/screenshots/: each at 540x960, and
# the main screen and a stage in a 960x540 window too (the game pillarboxed).
# Usage: scripts/take-screenshots.sh [BUILD_DIR]
set -euo pipefail

build="${1:-build}"
out="docs/screenshots"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"

# The first start holds on the privacy panel; its frames are not counted as shown, so the run
# is timed in game seconds.
"$build/quillmoor" --data-dir "$data/fresh" --seed 3 --screenshot "$out/privacy.png" --seconds 1

# Every other picture starts from an installation past its first start (the privacy policy
# accepted by the bot), so the game scene is what shows.
"$build/quillmoor" --data-dir "$data/accepted" --seed 3 --headless --autoplay --frames 1
run() {
  rm -rf "$data/store"
  cp -r "$data/accepted" "$data/store"
  "$build/quillmoor" --data-dir "$data/store" --seed 3 "$@"
}

# The banner arrives about a second in.
run --screenshot "$out/main-screen.png" --frames 90
run --screenshot "$out/stage-in-play.png" --autoplay --seconds 2.5
# --frames lifts the one-frame default of offscreen runs; the level's end stops the run.
run --screenshot "$out/level-complete.png" --autoplay --levels 1 --frames 1000000
# --open brings the run to a screen as a player would reach it (see README).
run --screenshot "$out/bonus-offer.png" --open bonus --frames 90
run --screenshot "$out/bonus-stage.png" --open bonus --autoplay --seconds 6
run --screenshot "$out/defeat.png" --open failed --frames 60
run --screenshot "$out/chest-room.png" --open chest --frames 150
run --screenshot "$out/chest-room-keys-spent.png" --open chest-spent --frames 400
run --screenshot "$out/store.png" --open store --frames 90
run --screenshot "$out/main-screen-landscape.png" --window 960x540 --frames 90
run --screenshot "$out/stage-landscape.png" --window 960x540 --autoplay --seconds 12
echo "screenshots in $out"
