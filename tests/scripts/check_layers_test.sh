#!/usr/bin/env bash
# The layer check run on a small tree of its own, configured by CMake with the checkout's own way of adding folders
# and listing what the build builds: a tree that keeps the orders passes, and each row below adds one fault to it
# that the check must refuse, naming it. Usage: check_layers_test.sh CHECKOUT (the checkout whose
# scripts/check_layers.sh, cmake/Layers.cmake and cmake/BuildTree.cmake are tested).
set -euo pipefail
checkout=$(cd "${1:?usage: check_layers_test.sh CHECKOUT}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# put FILE [LINE...]
source "$(dirname "${BASH_SOURCE[0]}")/fixture.sh"

# A tree that keeps every rule: includes point down the layers, each detail/ is used by its own folder only, a
# relative include stays in its folder, every folder of the sources and the tests is on its order and every source
# on a target. A source folder may have no tests (kit/input).
clean_tree() {
  mkdir -p scripts cmake
  cp "$checkout/scripts/check_layers.sh" scripts/
  cp "$checkout/cmake/Layers.cmake" "$checkout/cmake/BuildTree.cmake" cmake/
  put CMakeLists.txt "cmake_minimum_required(VERSION 3.25)" "project(fixture CXX)" "include(cmake/Layers.cmake)" \
    "include(cmake/BuildTree.cmake)" "pomvale_add_subfolders(engine foundation kit game)" \
    "add_subdirectory(tests)" "add_subdirectory(bench)" "pomvale_list_build_sources()"
  put engine/CMakeLists.txt "pomvale_add_subfolders(base core graphics platform)"
  put engine/base/CMakeLists.txt "# headers only"
  put engine/base/Log.h "#pragma once"
  put engine/core/CMakeLists.txt "add_library(engine_core STATIC Object.cpp)"
  put engine/core/detail/Pool.h '#include "engine/base/Log.h"'
  put engine/core/Object.cpp '#include "engine/core/detail/Pool.h"' '#include "engine/base/Log.h"'
  put engine/graphics/CMakeLists.txt "add_library(engine_graphics STATIC Light.cpp)"
  put engine/graphics/Light.cpp '#include "engine/core/Object.h"'
  put engine/platform/CMakeLists.txt "add_library(engine_platform STATIC Files.cpp)" "pomvale_add_subfolders(devices)"
  put engine/platform/Files.cpp '#include "engine/base/Log.h"'
  put engine/platform/devices/CMakeLists.txt "target_sources(engine_platform PRIVATE Vibration.cpp)"
  put engine/platform/devices/Vibration.cpp '#include "engine/base/Log.h"'
  put foundation/CMakeLists.txt "add_library(foundation STATIC Utils.cpp)"
  put foundation/Utils.cpp '#include "engine/core/Object.h"'
  put kit/CMakeLists.txt "add_library(kit STATIC)" "pomvale_add_subfolders(depots input)"
  put kit/depots/CMakeLists.txt "target_sources(kit PRIVATE Depot.cpp)"
  put kit/depots/detail/Burst.h "#pragma once"
  put kit/depots/Depot.cpp '#include "kit/depots/detail/Burst.h"' '#include "foundation/Utils.h"'
  put kit/input/CMakeLists.txt "target_sources(kit PRIVATE Joystick.cpp)"
  put kit/input/Joystick.cpp '#include "foundation/Utils.h"'
  put game/CMakeLists.txt "add_library(game STATIC Garden.cpp)"
  put game/Garden.cpp '#include "kit/depots/Depot.h"'
  put bench/CMakeLists.txt "add_executable(bench_garden GardenBench.cpp)"
  put bench/GardenBench.cpp '#include "game/Garden.h"'
  put tests/CMakeLists.txt "pomvale_add_test_subfolders()" "add_subdirectory(scripts)"
  put tests/support/Fixture.h '#include "game/Garden.h"'
  put tests/scripts/CMakeLists.txt "# tests of the scripts"
  put tests/engine/CMakeLists.txt "add_executable(engine_tests)" "pomvale_add_test_subfolders()"
  put tests/engine/core/CMakeLists.txt "target_sources(engine_tests PRIVATE ObjectTest.cpp)"
  put tests/engine/core/ObjectTest.cpp '#include "engine/core/Object.h"'
  put tests/engine/platform/CMakeLists.txt "pomvale_add_test_subfolders()"
  put tests/engine/platform/devices/CMakeLists.txt "target_sources(engine_tests PRIVATE VibrationTest.cpp)"
  put tests/engine/platform/devices/VibrationTest.cpp '// test'
  put tests/kit/CMakeLists.txt "add_executable(kit_tests)" "pomvale_add_test_subfolders()"
  put tests/kit/depots/CMakeLists.txt "target_sources(kit_tests PRIVATE DepotTest.cpp)"
  put tests/kit/depots/DepotSupport.h "#pragma once"
  put tests/kit/depots/DepotTest.cpp '#include "kit/depots/detail/Burst.h"' '#include "DepotSupport.h"'
}

# Each row: its name, the fault it adds to the clean tree (a shell command run in the tree), and a piece of the
# line the check must print; the first row adds nothing and must pass.
cases=(
  "the clean tree|true|"
  "an engine folder on no order|put engine/shaders/Shader.h '#pragma once'|engine/shaders is not in the engine's facility order"
  "a top-level folder with a build list on no order|put tools/CMakeLists.txt '# tools'|tools is not in the order of the top-level folders"
  "a top-level folder with sources and no build list|put tools/Tool.cpp '// a tool'|tools is not in the order of the top-level folders"
  "a test folder of no layer|put tests/tools/ToolTest.cpp '// test'|tests/tools mirrors no layer"
  "an engine test folder of no facility|put tests/engine/shaders/CMakeLists.txt '# shaders'|tests/engine/shaders mirrors no engine facility"
  "a test subfolder that mirrors no source subfolder|put tests/kit/effects/CMakeLists.txt '# effects'|tests/kit/effects/CMakeLists.txt is read by no build"
  "a test source its folder's list leaves out|put tests/kit/depots/StackTest.cpp '// test'|tests/kit/depots/StackTest.cpp is built by no target"
  "a test source commented out of its build list|put tests/kit/depots/CMakeLists.txt 'target_sources(kit_tests PRIVATE' '  DepotTest.cpp' '#  StackTest.cpp' ')'; put tests/kit/depots/StackTest.cpp '// test'|tests/kit/depots/StackTest.cpp is built by no target"
  "a test subfolder with sources and no list|put tests/engine/core/detail/PoolTest.cpp '// test'|tests/engine/core/detail/PoolTest.cpp is built by no target"
  "a subfolder removed from its list and named only in a comment|put kit/CMakeLists.txt 'add_library(kit STATIC)' 'pomvale_add_subfolders(depots)  # input'; put tests/kit/input/CMakeLists.txt 'target_sources(kit_tests PRIVATE InputTest.cpp)'; put tests/kit/input/InputTest.cpp '// test'|tests/kit/input/InputTest.cpp is built by no target"
  "a source folder below the top level on no build list|put game/compost/CompostDepot.cpp '#include \"kit/depots/Depot.h\"'|game/compost/CompostDepot.cpp is built by no target"
  "a subfolder list that names no folder|put kit/CMakeLists.txt 'add_library(kit STATIC)' 'pomvale_add_subfolders(depots input efects)'|\"efects\" which is not an existing directory"
  "a facility that includes one above it|put engine/base/Handle.h '#include \"engine/core/Object.h\"'|engine/base includes an engine facility above it"
  "a layer that includes one above it|put foundation/Lens.h '#  include <kit/depots/Depot.h>'|foundation includes a layer above it"
  "a facility that includes another's detail|put engine/graphics/Mesh.h '#include \"engine/core/detail/Pool.h\"'|engine/graphics/Mesh.h:1 includes engine/core/detail/Pool.h"
  "a layer that includes another's detail|put game/Seed.h '#include \"kit/depots/detail/Burst.h\"'|game/Seed.h:1 includes kit/depots/detail/Burst.h"
  "a relative include up the engine|put engine/core/Object.cpp '#include \"engine/core/detail/Pool.h\"' '#include \"../physics/Collider.h\"'|engine/core/Object.cpp:2 includes ../physics/Collider.h, which climbs out of its folder"
  "a relative include out of a test folder|put tests/kit/depots/DepotTest.cpp '#include \"../KitSupport.h\"'|tests/kit/depots/DepotTest.cpp:1 includes ../KitSupport.h, which climbs out of its folder"
)

# Rows run in a few slots side by side. A slot is one tree, configured once into its build/ folder (which the check
# must leave out of the tree it walks); for each of its rows it puts the clean sources back around that folder, and
# the check configures it again. A row's verdict goes to its own file, printed in the rows' order at the end.
slots=4
mkdir -p "$work/clean" "$work/verdicts"
(cd "$work/clean" && clean_tree)

# run_row INDEX TREE: runs the row in the tree and writes its verdict (empty when it holds).
run_row() {
  local index=$1 tree=$2 name fault expected output status=0 verdict=""
  IFS='|' read -r name fault expected <<<"${cases[$index]}"
  find "$tree" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
  cp -R "$work/clean/." "$tree/"
  output=$(cd "$tree" && eval "$fault" && bash scripts/check_layers.sh build 2>&1) || status=$?
  if [ -z "$expected" ]; then
    [ "$status" -eq 0 ] || verdict="FAIL: $name: the check refused it (exit $status):"$'\n'"$output"
  elif [ "$status" -eq 0 ]; then
    verdict="FAIL: $name: the check passed it"
  elif [[ "$output" != *"$expected"* ]]; then
    verdict="FAIL: $name: the check failed without saying \"$expected\":"$'\n'"$output"
  fi
  printf '%s' "$verdict" >"$work/verdicts/$index"
}

for ((slot = 0; slot < slots; slot++)); do
  (
    mkdir -p "$work/slot$slot"
    for ((index = slot; index < ${#cases[@]}; index += slots)); do run_row "$index" "$work/slot$slot"; done
  ) &
done
wait
failures=0
for index in "${!cases[@]}"; do
  if [ ! -f "$work/verdicts/$index" ]; then
    echo "FAIL: ${cases[$index]%%|*}: the row did not run"
    failures=$((failures + 1))
  elif [ -s "$work/verdicts/$index" ]; then
    cat "$work/verdicts/$index"
    echo
    failures=$((failures + 1))
  fi
done
if [ "$failures" -ne 0 ]; then
  echo "$failures of ${#cases[@]} cases failed"
  exit 1
fi
echo "all ${#cases[@]} cases passed"
