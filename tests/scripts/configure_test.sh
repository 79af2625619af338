#!/usr/bin/env bash
# The project's own build configured from a copy of the checkout that is a git checkout of its own, into a folder
# beside it: each row configures it with its arguments and must succeed or fail as the row says, and the copy must
# stay as git holds it (nothing new, nothing changed, nothing ignored: a file the build wrote into the sources would
# show, .gitignore or not). Usage: configure_test.sh CHECKOUT
set -euo pipefail
checkout=$(cd "${1:?usage: configure_test.sh CHECKOUT}" && pwd)
cmake=${CMAKE:-cmake}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The checkout's files as they stand (committed or not, but what git ignores), committed in a repository of its own.
copy=$work/checkout
mkdir -p "$copy"
git -C "$checkout" ls-files -z --cached --others --exclude-standard |
  (cd "$checkout" && tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$copy"
git -C "$copy" init -q
git -C "$copy" add -A
git -C "$copy" -c user.name=test -c user.email=test@localhost commit -qm "the checkout"

# Each row: its name, the arguments of the configure, and what it prints when it must fail (empty: it must succeed).
cases=(
  "the whole build||"
  "folders left out|-DPOMVALE_SKIP_DIRS=kit;game|POMVALE_SKIP_DIRS: no folder is left out of this build"
)

# run_row INDEX: configures into the row's own folder and writes its verdict (empty when it holds).
run_row() {
  local index=$1 name args expected output status=0 verdict="" changed
  IFS='|' read -r name args expected <<<"${cases[$index]}"
  local argv=()
  [ -n "$args" ] && argv=("$args")
  output=$("$cmake" -S "$copy" -B "$work/build$index" "${argv[@]}" 2>&1) || status=$?
  if [ -z "$expected" ] && [ "$status" -ne 0 ]; then
    verdict="FAIL: $name: the configure failed (exit $status):"$'\n'"$output"
  elif [ -n "$expected" ] && [ "$status" -eq 0 ]; then
    verdict="FAIL: $name: the configure succeeded"
  elif [ -n "$expected" ] && [[ "$output" != *"$expected"* ]]; then
    verdict="FAIL: $name: the configure failed without saying \"$expected\":"$'\n'"$output"
  fi
  printf '%s' "$verdict" >"$work/verdict$index"
}

for index in "${!cases[@]}"; do run_row "$index" & done
wait
failures=0
for index in "${!cases[@]}"; do
  if [ -s "$work/verdict$index" ]; then
    cat "$work/verdict$index"
    echo
    failures=$((failures + 1))
  fi
done
# Both configures are done by now: what either wrote into the sources shows here.
changed=$(git -C "$copy" status --porcelain --ignored --untracked-files=all)
if [ -n "$changed" ]; then
  echo "FAIL: configuring wrote into the checkout:"
  echo "$changed"
  failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all ${#cases[@]} configures did as expected and left the checkout as it was"
