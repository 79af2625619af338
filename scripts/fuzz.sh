#!/usr/bin/env bash
# Builds the fuzz targets with clang-16 (libFuzzer, address and undefined-behaviour sanitizers) in a
# build folder of their own and runs each target for $1 seconds (default 30) over its committed seed
# corpus (fuzz/corpus/<name>): the save file, scene files, data assets, animator controllers, the balance text and the kernel's processor counters. Fails on a crash; the crashing input is left in <build folder>/crashes/,
# to be replayed as an ordinary test. Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
dir=${POMVALE_FUZZ_BUILD_DIR:-build-fuzz}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 "-DCMAKE_CXX_FLAGS=$flags" \
  -DPOMVALE_TESTS=OFF -DPOMVALE_BENCH=OFF -DPOMVALE_WINDOW=OFF "-DPOMVALE_SKIP_DIRS=" \
  "${launcher[@]}" >/dev/null
cmake --build "$dir" --target fuzz_save_file fuzz_scene_json fuzz_settings_json fuzz_animator_controller fuzz_balance_text fuzz_proc_files -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"

# New inputs go to a scratch folder; the committed seeds are only read.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/crashes"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run() {
  local target=$1 corpus=$2 maxlen=$3
  mkdir -p "$work/$target"
  echo "fuzz: $target for ${seconds} s"
  "$dir/fuzz/$target" -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/crashes/$target-" -print_final_stats=1 "$work/$target" "fuzz/corpus/$corpus"
}
run fuzz_save_file save 65536
run fuzz_scene_json scene 16384
run fuzz_settings_json settings 8192
run fuzz_animator_controller animator 16384
run fuzz_balance_text balance 8192
run fuzz_proc_files proc 16384
