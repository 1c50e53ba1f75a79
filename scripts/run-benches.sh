#!/usr/bin/env bash
# Runs every benchmark program, then the windowed game and headless autoplay, and ends with a
# table of each figure against its goal. Exits 1 when a goal is missed or a run fails.
set -uo pipefail
build_dir=${1:-build}
status=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QUILLMOOR_BENCH_RESULTS="$tmp/results.tsv"
: >"$QUILLMOOR_BENCH_RESULTS"

for b in "$build_dir"/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true || status=1
done

# The windowed game under the offscreen driver on the biggest shipped stage (the most boxes of
# any location a pool holds), which the bot plays level after level: memory and pacing.
content=$(dirname "$0")/../content
stage=$(python3 - "$content" <<'PY'
import json, os, sys
root = sys.argv[1]
config = json.load(open(os.path.join(root, "assets/LocationsConfig.json")))
names = {n for p in config["locationsPools"] + [config["bonusLocations"]] for n in p["_location"]}
def boxes(node):
    own = node.get("template", "").startswith("boxes/")
    return own + sum(boxes(c) for c in node.get("children", []))
folder = os.path.join(root, "templates", config["_locationPath"])
print(max(sorted(names), key=lambda n: boxes(json.load(open(os.path.join(folder, n + ".json"))))))
PY
)
frames=${QUILLMOOR_BENCH_WINDOWED_FRAMES:-10000}
echo "== windowed, offscreen driver, $frames frames on $stage"
if SDL_VIDEODRIVER=offscreen "$build_dir/quillmoor" --autoplay --frames "$frames" --stage "$stage" \
    --data-dir "$tmp/windowed" --report "$tmp/windowed.json" 2>/dev/null; then
  python3 - "$tmp/windowed.json" "$QUILLMOOR_BENCH_RESULTS" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
warm, end, peak = r["residentMBAfterWarmup"], r["residentMBAtEnd"], r["residentMBPeak"]
pace = r["gameSeconds"] / max(r["wallSeconds"], 1e-9)
growth = (end - warm) / warm * 100 if warm else float("inf")
rows = [
    ("windowed: resident memory growth after 500 frames", "%.1f %% (%.0f to %.0f MB)" % (growth, warm, end), "< 5 %", growth < 5),
    ("windowed: peak resident memory", "%.0f MB" % peak, "< 150 MB", peak < 150),
    ("windowed: game seconds / wall seconds", "%.3f (%.1f s in %.1f s, %d levels)" % (pace, r["gameSeconds"], r["wallSeconds"], r["levelsCompleted"]), "0.95 .. 1.05", 0.95 <= pace <= 1.05),
]
with open(sys.argv[2], "a") as out:
    for name, measured, goal, ok in rows:
        print("%s: %s (goal %s) %s" % (name, measured, goal, "pass" if ok else "FAIL"))
        out.write("%s\t%s\t%s\t%s\n" % (name, measured, goal, "pass" if ok else "FAIL"))
PY
else
  echo "windowed run failed"; status=1
fi

# Headless autoplay speed on the shipped levels: game seconds per wall second.
echo "== headless autoplay"
if "$build_dir/quillmoor" --headless --autoplay --levels 10 --data-dir "$tmp/headless" \
    --report "$tmp/report.json" 2>/dev/null; then
  python3 - "$tmp/report.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
print("autoplay, 10 levels: %.1f game seconds in %.3f wall seconds, %.0f game seconds per wall second"
      % (r["gameSeconds"], r["wallSeconds"], r["gameSeconds"] / max(r["wallSeconds"], 1e-9)))
PY
else
  echo "autoplay run failed"; status=1
fi

echo
echo "== goals"
python3 - "$QUILLMOOR_BENCH_RESULTS" <<'PY' || status=1
import sys
rows = [l.rstrip("\n").split("\t") for l in open(sys.argv[1]) if l.strip()]
head = ("figure", "measured", "goal", "result")
widths = [max(len(r[i]) for r in rows + [head]) for i in range(4)]
line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths))
print(line(head))
print("  ".join("-" * w for w in widths))
for r in rows:
    print(line(r))
failed = sum(r[3] != "pass" for r in rows)
print("\n%d of %d goals met" % (len(rows) - failed, len(rows)))
sys.exit(1 if failed or not rows else 0)
PY
exit $status
