#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game: in a window when a display exists, else headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh plain >/dev/null
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/app/pomvale "$@"
fi
echo "run: no display found; running the game headless for 5 seconds instead"
exec ./build/app/pomvale --headless --frames 300 --dt 0.016666668 "$@"
