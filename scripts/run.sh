#!/usr/bin/env bash
# Installs what is missing, builds the game (only what it needs), and runs it: in a window when a
# display can be opened, else headless. Arguments go to pomvale.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_TARGET=pomvale bash scripts/build.sh plain >/dev/null
arguments=("$@")
headless() {
  echo "run: $1; running 300 frames of the game headless instead (5 seconds of game time, over in about a second)"
  exec ./build/app/pomvale --headless --frames 300 --dt 0.016666668 "${arguments[@]}"
}
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
  headless "no display found"
fi
status=0
./build/app/pomvale "${arguments[@]}" || status=$?
# 3: no display could be opened for the window (pomvale has said why on its own line).
if [ "$status" -eq 3 ]; then
  headless "the display could not be opened"
fi
exit "$status"
