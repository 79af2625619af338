#!/usr/bin/env bash
# Fails on any #include that points up the layers: engine < foundation < ui < services < ECSGame < kit < game < debug.
# A folder may include its own layer and every layer below it, never one above.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(engine foundation ui services ECSGame kit game debug)
status=0
for i in "${!layers[@]}"; do
  folder=${layers[$i]}
  [ -d "$folder" ] || continue
  above=("${layers[@]:$((i + 1))}")
  [ ${#above[@]} -eq 0 ] && continue
  pattern=$(printf '|%s/' "${above[@]}")
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<](${pattern:1})"
  if hits=$(grep -rnE "$pattern" "$folder" --include='*.h' --include='*.cpp'); then
    echo "check_layers: $folder includes a layer above it:"
    echo "$hits"
    status=1
  fi
done
exit $status
