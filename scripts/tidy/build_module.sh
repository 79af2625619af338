#!/usr/bin/env bash
# Builds the clang-tidy module of SkipSystemHeaders.cpp (next to this script) into $1, against the headers of
# libclang-16-dev, for clang-tidy-16 to load. Usage: scripts/tidy/build_module.sh OUTPUT.so
set -euo pipefail
output=${1:?usage: build_module.sh OUTPUT.so}
source=$(dirname "$0")/SkipSystemHeaders.cpp
launcher=()
command -v ccache >/dev/null && launcher=(ccache)
mkdir -p "$(dirname "$output")"
"${launcher[@]}" clang++-16 -std=c++17 -O2 -fPIC -shared -fno-exceptions -Wall -Wextra -Werror \
  -isystem /usr/lib/llvm-16/include -o "$output" "$source"
