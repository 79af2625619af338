#!/usr/bin/env bash
# Configures and builds one build folder. Usage: scripts/build.sh [plain|sanitize|release|headless] [extra cmake args]
# plain, release and headless build with the system's GCC; sanitize builds with clang-16, so that every run of
# the suites compiles the tree with both compilers.
# headless builds without the SDL2 window and the GL renderer (and without the benchmarks).
# BUILD_TARGET=name builds that target (and what it needs) only; POMVALE_JOBS=n builds with n jobs (default: every core);
# CONFIGURE_ONLY=1 configures the folder and builds nothing (the layer check reads what the configure wrote).
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-plain}
shift || true
# The debug information is line tables (-g1): the file and line of every frame, which is what a failing test's
# backtrace, a debugger's stack and the sanitizers' reports print. Full variable information made GCC's
# optimised build a third slower.
optimised=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
           "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
case "$kind" in
  plain)    dir=build;          args=("${optimised[@]}") ;;
  sanitize) dir=build-sanitize; args=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
                                  -DPOMVALE_SANITIZE=ON -DPOMVALE_BENCH=OFF
                                  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16) ;;
  release)  dir=build-release;  args=(-DCMAKE_BUILD_TYPE=Release -DPOMVALE_BUILD_MODE=Release) ;;
  headless) dir=build-headless; args=("${optimised[@]}" -DPOMVALE_WINDOW=OFF -DPOMVALE_BENCH=OFF) ;;
  *) echo "build: unknown kind '$kind' (plain, sanitize, release or headless)" >&2; exit 2 ;;
esac
[ -n "${CI:-}" ] && args+=(-DPOMVALE_WERROR=ON)
# A sanitize folder configured before it built with clang-16 cannot switch compiler in place: configure it afresh.
if [ "$kind" = sanitize ] && [ -f "$dir/CMakeCache.txt" ] &&
   ! grep -q '^CMAKE_CXX_COMPILER:.*clang++-16' "$dir/CMakeCache.txt"; then
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
compiler_launcher=()
command -v ccache >/dev/null && compiler_launcher=(ccache)
# The sanitize tree compiles each source with the plugin of scripts/tidy/TidyInBuild.cpp, which runs the checks
# of .clang-tidy on the compile's own syntax tree and leaves the findings beside the object, where the tidy stage
# (scripts/tidy.py) takes them instead of parsing every source once more. The launcher's paths are relative to
# the build folder (see scripts/tidy/compile.sh).
if [ "$kind" = sanitize ]; then
  compiler_launcher=("$PWD/scripts/tidy/compile.sh" .. tidy/config.key tidy/TidyInBuild.so "${compiler_launcher[@]}")
fi
launcher=()
if [ "${#compiler_launcher[@]}" -gt 0 ]; then
  launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=$(IFS=';'; echo "${compiler_launcher[*]}")")
fi
# The test programs' precompiled headers (tests/CMakeLists.txt): ccache caches them and the sources that read them
# only when told to overlook what a precompiled header changes (its macros, its time, its fresh file times).
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
# In the sanitize tree, on a miss ccache compiles at once and takes the headers a source read from the compile's
# own dependency file (its depend mode), instead of running the preprocessor first to hash what it prints (4 % of
# the compiler time of a build from an empty cache); a hit is found as before. The GCC trees keep the preprocessor:
# the window-less tree takes most of its objects from the plain build's where only the preprocessed text is the
# same (a source that reads the build's paths, a unit of tests of other neighbours, include folders it never uses).
if [ "$kind" = sanitize ]; then
  export CCACHE_DEPEND=${CCACHE_DEPEND:-true}
fi
cmake -S . -B "$dir" -G Ninja "${args[@]}" "${launcher[@]}" "$@" >/dev/null
[ -n "${CONFIGURE_ONLY:-}" ] && exit 0
if [ "$kind" = sanitize ]; then
  bash scripts/tidy/build_plugin.sh "$dir/tidy/TidyInBuild.so"
  python3 scripts/tidy.py --write-key "$dir/tidy/config.key"
fi
cmake --build "$dir" -j "${POMVALE_JOBS:-$(nproc)}" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
