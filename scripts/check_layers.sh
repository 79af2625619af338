#!/usr/bin/env bash
# Fails on any #include that points up the layers. The toolkit is engine < foundation < ui < services < ECSGame < debug;
# the game side stands on it, kit < game, and app is at the top. A folder may include its own layer and every layer
# below it, never one above: so no toolkit folder includes kit/, game/ or app/, and kit/ never includes game/.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(engine foundation ui services ECSGame debug kit game app)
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
