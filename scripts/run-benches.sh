#!/usr/bin/env bash
# Runs every benchmark program, then the windowed game and headless autoplay, and ends with a
# table of each figure against its goal. Every goal row is named below in advance: the run
# exits 1 when any is missing, failed, or its benchmark was skipped or errored, and says why.
set -uo pipefail
build_dir=${1:-build}
tmp=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$tmp"' EXIT
export QUILLMOOR_BENCH_RESULTS="$tmp/results.tsv"
problems="$tmp/problems.txt"
: >"$QUILLMOOR_BENCH_RESULTS"
: >"$problems"

# The goal rows, one a line: the start of the figure's name (what follows may be measured, as
# "(at least 500 awake)"), then a tab and the program or run that makes it.
cat >"$tmp/expected.tsv" <<'ROWS'
event raise / plain function loop, 100 listeners	bench_events
heap allocations per event raise	bench_events
heap allocations per frame, 1000 running tweens	bench_tweens
batch building per box, 300 boxes	bench_render
batch building per box, 3000 boxes	bench_render
GL draw calls per drawn frame	bench_render
heap allocations per drawn frame	bench_render
physics step / raw Bullet, 500 boxes	bench_physics
gameplay / raw Bullet, 300 boxes	bench_gameplay
gameplay / raw Bullet, 3000 boxes	bench_gameplay
heap allocations per steady frame, headless play, 300 boxes	bench_gameplay
heap allocations, warm-up	bench_gameplay
load, cost per box at 3000 / at 300	bench_load
unload, cost per box at 3000 / at 300	bench_load
touching unload, cost per pair at 3000 / at 300	bench_load
game frame, 3000 boxes, shipped solver	bench_solver
windowed: resident memory growth after 500 frames	windowed run
windowed: peak resident memory	windowed run
windowed: frame interval median	windowed pacing run
windowed: frame interval p95	windowed pacing run
windowed: frame interval p99	windowed pacing run
windowed: frames late by more than half a frame	windowed pacing run
headless autoplay: game seconds per wall second	headless autoplay
ROWS

# Each program's benchmarks, checked for errors and skips as well as its exit status.
for b in "$build_dir"/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  "$b" --benchmark_counters_tabular=true --benchmark_out="$tmp/$name.json" \
    --benchmark_out_format=json
  rc=$?
  [ $rc -eq 0 ] || echo "$name: exited with status $rc" >>"$problems"
  python3 - "$tmp/$name.json" "$name" >>"$problems" <<'PY'
import json, sys
try:
    runs = json.load(open(sys.argv[1])).get("benchmarks", [])
except (OSError, ValueError) as e:
    print("%s: no benchmark output (%s)" % (sys.argv[2], e)); sys.exit()
for r in runs:
    if r.get("error_occurred") or r.get("skipped"):
        print("%s: %s skipped or errored: %s" % (sys.argv[2], r["name"], r.get("error_message", "")))
PY
done

# The windowed game under the offscreen driver on the biggest shipped stage (the most boxes of
# any location a pool holds), which the bot plays level after level: memory.
content=$(dirname "$0")/../content
read -r stage small_stage < <(python3 - "$content" <<'PY'
import json, os, sys
root = sys.argv[1]
config = json.load(open(os.path.join(root, "assets/LocationsConfig.json")))
names = {n for p in config["locationsPools"] + [config["bonusLocations"]] for n in p["_location"]}
def boxes(node):
    own = node.get("template", "").startswith("boxes/")
    return own + sum(boxes(c) for c in node.get("children", []))
folder = os.path.join(root, "templates", config["_locationPath"])
count = {n: boxes(json.load(open(os.path.join(folder, n + ".json")))) for n in names}
print(max(sorted(names), key=count.get), min(sorted(names), key=count.get))
PY
)
frames=${QUILLMOOR_BENCH_WINDOWED_FRAMES:-10000}
echo "== windowed, offscreen driver, $frames frames on $stage"
if SDL_VIDEODRIVER=offscreen "$build_dir/quillmoor" --autoplay --frames "$frames" --stage "$stage" \
    --data-dir "$tmp/windowed" --report "$tmp/windowed.json" 2>"$tmp/windowed.err"; then
  python3 - "$tmp/windowed.json" "$QUILLMOOR_BENCH_RESULTS" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
warm, end, peak = r["residentMBAfterWarmup"], r["residentMBAtEnd"], r["residentMBPeak"]
growth = (end - warm) / warm * 100 if warm else float("inf")
rows = [
    ("windowed: resident memory growth after 500 frames", "%.1f %% (%.0f to %.0f MB)" % (growth, warm, end), "< 5 %", growth < 5),
    ("windowed: peak resident memory", "%.0f MB" % peak, "< 130 MB", peak < 130),
]
with open(sys.argv[2], "a") as out:
    for name, measured, goal, ok in rows:
        print("%s: %s (goal %s) %s" % (name, measured, goal, "pass" if ok else "FAIL"))
        out.write("%s\t%s\t%s\t%s\n" % (name, measured, goal, "pass" if ok else "FAIL"))
PY
else
  echo "windowed run: failed ($(tail -1 "$tmp/windowed.err"))" >>"$problems"
fi

# Pacing in a real window (a virtual X display when there is none), on the smallest shipped
# stage in a small window so that software GL draws it within the frame budget: the intervals
# between presented frames against the target rate.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  # A free display number: Xvfb writes the one it took once it is ready.
  Xvfb -displayfd 9 -screen 0 640x480x24 -nolisten tcp 9>"$tmp/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
  done
  [ -s "$tmp/display" ] && export DISPLAY=":$(head -1 "$tmp/display")"
fi
pacing_frames=${QUILLMOOR_BENCH_PACING_FRAMES:-1800}
echo "== windowed pacing, display ${DISPLAY:-none}, $pacing_frames frames on $small_stage"
if [ -z "${DISPLAY:-}" ]; then
  echo "windowed pacing run: no display and no Xvfb (scripts/install-deps.sh installs it)" >>"$problems"
elif SDL_VIDEODRIVER=x11 "$build_dir/quillmoor" --autoplay --frames "$pacing_frames" \
    --stage "$small_stage" --window 135x240 --data-dir "$tmp/pacing" --report "$tmp/pacing.json" 2>"$tmp/pacing.err"; then
  python3 - "$tmp/pacing.json" "$QUILLMOOR_BENCH_RESULTS" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
p = r.get("presentedFrames")
if not p or r.get("frameClock") != "real" or p["targetRate"] <= 0:
    sys.exit("the run presented no frames on the real clock at a target rate")
target = 1000.0 / p["targetRate"]
rows = [
    ("windowed: frame interval median", "%.2f ms (target %.2f ms)" % (p["medianMs"], target), "within 10 %% of %.2f ms" % target, abs(p["medianMs"] - target) <= 0.1 * target),
    ("windowed: frame interval p95", "%.2f ms" % p["p95Ms"], "<= %.2f ms (1.5 frames)" % (1.5 * target), p["p95Ms"] <= 1.5 * target),
    ("windowed: frame interval p99", "%.2f ms" % p["p99Ms"], "<= %.2f ms (2 frames)" % (2 * target), p["p99Ms"] <= 2 * target),
    ("windowed: frames late by more than half a frame", "%.2f %% of %d" % (p["lateShare"] * 100, p["count"]), "<= 1 %", p["lateShare"] <= 0.01),
]
with open(sys.argv[2], "a") as out:
    for name, measured, goal, ok in rows:
        print("%s: %s (goal %s) %s" % (name, measured, goal, "pass" if ok else "FAIL"))
        out.write("%s\t%s\t%s\t%s\n" % (name, measured, goal, "pass" if ok else "FAIL"))
PY
  [ $? -eq 0 ] || echo "windowed pacing run: no figures" >>"$problems"
else
  echo "windowed pacing run: failed ($(tail -1 "$tmp/pacing.err"))" >>"$problems"
fi

# Headless autoplay speed on the shipped levels: game seconds per wall second.
echo "== headless autoplay"
if "$build_dir/quillmoor" --headless --autoplay --levels 10 --data-dir "$tmp/headless" \
    --report "$tmp/report.json" 2>"$tmp/headless.err"; then
  python3 - "$tmp/report.json" "$QUILLMOOR_BENCH_RESULTS" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
speed = r["gameSeconds"] / max(r["wallSeconds"], 1e-9)
measured = "%.0f (%.1f game seconds in %.3f s, 10 levels)" % (speed, r["gameSeconds"], r["wallSeconds"])
ok = speed >= 200
print("headless autoplay: game seconds per wall second: %s (goal >= 200) %s" % (measured, "pass" if ok else "FAIL"))
with open(sys.argv[2], "a") as out:
    out.write("headless autoplay: game seconds per wall second\t%s\t>= 200\t%s\n" % (measured, "pass" if ok else "FAIL"))
PY
else
  echo "headless autoplay: failed ($(tail -1 "$tmp/headless.err"))" >>"$problems"
fi

echo
echo "== goals"
python3 "$(dirname "$0")/goal-table.py" "$QUILLMOOR_BENCH_RESULTS" "$tmp/expected.tsv" "$problems"
