#!/usr/bin/env bash
# scripts/tidy.py run on a small tree of its own with a cache folder of its own: a source found clean is not
# checked again until it, a header it reads or a .clang-tidy changes; a finding is reported at every run, never
# remembered; a fresh clone elsewhere reuses what the first one found clean. Then the module of scripts/tidy/,
# and the checks run by the compiler plugin of scripts/tidy/ in the build, whose results tidy.py takes only while
# they are of its configuration and newer than what they read; last, the units of a unity build. Usage:
# tidy_test.sh CHECKOUT [PLUGIN [PART]] (the checkout whose scripts are tested; the plugin its build made, else
# the test builds one; PART, one of cache, module, plugin and unity, runs that part alone, so that the parts can
# run side by side as tests of their own).
set -euo pipefail
checkout=$(cd "${1:?usage: tidy_test.sh CHECKOUT [PLUGIN [PART]]}" && pwd)
plugin=${2:-}
part=${3:-all}
case "$part" in
  all | cache | module | plugin | unity) ;;
  *) echo "tidy_test: no part '$part' (cache, module, plugin or unity)" >&2; exit 2 ;;
esac
# runs PART: whether this run takes that part.
runs() { [ "$part" = all ] || [ "$part" = "$1" ]; }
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
  local status=0 output
  [ -n "${TIDY_NO_BUILD:-}" ] || cmake --build build >/dev/null
  output=$(python3 scripts/tidy.py --jobs 2 --cache "$cache" "${tidy_args[@]}" build 2>&1) || status=$?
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

if runs cache; then
tidy_args=()
make_tree "$work/first"
cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
tidy "a clean tree" 0 "2 sources, 0 found clean before, 0 checked by their build, checking 2" "tidy: no findings"
tidy "the same tree again" 0 "2 found clean before, 0 checked by their build, checking 0"

put Half.h "#pragma once" "inline float Half(int value) { return static_cast<float>(value / 2); }"
tidy "a finding in a header" 1 "1 found clean before, 0 checked by their build, checking 1" "Half.h:2:" "[bugprone-integer-division" \
  "findings, from Half.cpp"
tidy "the finding at the next run" 1 "1 found clean before, 0 checked by their build, checking 1" "Half.h:2:"

put .clang-tidy "Checks: '-*,bugprone-suspicious-semicolon'"
tidy "another configuration" 0 "0 found clean before, 0 checked by their build, checking 2" "tidy: no findings"

make_tree "$work/second"
put .clang-tidy "Checks: '-*,bugprone-suspicious-semicolon'"
put Half.h "#pragma once" "inline float Half(int value) { return static_cast<float>(value / 2); }"
cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
tidy "a clone in another folder" 0 "2 found clean before, 0 checked by their build, checking 0"
fi

# The module of scripts/tidy/: with it the checks walk our own code, the source and the header it reads, but no
# longer a system header's, which --system-headers would otherwise show.
# The module, built once for the parts that load it.
module_built() {
  [ -f "$work/module/skip.so" ] || { mkdir -p "$work/module" && bash "$checkout/scripts/tidy/build_module.sh" "$work/module/skip.so"; }
}
if runs module; then
module_built
cd "$work/module"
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
fi

# A unity build's unit is checked as one source, with the sources it includes: a finding in one of them is reported
# by its own path, the analyzer walks the paths of every source in it (its group's name says it is a unit of
# sources, as the test programs' do), a clean unit is remembered, and a clone elsewhere, whose unit names its
# sources by other whole paths, reuses it; with the plugin, the unit's compile leaves the result.
unity_tree() {
  make_tree "$1"
  put CMakeLists.txt "cmake_minimum_required(VERSION 3.25)" "project(fixture CXX)" \
    "set(CMAKE_EXPORT_COMPILE_COMMANDS ON)" "add_library(fixture STATIC Half.cpp Other.cpp)" \
    "set_target_properties(fixture PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)" \
    "set_source_files_properties(Half.cpp Other.cpp PROPERTIES UNITY_GROUP UnifiedSource_both)"
  put .clang-tidy "Checks: '-*,bugprone-integer-division,clang-analyzer-core.DivideZero'"
  put Half.cpp '#include "Half.h"' "float Quarter(int value) { return static_cast<float>(value / 4); }"
  put Other.cpp "int Twice(int value) {" "  const int none = value > 3 ? 0 : 1;" "  return value > 3 ? value / none : value * 2;" "}"
  cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
}
# The plugin: the build's compiles check each source and leave the findings by the object, which tidy.py takes
# while they are of its configuration and newer than the source and its headers; a compile that ccache answers,
# which runs no plugin, leaves no result, and clang-tidy checks that source.
if runs plugin; then
module_built
if [ -z "$plugin" ] || [ ! -f "$plugin" ]; then
  plugin=$work/plugin/TidyInBuild.so
  bash "$checkout/scripts/tidy/build_plugin.sh" "$plugin"
fi
cache=$work/plugin-cache
tidy_args=(--load "$work/module/skip.so")
make_tree "$work/built"
put .clang-tidy "Checks: '-*,bugprone-integer-division'" "ExtraArgs: ['-Xclang', '-analyzer-config', '-Xclang', 'mode=shallow']"
python3 scripts/tidy.py --write-key build/tidy/config.key
# With the tree as ccache's base folder, ccache hands the compiler relative paths, as in CI; the findings name
# the files by their whole paths all the same.
export CCACHE_DIR=$work/ccache CCACHE_BASEDIR=$work/built CCACHE_NOHASHDIR=true
cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 \
  "-DCMAKE_CXX_COMPILER_LAUNCHER=$checkout/scripts/tidy/compile.sh;..;tidy/config.key;$plugin;ccache" >/dev/null
tidy "the build's results" 0 "2 sources, 0 found clean before, 2 checked by their build, checking 0" \
  "tidy: no findings"
put Half.h "#pragma once" "inline float Half(int value) { return static_cast<float>(value / 2); }"
tidy "a finding of the build" 1 "1 found clean before, 1 checked by their build, checking 0" "$work/built/Half.h:2:58:" \
  "[bugprone-integer-division" "findings, from Half.cpp"
put .clang-tidy "Checks: '-*,bugprone-integer-division,bugprone-suspicious-semicolon'" \
  "ExtraArgs: ['-Xclang', '-analyzer-config', '-Xclang', 'mode=shallow']"
python3 scripts/tidy.py --write-key build/tidy/config.key
tidy "results of another configuration" 1 "0 found clean before, 0 checked by their build, checking 2" \
  "Half.h:2:58:"
put Half.h "#pragma once" "inline float Half(int value) { return static_cast<float>(value) * 0.5f; }"
TIDY_NO_BUILD=1 tidy "a result older than a header it read" 0 "1 found clean before, 0 checked by their build, checking 1" \
  "tidy: no findings"
# Half.cpp compiled with SPLIT (a finding), without it (clean), then with it again, which ccache answers: the clean
# result of the compile before stands by the object, newer than every file it read, and must not be taken.
put Half.cpp '#include "Half.h"' "float Quarter(int value) { return Half(value) / 2.0f; }" "#ifdef SPLIT" \
  "float Third(int value) { return static_cast<float>(value / 3); }" "#endif"
for flags in -DSPLIT "" -DSPLIT; do
  cmake -S . -B build "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
  cmake --build build >/dev/null
done
tidy "a compile that ccache answered" 1 "0 checked by their build, checking 2" "Half.cpp:4:"
# An ExtraArgs that only a run of clang-tidy passes to its compile: the build's compile is not one.
put .clang-tidy "Checks: '-*,bugprone-integer-division'" "ExtraArgs: ['-DTWICE=2']"
python3 scripts/tidy.py --write-key build/tidy/config.key
put Other.cpp "int Twice(int value) { return value * TWICE; }"
cmake -S . -B build "-DCMAKE_CXX_FLAGS=-DSPLIT -DTWICE=2" >/dev/null
tidy "an ExtraArgs only clang-tidy passes" 1 "0 checked by their build, checking 2" "Half.cpp:4:"
if ! grep -q "^unusable ExtraArgs holds '-DTWICE=2'" build/CMakeFiles/fixture.dir/Other.cpp.o.tidy; then
  echo "FAIL: an ExtraArgs only clang-tidy passes: the build's result is not marked unusable"
  failures=$((failures + 1))
fi
unset CCACHE_DIR CCACHE_BASEDIR CCACHE_NOHASHDIR
cache=$work/unity-plugin-cache
tidy_args=(--load "$work/module/skip.so")
unity_tree "$work/unity-built"
python3 scripts/tidy.py --write-key build/tidy/config.key
cmake -S . -B build "-DCMAKE_CXX_COMPILER_LAUNCHER=$checkout/scripts/tidy/compile.sh;..;tidy/config.key;$plugin" >/dev/null
tidy "a unit checked by its build" 1 "1 sources, 0 found clean before, 1 checked by their build, checking 0" \
  "$work/unity-built/Half.cpp:2:" "$work/unity-built/Other.cpp:3:" "[clang-analyzer-core.DivideZero"
# A compile with the checks that runs past its limit is compiled again without them and leaves no result: the
# unit is built, and clang-tidy finds what the build's checks would have.
rm -f build/CMakeFiles/fixture.dir/Unity/*.o build/libfixture.a
status=0
built=$(POMVALE_CHECKED_COMPILE_LIMIT=0.001 cmake --build build 2>&1) || status=$?
if [ "$status" -ne 0 ] || [[ "$built" != *"ran past 0.001 s; compiled without them"* ]] ||
   [ ! -f build/libfixture.a ] || ls build/CMakeFiles/fixture.dir/Unity/*.tidy >/dev/null 2>&1; then
  echo "FAIL: a compile past its limit: not built again without the checks, or a result left; it printed:"
  echo "$built"
  failures=$((failures + 1))
fi
TIDY_NO_BUILD=1 tidy "a unit whose compile ran past its limit" 1 "0 checked by their build, checking 1" \
  "$work/unity-built/Half.cpp:2:" "$work/unity-built/Other.cpp:3:"
fi

if runs unity; then
cache=$work/unity-cache
tidy_args=()
unity_tree "$work/unity"
tidy "a unit of two sources" 1 "1 sources, 0 found clean before, 0 checked by their build, checking 1" \
  "$work/unity/Half.cpp:2:" "[bugprone-integer-division" "$work/unity/Other.cpp:3:" "[clang-analyzer-core.DivideZero"
put Half.cpp '#include "Half.h"' "float Quarter(int value) { return Half(value) / 2.0f; }"
put Other.cpp "int Twice(int value) { return value * 2; }"
tidy "the unit mended" 0 "checking 1" "tidy: no findings"
tidy "the unit again" 0 "1 found clean before, 0 checked by their build, checking 0"
unity_tree "$work/unity-clone"
put Half.cpp '#include "Half.h"' "float Quarter(int value) { return Half(value) / 2.0f; }"
put Other.cpp "int Twice(int value) { return value * 2; }"
tidy "the unit in a clone elsewhere" 0 "1 found clean before, 0 checked by their build, checking 0"
fi
[ "$failures" -eq 0 ] || exit 1
echo "tidy_test: every case of $part passed"
