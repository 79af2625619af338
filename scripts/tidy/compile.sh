#!/usr/bin/env bash
# The sanitize tree's compiler launcher (scripts/build.sh sets it): runs the compile COMMAND... with the plugin of
# TidyInBuild.cpp, which writes the findings of .clang-tidy's checks beside the object (OBJECT.tidy) for the tidy
# stage to take. It first removes the object's result of an earlier compile, so that a compile that ccache
# answers from its cache, which runs no plugin, leaves none (tidy.py then checks that source itself). A
# precompiled header is compiled without the plugin. The paths are relative to the build folder, where ninja
# runs the compiles, so that the command ccache hashes is the same in every clone.
# Usage: compile.sh ROOT KEY_FILE PLUGIN COMMAND...
set -eu
root=$1 key=$2 plugin=$3
shift 3
object='' previous='' header=0
for argument in "$@"; do
  [ "$previous" = -o ] && object=$argument
  [ "$argument" = -emit-pch ] && header=1
  previous=$argument
done
[ -n "$object" ] && rm -f "$object.tidy"
if [ -z "$object" ] || [ "$header" = 1 ]; then
  exec "$@"
fi
# The analyzer's settings among .clang-tidy's ExtraArgs, which clang-tidy passes to its own compile: the key
# file's second line (scripts/tidy.py --write-key). The plugin checks that the compile has them.
settings=()
[ -f "$key" ] && { read -r _ && read -r -a settings; } <"$key" || true
analyzer=()
for setting in "${settings[@]}"; do
  analyzer+=(-Xclang -analyzer-config -Xclang "$setting")
done
# A compile with the checks that runs past POMVALE_CHECKED_COMPILE_LIMIT seconds (150 by default; the slowest
# source of the tree takes about a minute on a loaded machine) is stopped and compiled again without them, and
# leaves no result, so that the tidy stage checks that source itself: once, in a CI run, the compile of a 100-line
# source (5 s on every other run) ran on with the checks for nine minutes, alone at the end of the build.
limit=${POMVALE_CHECKED_COMPILE_LIMIT:-150}
status=0
timeout --foreground --kill-after=10 "$limit" "$@" "-fplugin=$plugin" -Xclang -add-plugin -Xclang pomvale-tidy \
  -Xclang -plugin-arg-pomvale-tidy -Xclang "root=$root" -Xclang -plugin-arg-pomvale-tidy -Xclang "key=$key" \
  "${analyzer[@]}" || status=$?
if [ "$status" = 124 ] || [ "$status" = 137 ]; then
  echo "compile.sh: $object: the compile with the checks ran past $limit s; compiled without them, the tidy stage checks the source" >&2
  rm -f "$object.tidy"
  exec "$@"
fi
exit "$status"
