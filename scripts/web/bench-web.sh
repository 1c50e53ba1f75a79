#!/usr/bin/env bash
# The browser benches: the shipped game's page load and download, and the physics step in the
# page against the desktop's, in headless Chromium; ends with the same goal table as make
# bench. Every goal row is named below: the run exits 1 when any is missing or failed, and the
# whole run is bounded in time.
#
#   bench-web.sh WEB_DIR NATIVE_CHUNKS
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
web_dir=$(realpath "${1:-build-web}")
native=$(realpath "${2:-build/quillmoor-bench-chunks}")
limit=${QUILLMOOR_BENCH_WEB_SECONDS:-300}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
: >"$tmp/results.tsv"
: >"$tmp/problems.txt"

cat >"$tmp/expected.tsv" <<'ROWS'
page load to first drawn frame, 127.0.0.1	the game page
download, gzip -9, every file the game page fetches	the game page
physics step wasm / native, 300 boxes	the bench page and quillmoor-bench-chunks
ROWS

for f in "$web_dir/index.html" "$web_dir/bench-web/chunks.html" "$native"; do
  [ -e "$f" ] || echo "bench-web: $f is missing (make bench-web builds it)" >>"$tmp/problems.txt"
done
if [ ! -s "$tmp/problems.txt" ]; then
  echo "== browser benches (at most $limit s)"
  timeout --kill-after=10 "$limit" node "$here/bench-web.mjs" "$web_dir" "$native" \
    "$tmp/results.tsv" "$tmp/problems.txt"
  rc=$?
  case $rc in
    0) ;;
    124 | 137) echo "bench-web: stopped after $limit s" >>"$tmp/problems.txt" ;;
    *) echo "bench-web: the driver exited with status $rc" >>"$tmp/problems.txt" ;;
  esac
fi

echo
echo "== goals"
python3 "$here/../goal-table.py" "$tmp/results.tsv" "$tmp/expected.tsv" "$tmp/problems.txt"
