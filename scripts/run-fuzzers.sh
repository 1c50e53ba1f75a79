#!/usr/bin/env bash
# Runs every fuzzer for a bounded time: run-fuzzers.sh BUILD_DIR SECONDS_PER_FUZZER.
# Each starts from the shipped content (read only) and its own corpus in BUILD_DIR/fuzz-corpus,
# which keeps what it learnt for the next run. A crash, leak, undefined behaviour, timeout or
# out-of-memory is a finding: its input is left in BUILD_DIR/fuzz-findings/ and the run fails.
set -uo pipefail
build_dir=${1:-build-fuzz}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
findings="$build_dir/fuzz-findings"
mkdir -p "$findings"

declare -A seeds=(
  [asset_fuzzer]="$root/content/assets"
  [template_fuzzer]="$root/content/templates"
  [scene_fuzzer]="$root/content/scenes"
  [png_fuzzer]="$root/content/textures"
  [wav_fuzzer]="$root/content/sounds"
  [stored_values_fuzzer]="$root/fuzz/seeds/stored_values"
)
declare -A dicts=(
  [asset_fuzzer]="$root/fuzz/json.dict"
  [template_fuzzer]="$root/fuzz/json.dict"
  [scene_fuzzer]="$root/fuzz/json.dict"
)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
for name in asset_fuzzer template_fuzzer scene_fuzzer png_fuzzer wav_fuzzer stored_values_fuzzer; do
  bin="$build_dir/$name"
  if [ ! -x "$bin" ]; then
    echo "fuzz: $bin is missing (build the 'fuzzers' target)"; status=1; continue
  fi
  corpus="$build_dir/fuzz-corpus/$name"
  mkdir -p "$corpus"
  args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$findings/$name-")
  [ -n "${dicts[$name]:-}" ] && args+=(-dict="${dicts[$name]}")
  log="$build_dir/$name.log"
  echo "== $name: ${seconds}s from ${seeds[$name]#"$root"/}"
  if "$bin" "${args[@]}" "$corpus" "${seeds[$name]}" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$log" | tr '\n' ' '
    echo
  else
    status=1
    echo "fuzz: $name found a fault; its log is $log:"
    grep -E 'terminate called|what\(\)|ERROR: |runtime error|SUMMARY' "$log" | head -8
    # The first frames in our own code say where.
    grep -E "^ +#[0-9]+ .* $root/(engine|game|app)/" "$log" | head -5
  fi
done

shopt -s nullglob
left=("$findings"/*)
if [ ${#left[@]} -gt 0 ]; then
  status=1
  echo "fuzz: reproducers (replay one with: $build_dir/<fuzzer> FILE):"
  printf '  %s\n' "${left[@]}"
fi
exit $status
