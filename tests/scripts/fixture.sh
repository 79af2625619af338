# What the tests of scripts/ share, sourced by each: put FILE [LINE...] writes the lines into FILE, making its
# folders.
put() {
  local file=$1
  shift
  [[ "$file" == */* ]] && mkdir -p "${file%/*}"
  printf '%s\n' "$@" >"$file"
}
