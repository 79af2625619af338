#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Usage: scripts/test.sh [plain|sanitize|headless]
# POMVALE_JOBS=n builds and tests with n jobs (default: every core); POMVALE_NO_BUILD=1 runs the tests of a tree
# built already, building nothing (CI, which runs other work on the tree beside them).
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-plain}
bash scripts/setup.sh
[ -n "${POMVALE_NO_BUILD:-}" ] || bash scripts/build.sh "$kind"
dir=build
[ "$kind" = plain ] || dir=build-$kind
# Mesa's GL driver leaks a little at exit; the GL tests are apart, so leak checks stay on elsewhere.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$dir" -j "${POMVALE_JOBS:-$(nproc)}" --output-on-failure --timeout 120
