#!/usr/bin/env bash
# Formats the tracked C++ sources (*.h, *.cpp) with clang-format-16 and the checkout's .clang-format.
# Usage: scripts/format.sh          reformats every such file in place
#        scripts/format.sh --check  changes nothing; lists the files that differ and fails when there is one
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
case "$mode" in
  ""|--check) ;;
  *) echo "format: unknown option '$mode' (none or --check)" >&2; exit 2 ;;
esac
formatter=${CLANG_FORMAT:-clang-format-16}
if ! command -v "$formatter" >/dev/null; then
  echo "format: $formatter is missing (scripts/setup.sh installs it)" >&2
  exit 2
fi

# Only what git tracks: build folders and anything else untracked stay out.
files=()
while IFS= read -r -d '' file; do files+=("$file"); done < <(git ls-files -z -- '*.h' '*.cpp' ':!:third_party/*')
[ ${#files[@]} -eq 0 ] && exit 0
jobs=${POMVALE_JOBS:-$(nproc)}

if [ -z "$mode" ]; then
  # clang-format-16 does not always reach its own layout in one pass: after a comment line that ends exactly at
  # the column limit it also respaces the trailing comments below, which the first pass may have just produced.
  # A second pass settles it, so that --check passes on the result.
  for pass in 1 2; do
    printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 50 "$formatter" -i --style=file
  done
  exit 0
fi

# --dry-run reports each line that would change as "<file>:<line>:<column>: warning: ..."; every batch writes
# its report to a file of its own, so that the parallel jobs do not mix their lines.
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
if ! printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 50 sh -c '
    formatter=$1 report=$(mktemp "$2/XXXXXX")
    shift 2
    "$formatter" --dry-run --style=file "$@" 2>"$report"' sh "$formatter" "$reports"; then
  cat "$reports"/* >&2
  echo "format: $formatter failed" >&2
  exit 2
fi
differing=$(cat "$reports"/* | sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$differing" ]; then
  echo "format: these files differ from .clang-format (run scripts/format.sh):" >&2
  printf '%s\n' "$differing" | sed 's/^/  /' >&2
  exit 1
fi
