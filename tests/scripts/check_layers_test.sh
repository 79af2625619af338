#!/usr/bin/env bash
# The layer check run on small trees of its own: a tree that keeps the orders passes, and each row below adds one
# fault to it that the check must refuse, naming it. Usage: check_layers_test.sh CHECKOUT (the checkout whose
# scripts/check_layers.sh and cmake/Layers.cmake are tested).
set -euo pipefail
checkout=$(cd "${1:?usage: check_layers_test.sh CHECKOUT}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# put FILE [LINE...]
source "$(dirname "${BASH_SOURCE[0]}")/fixture.sh"

# A tree that keeps every rule: includes point down the layers, each detail/ is used by its own folder only, and
# every folder of the sources and the tests is on its list.
clean_tree() {
  mkdir -p scripts cmake
  cp "$checkout/scripts/check_layers.sh" scripts/
  cp "$checkout/cmake/Layers.cmake" cmake/
  put CMakeLists.txt "project(fixture)"
  put engine/CMakeLists.txt "# facilities"
  put engine/base/Log.h "#pragma once"
  put engine/core/detail/Pool.h '#include "engine/base/Log.h"'
  put engine/core/Object.cpp '#include "engine/core/detail/Pool.h"' '#include "engine/base/Log.h"'
  put engine/graphics/Light.cpp '#include "engine/core/Object.h"'
  put foundation/CMakeLists.txt "# foundation"
  put foundation/Utils.cpp '#include "engine/core/Object.h"'
  put kit/CMakeLists.txt "# kit"
  put kit/depots/detail/Burst.h "#pragma once"
  put kit/depots/Depot.cpp '#include "kit/depots/detail/Burst.h"' '#include "foundation/Utils.h"'
  put game/CMakeLists.txt "# game"
  put game/Garden.cpp '#include "kit/depots/Depot.h"'
  put bench/CMakeLists.txt "# benchmarks"
  put bench/GardenBench.cpp '#include "game/Garden.h"'
  put build/CMakeCache.txt "# a build folder"
  put build/generated/Paths.h "#pragma once"
  put tests/CMakeLists.txt "# tests"
  put tests/support/Fixture.h '#include "game/Garden.h"'
  put tests/scripts/CMakeLists.txt "# tests of the scripts"
  put tests/engine/CMakeLists.txt "# engine tests"
  put tests/engine/core/CMakeLists.txt "target_sources(engine_tests PRIVATE ObjectTest.cpp)"
  put tests/engine/platform/CMakeLists.txt "add_subdirectory(devices)"
  put tests/engine/platform/devices/CMakeLists.txt "# devices"
  put tests/kit/CMakeLists.txt "foreach(dir depots input)"
  put tests/kit/depots/CMakeLists.txt "target_sources(kit_tests PRIVATE DepotTest.cpp)"
  put tests/kit/depots/DepotTest.cpp '#include "kit/depots/detail/Burst.h"'
}

# Each row: its name, the fault it adds to the clean tree (a shell command run in the tree), and a piece of the
# line the check must print; the first row adds nothing and must pass.
cases=(
  "the clean tree|true|"
  "an engine folder on no order|put engine/shaders/Shader.h '#pragma once'|engine/shaders is not in the engine's facility order"
  "a top-level folder with a build list on no order|put tools/CMakeLists.txt '# tools'|tools is not in the order of the top-level folders"
  "a test folder of no layer|put tests/tools/ToolTest.cpp '// test'|tests/tools mirrors no layer"
  "an engine test folder of no facility|put tests/engine/shaders/CMakeLists.txt '# shaders'|tests/engine/shaders mirrors no engine facility"
  "a test subfolder its parent's list leaves out|put tests/kit/effects/CMakeLists.txt '# effects'|tests/kit/effects is not named in tests/kit/CMakeLists.txt"
  "a test source its folder's list leaves out|put tests/kit/depots/StackTest.cpp '// test'|tests/kit/depots/StackTest.cpp is named in no build list"
  "a test subfolder with sources and no list|put tests/engine/core/detail/PoolTest.cpp '// test'|tests/engine/core/detail/PoolTest.cpp is named in no build list"
  "a facility that includes one above it|put engine/base/Handle.h '#include \"engine/core/Object.h\"'|engine/base includes an engine facility above it"
  "a layer that includes one above it|put foundation/Lens.cpp '#  include <kit/depots/Depot.h>'|foundation includes a layer above it"
  "a facility that includes another's detail|put engine/graphics/Mesh.cpp '#include \"engine/core/detail/Pool.h\"'|engine/graphics/Mesh.cpp:1 includes engine/core/detail/Pool.h"
  "a layer that includes another's detail|put game/Seed.cpp '#include \"kit/depots/detail/Burst.h\"'|game/Seed.cpp:1 includes kit/depots/detail/Burst.h"
)

mkdir -p "$work/clean"
(cd "$work/clean" && clean_tree)
failures=0
for row in "${cases[@]}"; do
  IFS='|' read -r name fault expected <<<"$row"
  tree="$work/tree"
  rm -rf "$tree"
  cp -R "$work/clean" "$tree"
  status=0
  output=$(cd "$tree" && eval "$fault" && bash scripts/check_layers.sh 2>&1) || status=$?
  if [ -z "$expected" ]; then
    if [ "$status" -ne 0 ]; then
      echo "FAIL: $name: the check refused it (exit $status):"
      echo "$output"
      failures=$((failures + 1))
    fi
  elif [ "$status" -eq 0 ]; then
    echo "FAIL: $name: the check passed it"
    failures=$((failures + 1))
  elif [[ "$output" != *"$expected"* ]]; then
    echo "FAIL: $name: the check failed without saying \"$expected\":"
    echo "$output"
    failures=$((failures + 1))
  fi
done
if [ "$failures" -ne 0 ]; then
  echo "$failures of ${#cases[@]} cases failed"
  exit 1
fi
echo "all ${#cases[@]} cases passed"
