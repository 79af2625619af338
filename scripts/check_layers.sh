#!/usr/bin/env bash
# Fails on any #include that points up the layers, on a folder that is on none of their orders, and on a source or a
# build list that the build never reads. The orders are written once, in cmake/Layers.cmake: the toolkit is engine <
# foundation < ui < services < ECSGame < debug; the game side stands on it, kit < game, and app is at the top. A folder
# may include its own layer and every layer below it, never one above: so no toolkit folder includes kit/, game/ or
# app/, and kit/ never includes game/. Inside engine/ the facilities are layered the same way, from base/ up to
# runtime/, which wires the services, and render/, whose window and frame loop drive a runtime. What a folder keeps in
# a detail/ subfolder is its own: no other folder includes it, and no include climbs out of its folder ("../").
#
# What the build builds it says itself: each configure writes BuildSources.txt into its build folder (every folder it
# added, every source of every target; cmake/BuildTree.cmake), and the check compares the tree with that, so that a
# name in a comment or a list nobody reads counts for nothing.
# Usage: scripts/check_layers.sh [BUILD_FOLDER...]
#   With no folder it configures (without building) the two trees that between them build every source, build/ (the
#   window, the benchmarks) and build-sanitize/ (the fuzz targets), with scripts/build.sh. A folder given is
#   configured again from this checkout first, so that its list follows the build lists as they are now.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd -P)
cmake=${CMAKE:-cmake}

layers=()
engine_layers=()
while read -r order folders; do
  case "$order" in
    POMVALE_LAYERS) read -ra layers <<<"$folders" ;;
    POMVALE_ENGINE_FACILITIES) read -ra engine_layers <<<"$folders" ;;
  esac
done < <("$cmake" -P cmake/Layers.cmake)
if [ ${#layers[@]} -eq 0 ] || [ ${#engine_layers[@]} -eq 0 ]; then
  echo "check_layers: cmake/Layers.cmake gave no layer orders"
  exit 1
fi
# Top-level folders that stand on every layer and are none: they may include anything.
over_layers=(tests bench fuzz)
# Folders of tests/ that mirror no layer: the shared test helpers and the tests of scripts/.
test_helpers=(support scripts)
# Folders whose sources no CMake target builds: the clang-tidy module, which scripts/tidy/build_module.sh builds.
built_by_scripts=(scripts/tidy)
status=0

# fail MESSAGE...: prints the lines and marks the check failed.
fail() {
  printf 'check_layers: %s\n' "$@"
  status=1
}

# in_list WORD LIST...: whether WORD is one of the LIST.
in_list() {
  local word=$1 item
  shift
  for item in "$@"; do [ "$item" = "$word" ] && return 0; done
  return 1
}

# --- What the build builds ---
builds=("$@")
if [ ${#builds[@]} -eq 0 ]; then
  builds=(build build-sanitize)
  for kind in plain sanitize; do
    output=$(CONFIGURE_ONLY=1 bash scripts/build.sh "$kind" 2>&1) || {
      fail "the $kind build does not configure:" "$output"
      exit 1
    }
  done
else
  for dir in "${builds[@]}"; do
    output=$("$cmake" -S . -B "$dir" 2>&1) || {
      fail "$dir does not configure:" "$output"
      exit 1
    }
  done
fi
declare -A built_sources=() built_folders=()
for dir in "${builds[@]}"; do
  list=$dir/BuildSources.txt
  if [ ! -f "$list" ]; then
    fail "$dir holds no BuildSources.txt, which every configure of this checkout writes"
    exit 1
  fi
  while read -r kind path; do
    case "$kind" in
      top) [ "$path" = "$top" ] || { fail "$dir was configured from $path, not from $top"; exit 1; } ;;
      folder) built_folders[$path]=1 ;;
      source) built_sources[$path]=1 ;;
    esac
  done <"$list"
done

# --- The tree: every source and build list outside the build folders ---
prune=(-name .git)
while read -r cache; do
  prune+=(-o -path "${cache%/CMakeCache.txt}")
done < <(find . -name .git -prune -o -name CMakeCache.txt -print)
sources=()
lists=()
while read -r file; do
  file=${file#./}
  for folder in "${built_by_scripts[@]}"; do [[ "$file" == "$folder"/* ]] && continue 2; done
  case "$file" in
    */CMakeLists.txt | CMakeLists.txt) lists+=("$file") ;;
    *) sources+=("$file") ;;
  esac
done < <(find . \( "${prune[@]}" \) -prune -o -type f \
  \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name CMakeLists.txt \) -print | sort)

# --- Includes ---
# check_order WHAT PREFIX LAYER...: fails on an include of PREFIX<layer>/ from a PREFIX<layer>/ below it.
check_order() {
  local what=$1 prefix=$2
  shift 2
  local order=("$@") i folder above pattern hits
  for i in "${!order[@]}"; do
    folder=$prefix${order[$i]}
    [ -d "$folder" ] || continue
    above=("${order[@]:$((i + 1))}")
    [ ${#above[@]} -eq 0 ] && continue
    pattern=$(printf "|$prefix%s/" "${above[@]}")
    pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<](${pattern:1})"
    hits=$(grep -rnE "$pattern" "$folder" --include='*.h' --include='*.cpp' || true)
    [ -n "$hits" ] && fail "$folder includes $what above it:" "$hits"
  done
}

check_order "a layer" "" "${layers[@]}"
check_order "an engine facility" engine/ "${engine_layers[@]}"

# An include of X/detail/ from a file outside X/.
for layer in "${layers[@]}"; do
  [ -d "$layer" ] || continue
  while IFS=: read -r file line included; do
    owner=${included%%/detail/*}
    [[ "$file" == "$owner"/* ]] || fail "$file:$line includes $included, which is not its own folder's detail"
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*/detail/' "$layer" \
    --include='*.h' --include='*.cpp' | sed -E 's/^([^:]*):([0-9]+):.*include[[:space:]]*["<]([^">]*)[">].*/\1:\2:\3/' || true)
done

# An include that climbs out of its folder: it would reach another folder past the checks above.
if [ ${#sources[@]} -gt 0 ]; then
  while IFS=: read -r file line included; do
    fail "$file:$line includes $included, which climbs out of its folder: name it from the top of the checkout"
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*/)?\.\.[/">]' "${sources[@]}" /dev/null |
    sed -E 's/^([^:]*):([0-9]+):.*include[[:space:]]*["<]([^">]*)[">].*/\1:\2:\3/' || true)
fi

# --- Folders on no order ---
# A folder on no order would be checked by none of the rules above: every folder of engine/, every top-level folder
# with a build list or a source, every folder of tests/ and tests/engine/ is on its order.
for dir in engine/*/; do
  [ -d "$dir" ] || continue
  dir=${dir%/}
  facility=${dir##*/}
  in_list "$facility" "${engine_layers[@]}" || fail "engine/$facility is not in the engine's facility order"
done
declare -A top_folders=()
for file in "${lists[@]}" "${sources[@]}"; do
  [[ "$file" == */* ]] && top_folders[${file%%/*}]=1
done
for folder in $(printf '%s\n' "${!top_folders[@]}" | sort); do
  in_list "$folder" "${layers[@]}" "${over_layers[@]}" || fail "$folder is not in the order of the top-level folders"
done
for dir in tests/*/; do
  [ -d "$dir" ] || continue
  dir=${dir%/}
  folder=${dir##*/}
  in_list "$folder" "${layers[@]}" "${test_helpers[@]}" || fail "tests/$folder mirrors no layer"
done
for dir in tests/engine/*/; do
  [ -d "$dir" ] || continue
  dir=${dir%/}
  facility=${dir##*/}
  in_list "$facility" "${engine_layers[@]}" || fail "tests/engine/$facility mirrors no engine facility"
done

# --- What the build never reads ---
for list in "${lists[@]}"; do
  folder=.
  [[ "$list" == */* ]] && folder=${list%/CMakeLists.txt}
  [ -n "${built_folders[$folder]:-}" ] || fail "$list is read by no build: no list adds its folder"
done
for source in "${sources[@]}"; do
  case "$source" in
    *.c | *.cc | *.cpp) [ -n "${built_sources[$source]:-}" ] || fail "$source is built by no target" ;;
  esac
done
exit $status
