#!/usr/bin/env bash
# Runs each fuzz target (libFuzzer under the address and undefined-behaviour sanitizers, built in the
# sanitize tree, build-sanitize, by scripts/build.sh sanitize) for $1 seconds (default 30) over its
# committed seed corpus (fuzz/corpus/<name>): the save file, scene files, data assets, animator
# controllers, the balance text and the kernel's processor counters. The targets run side by side, one
# process each, at most POMVALE_JOBS at a time (default: every core). Fails on a crash; the crashing input
# is left in build-sanitize/crashes/, to be replayed as an ordinary test. Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
dir=build-sanitize
# POMVALE_NO_BUILD=1: the targets are built already (CI builds the whole tree before).
[ -n "${POMVALE_NO_BUILD:-}" ] || BUILD_TARGET=fuzz_targets bash scripts/build.sh sanitize

# New inputs go to a scratch folder; the committed seeds are only read.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/crashes"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# target, corpus folder, longest input
runs=(
  "fuzz_save_file save 65536"
  "fuzz_scene_json scene 16384"
  "fuzz_settings_json settings 8192"
  "fuzz_animator_controller animator 16384"
  "fuzz_balance_text balance 8192"
  "fuzz_proc_files proc 16384"
)
jobs=${POMVALE_JOBS:-$(nproc)}
pids=()
for run in "${runs[@]}"; do
  read -r target corpus maxlen <<<"$run"
  # A free place first: the runs started so far that are still going.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  mkdir -p "$work/$target"
  "$dir/fuzz/$target" -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/crashes/$target-" -print_final_stats=1 "$work/$target" "fuzz/corpus/$corpus" \
    >"$work/$target.log" 2>&1 &
  pids+=("$!")
done
echo "fuzz: ${#runs[@]} targets for ${seconds} s each, ${jobs} at a time"

failed=0
for i in "${!runs[@]}"; do
  read -r target _ <<<"${runs[$i]}"
  if wait "${pids[$i]}"; then
    echo "fuzz: $target: $(grep -m1 '^stat::number_of_executed_units' "$work/$target.log" | cut -d: -f4 | tr -d ' ') runs, no crash"
  else
    failed=1
    echo "fuzz: $target failed; its output:"
    cat "$work/$target.log"
  fi
done
exit "$failed"
