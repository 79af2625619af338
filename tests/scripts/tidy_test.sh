#!/usr/bin/env bash
# scripts/tidy.py run on a small tree of its own with a cache folder of its own: a source found clean is not
# checked again until it, a header it reads or a .clang-tidy changes; a finding is reported at every run, never
# remembered; a fresh clone elsewhere reuses what the first one found clean. Then the module of scripts/tidy/. Usage: tidy_test.sh CHECKOUT (the
# checkout whose scripts/tidy.py is tested).
set -euo pipefail
checkout=$(cd "${1:?usage: tidy_test.sh CHECKOUT}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cache=$work/cache
failures=0

# put FILE [LINE...]
source "$(dirname "${BASH_SOURCE[0]}")/fixture.sh"

# A tree of two sources, one of which reads a header, checked for integer division in a float context.
make_tree() {
  mkdir -p "$1/scripts"
  cp "$checkout/scripts/tidy.py" "$1/scripts/"
  cd "$1"
  put CMakeLists.txt "cmake_minimum_required(VERSION 3.25)" "project(fixture CXX)" \
    "set(CMAKE_EXPORT_COMPILE_COMMANDS ON)" "add_library(fixture STATIC Half.cpp Other.cpp)"
  put .clang-tidy "Checks: '-*,bugprone-integer-division'"
  put Half.h "#pragma once" "inline float Half(int value) { return static_cast<float>(value) / 2.0f; }"
  put Half.cpp '#include "Half.h"' "float Quarter(int value) { return Half(value) / 2.0f; }"
  put Other.cpp "int Twice(int value) { return value * 2; }"
}

# tidy NAME EXPECTED_STATUS EXPECTED_TEXT...: builds the tree, runs the check on it and compares.
tidy() {
  local name=$1 expected=$2
  shift 2
  cmake --build build >/dev/null
  local status=0 output
  output=$(python3 scripts/tidy.py --jobs 2 --cache "$cache" build 2>&1) || status=$?
  local text fault=""
  [ "$status" -eq "$expected" ] || fault="exit $status, not $expected"
  for text in "$@"; do
    [[ "$output" == *"$text"* ]] || fault="${fault:+$fault; }no '$text'"
  done
  if [ -n "$fault" ]; then
    echo "FAIL: $name: $fault; it printed:"
    echo "$output"
    failures=$((failures + 1))
  fi
}

make_tree "$work/first"
cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
tidy "a clean tree" 0 "2 sources, 0 found clean before, checking 2" "tidy: no findings"
tidy "the same tree again" 0 "2 found clean before, checking 0"

put Half.h "#pragma once" "inline float Half(int value) { return static_cast<float>(value / 2); }"
tidy "a finding in a header" 1 "1 found clean before, checking 1" "Half.h:2:" "[bugprone-integer-division" \
  "findings, from Half.cpp"
tidy "the finding at the next run" 1 "1 found clean before, checking 1" "Half.h:2:"

put .clang-tidy "Checks: '-*,bugprone-suspicious-semicolon'"
tidy "another configuration" 0 "0 found clean before, checking 2" "tidy: no findings"

make_tree "$work/second"
put .clang-tidy "Checks: '-*,bugprone-suspicious-semicolon'"
put Half.h "#pragma once" "inline float Half(int value) { return static_cast<float>(value / 2); }"
cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
tidy "a clone in another folder" 0 "2 found clean before, checking 0"

# The module of scripts/tidy/: with it the checks walk our own code, the source and the header it reads, but no
# longer a system header's, which --system-headers would otherwise show.
mkdir -p "$work/module"
cd "$work/module"
bash "$checkout/scripts/tidy/build_module.sh" "$work/module/skip.so"
put .clang-tidy "Checks: '-*,bugprone-integer-division'"
put system/Library.h "#pragma once" "inline float LibraryHalf(int value) { return static_cast<float>(value / 2); }"
put Half.h "#pragma once" "inline float Half(int value) { return static_cast<float>(value / 2); }"
put Half.cpp '#include "Half.h"' "#include <Library.h>" \
  "float Both(int value) { return Half(value) + LibraryHalf(value) + static_cast<float>(value / 3); }"
# module NAME FOUND NOT_FOUND [clang-tidy arguments...]: runs clang-tidy on Half.cpp and looks for the lines.
module() {
  local name=$1 found=$2 absent=$3
  shift 3
  local output fault="" text
  output=$(clang-tidy-16 --quiet --header-filter=. --system-headers "$@" Half.cpp -- -std=c++17 -isystem system 2>&1) || true
  for text in $found; do [[ "$output" == *"$text"* ]] || fault="${fault:+$fault; }no '$text'"; done
  for text in $absent; do [[ "$output" != *"$text"* ]] || fault="${fault:+$fault; }'$text'"; done
  if [ -n "$fault" ]; then
    echo "FAIL: $name: $fault; it printed:"
    echo "$output"
    failures=$((failures + 1))
  fi
}
module "without the module" "Half.h:2: Half.cpp:3: Library.h:2:" ""
module "with the module" "Half.h:2: Half.cpp:3:" "Library.h:" --load="$work/module/skip.so" \
  --checks=pomvale-skip-system-headers

[ "$failures" -eq 0 ] || exit 1
echo "tidy_test: every case passed"
