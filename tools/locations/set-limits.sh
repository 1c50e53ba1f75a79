#!/usr/bin/env bash
# Re-sets every stage's launch limit from the bot's launches, and keeps only the stages the bot
# clears in every try: writes every candidate with a provisional limit, runs the verifier on
# them (TRIES tries each, in SHARDS runs side by side), keeps the winners pool by pool, rewrites
# tools/locations/limits.txt, the stage templates and the pools, and checks the result.
# Run it again whenever the bot's play changes.
#   tools/locations/set-limits.sh [BINARY]     (default build/quillmoor; TRIES=10 SHARDS=4)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
bin="${1:-$root/build/quillmoor}"
tries="${TRIES:-10}"
shards="${SHARDS:-4}"
if [ "$tries" -lt 10 ]; then
  echo "set-limits: limits come from at least 10 tries, not $tries" >&2
  exit 2
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

python3 "$here/generate.py" --candidates "$root/content"
pids=()
for k in $(seq 1 "$shards"); do
  "$bin" --verify --tries "$tries" --shard "$k/$shards" --content "$root/content" \
    >"$out/shard-$k.txt" 2>"$out/shard-$k.err" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || true; done
cat "$out"/shard-*.txt >"$out/all.txt"
grep -h "^total" "$out"/shard-*.txt
if ! python3 "$here/generate.py" --select "$out/all.txt" "$root/content"; then
  # Back to the shipped stages and limits, as limits.txt still has them.
  python3 "$here/generate.py" "$root/content" >/dev/null
  echo "set-limits: nothing changed" >&2
  exit 1
fi
"$bin" --verify --tries 5 --content "$root/content" | tail -1
