#!/usr/bin/env bash
# The star economy as a player meets it: the bot plays LEVELS regular levels (100) from a fresh
# installation once per seed, with the fast simulated ad network (it takes every video the game
# offers it) and with no ads at all (--ads nofill), and prints the stars held at a few levels and
# the level at which each skin of the store becomes affordable.
# Usage: scripts/economy.sh [BUILD_DIR] [LEVELS] [SEEDS...]   (defaults: build 100 1 2 3);
# ECONOMY_JOBS runs at a time (2). The runs force limited launches, the harder of the two modes.
#
# Stars are read from the run report's "stars" ledger, taken as each level starts, so a level's
# figure holds its win screen's gift and chest room. "held" is what the player had; "earned" adds
# back what the store took, so the affordable levels do not depend on what the bot bought:
#   alone   - the first level by whose end the stars earned reach the skin's price (a player who
#             saved for this skin and bought nothing else);
#   in turn - the first level by whose end the stars earned pay for this skin and every skin
#             priced below it (a player who buys them cheapest first; the last skin's figure is
#             when the whole store is paid for).
# A video skin also needs its videos, so without ads it is never affordable in the store. Figures
# are the median over the seeds; ">N" means not within the levels played.
set -uo pipefail
build_dir=${1:-build}
levels=${2:-100}
shift 2 || shift $#
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
root=$(cd "$(dirname "$0")/.." && pwd)
content="$root/content"
bin=$(cd "$build_dir" && pwd)/quillmoor
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

jobs=${ECONOMY_JOBS:-2}

one() {
  local ads=${1%-*} seed=${1#*-} dir="$tmp/$1"
  mkdir -p "$dir"
  # Bonus levels count among --levels: ask for enough, and read the regular level count.
  timeout --kill-after=10 900 "$bin" --headless --autoplay --ads "$ads" --seed "$seed" \
    --launches limited --levels $((levels * 3 / 2 + 10)) --seconds $((levels * 120)) \
    --stage-budget 300 --content "$content" --data-dir "$dir/data" --report "$dir/report.json" \
    >"$dir/out.txt" 2>&1 || {
    echo "economy: the run with --ads $ads --seed $seed failed: $(tail -1 "$dir/out.txt")" >&2
    return 255  # stops xargs
  }
}
export -f one
export tmp bin content levels
for ads in fast nofill; do
  for seed in "${seeds[@]}"; do echo "$ads-$seed"; done
done | xargs -P "$jobs" -I{} bash -c 'one {}' || exit 1

python3 - "$content" "$levels" "$tmp" "${seeds[@]}" <<'PY'
import json, statistics, sys
content, levels, folder, seeds = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]

def load(path):
    with open(path) as f:
        return json.load(f)

order = list(load(f"{content}/assets/GameResources.json")["_holeSettings"].keys())
skins = []
for sid in order:
    s = load(f"{content}/assets/skins/{sid}.json")
    videos = s.get("_videoAdsCount", 0)
    kind = "video" if videos > 0 else ("star" if s.get("_isLocked") else "free")
    skins.append({"id": sid, "price": s.get("_price", 0), "videos": videos, "kind": kind})

def ledger(ads, seed):
    r = load(f"{folder}/{ads}-{seed}/report.json")
    by = {e["level"]: e for e in r["stars"]["levels"]}
    if max(by, default=-1) < levels:
        sys.exit(f"economy: the run with --ads {ads} --seed {seed} stopped at level "
                 f"{max(by, default=0)}, before {levels}")
    return by

def first_level(by, need):
    for level in range(0, levels + 1):
        if level in by and by[level]["earned"] >= need:
            return level
    return None

def median(values):
    # A level not reached counts as past the end; the median says so when it is one.
    ranked = sorted(levels + 1 if v is None else v for v in values)
    m = ranked[len(ranked) // 2]
    return f">{levels}" if m > levels else str(m)

runs = {ads: [ledger(ads, s) for s in seeds] for ads in ("fast", "nofill")}
print(f"Stars over {levels} levels from a fresh installation, median of seeds {' '.join(seeds)}")
print()
marks = [m for m in (10, 25, 50, 100) if m <= levels]
print("| level | " + " | ".join(str(m) for m in marks) + " |")
print("|---|" + "---|" * len(marks))
for ads, name in (("fast", "held, with videos"), ("nofill", "held, no ads")):
    cells = [str(int(statistics.median(by[m]["held"] for by in runs[ads]))) for m in marks]
    print(f"| {name} | " + " | ".join(cells) + " |")
for ads, name in (("fast", "earned, with videos"), ("nofill", "earned, no ads")):
    cells = [str(int(statistics.median(by[m]["earned"] for by in runs[ads]))) for m in marks]
    print(f"| {name} | " + " | ".join(cells) + " |")
print()
print("| skin | kind | price | videos | alone, with videos | in turn, with videos "
      "| alone, no ads | in turn, no ads |")
print("|---|---|---|---|---|---|---|---|")
for s in skins:
    cells = []
    for ads in ("fast", "nofill"):
        if s["kind"] == "free":
            cells += ["0", "0"]
            continue
        if ads == "nofill" and s["kind"] == "video":
            cells += ["videos only", "videos only"]
            continue
        # Cheapest first: every skin the store sells in this mode priced below this one, and
        # those of its price listed before it.
        ladder = [t for t in skins if t["kind"] == "star" or (t["kind"] == "video" and ads == "fast")]
        ladder.sort(key=lambda t: t["price"])
        cost = 0
        for t in ladder:
            cost += t["price"]
            if t is s:
                break
        cells.append(median(first_level(by, s["price"]) for by in runs[ads]))
        cells.append(median(first_level(by, cost) for by in runs[ads]))
    print(f"| {s['id']} | {s['kind']} | {s['price']} | {s['videos'] or '-'} | " +
          " | ".join(cells) + " |")
PY
