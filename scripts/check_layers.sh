#!/usr/bin/env bash
# Fails on any #include that points up the layers. The toolkit is engine < foundation < ui < services < ECSGame < debug;
# the game side stands on it, kit < game, and app is at the top. A folder may include its own layer and every layer
# below it, never one above: so no toolkit folder includes kit/, game/ or app/, and kit/ never includes game/.
# Inside engine/ the facilities are layered the same way (the order engine/CMakeLists.txt links them in), from base/
# up to runtime/, which wires the services, and render/, whose window and frame loop drive a runtime.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(engine foundation ui services ECSGame debug kit game app)
engine_layers=(base math time io platform reflect core tasks physics scene assets animation graphics ui tween rig entities mail
  runtime render)
status=0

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
    if [ -n "$hits" ]; then
      echo "check_layers: $folder includes $what above it:"
      echo "$hits"
      status=1
    fi
  done
}

check_order "a layer" "" "${layers[@]}"
check_order "an engine facility" engine/ "${engine_layers[@]}"
# A folder of engine/ missing from the order would not be checked at all.
for dir in engine/*/; do
  facility=$(basename "$dir")
  if [[ " ${engine_layers[*]} " != *" $facility "* ]]; then
    echo "check_layers: engine/$facility is not in the engine's facility order"
    status=1
  fi
done
exit $status
