#!/usr/bin/env bash
# Builds the clang-tidy module of SkipSystemHeaders.cpp (next to this script) into $1, against the headers of
# libclang-16-dev, for clang-tidy-16 to load. A module newer than its source and this script is left as it is; the
# source is compiled apart from the link, from this script's folder, so that ccache keeps the object for every
# checkout and build folder (as scripts/tidy/build_plugin.sh does). Usage: scripts/tidy/build_module.sh OUTPUT.so
set -euo pipefail
output=${1:?usage: build_module.sh OUTPUT.so}
mkdir -p "$(dirname "$output")"
output=$(cd "$(dirname "$output")" && pwd)/$(basename "$output")
cd "$(dirname "$0")"
if [ "$output" -nt SkipSystemHeaders.cpp ] && [ "$output" -nt build_module.sh ]; then
  exit 0
fi
launcher=()
command -v ccache >/dev/null && launcher=(ccache)
"${launcher[@]}" clang++-16 -std=c++17 -O2 -fPIC -fno-exceptions -Wall -Wextra -Werror \
  -isystem /usr/lib/llvm-16/include -c -o "$output.o" SkipSystemHeaders.cpp
clang++-16 -shared -o "$output.partial" "$output.o"
rm -f "$output.o"
mv "$output.partial" "$output"
