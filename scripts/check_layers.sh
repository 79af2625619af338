#!/usr/bin/env bash
# Fails on any #include that points up the layers, and on a folder that is on none of their orders. The orders are
# written once, in cmake/Layers.cmake: the toolkit is engine < foundation < ui < services < ECSGame < debug; the game
# side stands on it, kit < game, and app is at the top. A folder may include its own layer and every layer below it,
# never one above: so no toolkit folder includes kit/, game/ or app/, and kit/ never includes game/. Inside engine/
# the facilities are layered the same way, from base/ up to runtime/, which wires the services, and render/, whose
# window and frame loop drive a runtime. What a folder keeps in a detail/ subfolder is its own: no other folder
# includes it.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=()
engine_layers=()
while read -r order folders; do
  case "$order" in
    POMVALE_LAYERS) read -ra layers <<<"$folders" ;;
    POMVALE_ENGINE_FACILITIES) read -ra engine_layers <<<"$folders" ;;
  esac
done < <("${CMAKE:-cmake}" -P cmake/Layers.cmake)
if [ ${#layers[@]} -eq 0 ] || [ ${#engine_layers[@]} -eq 0 ]; then
  echo "check_layers: cmake/Layers.cmake gave no layer orders"
  exit 1
fi
# Top-level folders that stand on every layer and are none: they may include anything.
over_layers=(tests bench fuzz)
# Folders of tests/ that mirror no layer: the shared test helpers and the tests of scripts/.
test_helpers=(support scripts)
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

# Folders on no order would be neither built nor checked: every folder of engine/, every top-level folder with a
# build list, every folder of tests/ and tests/engine/ is on its order, and a folder deeper in tests/ is named by
# its parent's build list.
for dir in engine/*/; do
  [ -d "$dir" ] || continue
  dir=${dir%/}
  facility=${dir##*/}
  in_list "$facility" "${engine_layers[@]}" || fail "engine/$facility is not in the engine's facility order"
done
for list in */CMakeLists.txt; do
  [ -f "$list" ] || continue
  folder=${list%/CMakeLists.txt}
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
while read -r list; do
  folder=${list%/CMakeLists.txt}
  parent=${folder%/*}
  # The top two levels are added in the orders above.
  [ "$parent" = tests ] || [ "$parent" = tests/engine ] && continue
  grep -qw -- "${folder##*/}" "$parent/CMakeLists.txt" 2>/dev/null ||
    fail "$folder is not named in $parent/CMakeLists.txt, so its tests are never built"
done < <(find tests -mindepth 3 -name CMakeLists.txt 2>/dev/null | sort)
exit $status
