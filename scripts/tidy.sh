#!/usr/bin/env bash
# Runs clang-tidy-16 with the checks of .clang-tidy over every source of the project, in parallel, and
# fails on any finding. Each source is checked with its command in the sanitize tree (clang-16), or else
# in the plain one (the benchmarks, which only it builds). Both are built first, so that the headers each
# source reads are the ones their last build recorded. A source found clean is remembered in
# $POMVALE_TIDY_CACHE (default ~/.cache/pomvale-tidy) and checked again only once something it depends on
# changes (scripts/tidy.py). The checks walk only the declarations outside system headers: clang-tidy loads the
# module of scripts/tidy/SkipSystemHeaders.cpp, built here against the headers of libclang-16-dev.
# POMVALE_NO_BUILD=1 takes both trees as they were built last, building nothing (CI, which runs the sanitize
# tree's tests beside this). Usage: scripts/tidy.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ -z "${POMVALE_NO_BUILD:-}" ]; then
  bash scripts/build.sh sanitize
  bash scripts/build.sh plain
fi
bash scripts/tidy/build_module.sh build-tidy/SkipSystemHeaders.so
python3 scripts/tidy.py --jobs "${POMVALE_JOBS:-$(nproc)}" --load build-tidy/SkipSystemHeaders.so build-sanitize build
