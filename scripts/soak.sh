#!/usr/bin/env bash
# The bot plays LEVELS levels on a fresh data directory once per seed, headless with the fast ad
# network: soak.sh BUILD_DIR LEVELS JOBS SEEDS... One line per seed; exits 1 unless every run
# ended with status 0 having completed every level.
#
# Every run is bounded three ways: a stage may take 300 s of game time (--stage-budget), the run
# 60 s of game time a level (--seconds; a level takes about 21), and the process SOAK_WALL
# seconds of wall time, so that even a stalled clock ends the soak.
set -uo pipefail
build_dir=${1:-build}
levels=${2:-1000}
jobs=${3:-1}
shift 3 || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
wall=${SOAK_WALL:-900}
content=$(cd "$(dirname "$0")/../content" && pwd)
bin=$(cd "$build_dir" && pwd)/quillmoor
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

one() {
  local seed=$1 dir="$tmp/seed-$1"
  mkdir -p "$dir"
  timeout --kill-after=10 "$wall" "$bin" --headless --autoplay --ads fast --seed "$seed" \
    --levels "$levels" --seconds $((levels * 60)) --stage-budget 300 --content "$content" \
    --data-dir "$dir" --report "$dir/report.json" >"$dir/out.txt" 2>&1
  local status=$?
  python3 - "$seed" "$status" "$levels" "$dir" <<'PY'
import json, sys
seed, status, levels, folder = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
try:
    r = json.load(open(folder + "/report.json"))
except (OSError, ValueError):
    r = None
if r is None:
    why = "killed after the wall-clock limit" if status in (124, 137) else "no report"
    tail = open(folder + "/out.txt", errors="replace").read().strip().splitlines()[-1:]
    print(f"seed {seed}: status {status}, {why}" + (f": {tail[0]}" if tail else ""))
    sys.exit(1)
slowest = r.get("slowestStage") or {"name": "-", "seconds": 0}
print(f"seed {seed}: status {status}, {r['levelsCompleted']}/{levels} levels, "
      f"{r['stagesCompleted']} stages, {r['stagesFailed']} failed, {r['skipsPressed']} skips, "
      f"stuck on {r['stuckStage']}, slowest {slowest['name']} {slowest['seconds']:.0f} s, "
      f"limited launches {r['limitedLaunches']}, {r['chestRoomsEntered']} chest rooms, "
      f"{r['chestsOpened']} chests, {r['skinsBought']} skins bought, {r['wallSeconds']:.0f} s wall")
sys.exit(0 if status == 0 and r["levelsCompleted"] == levels else 1)
PY
}

export -f one
export tmp bin content levels wall
started=$(date +%s)
printf '%s\n' "${seeds[@]}" | xargs -P "$jobs" -I{} bash -c 'one {}'
status=$?
echo "soak: ${#seeds[@]} seeds of $levels levels in $(($(date +%s) - started)) s"
[ $status -eq 0 ] || { echo "soak: FAILED"; exit 1; }
