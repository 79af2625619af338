#!/usr/bin/env bash
# Builds the compiler plugin of TidyInBuild.cpp (next to this script, with the module of SkipSystemHeaders.cpp)
# into $1, against the headers and the clang-tidy libraries of libclang-16-dev, for clang++-16 to load
# (scripts/tidy/compile.sh). A plugin newer than its sources and this script is left as it is. The sources are
# compiled from this script's folder, whoever runs it: ccache names them relative to the folder a compile runs in,
# so that the plain tree's build of the plugin and the sanitize tree's find each other's objects.
# Usage: scripts/tidy/build_plugin.sh OUTPUT.so
set -euo pipefail
output=${1:?usage: build_plugin.sh OUTPUT.so}
mkdir -p "$(dirname "$output")"
output=$(cd "$(dirname "$output")" && pwd)/$(basename "$output")
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
sources=(TidyInBuild.cpp SkipSystemHeaders.cpp)
fresh=1
for file in "${sources[@]}" build_plugin.sh; do
  [ "$output" -nt "$file" ] || fresh=0
done
[ "$fresh" = 1 ] && exit 0
launcher=()
command -v ccache >/dev/null && launcher=(ccache)
llvm=/usr/lib/llvm-16
work="$output.objects"
mkdir -p "$work"
objects=()
for source in "${sources[@]}"; do
  object="$work/$(basename "$source" .cpp).o"
  # LLVM's libraries are built without run-time type information; the plugin's classes derive from theirs.
  "${launcher[@]}" clang++-16 -std=c++17 -O2 -fPIC -fno-rtti -fno-exceptions -Wall -Wextra -Werror \
    -isystem "$llvm/include" -c -o "$object" "$source"
  objects+=("$object")
done
# The checks of .clang-tidy are the bug-prone module's and the analyzer's (which libclang-cpp holds); the
# module is linked whole, so that its registration is kept, and the rest as far as the checks reach.
clang++-16 -shared -o "$output.partial" "${objects[@]}" \
  -Wl,--whole-archive "$llvm/lib/libclangTidyBugproneModule.a" -Wl,--no-whole-archive \
  -Wl,--start-group "$llvm"/lib/libclangTidyCppCoreGuidelinesModule.a "$llvm"/lib/libclangTidyMiscModule.a \
  "$llvm"/lib/libclangTidyModernizeModule.a "$llvm"/lib/libclangTidyReadabilityModule.a \
  "$llvm"/lib/libclangTidyPerformanceModule.a "$llvm"/lib/libclangTidy.a "$llvm"/lib/libclangTidyUtils.a \
  -Wl,--end-group "$llvm/lib/libclang-cpp.so.16" "$llvm/lib/libLLVM-16.so" -Wl,-z,defs
mv "$output.partial" "$output"
