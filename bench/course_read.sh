#!/usr/bin/env bash
# The course file reader of the tree against an earlier commit's (default: the last one
# with the project's own XML scanner), in one run on the same files: every real course in
# ../shared/gpx and ../shared/results/courses, the synthetic course of 1,000,000 points, and
# hostile files of 200,000 and 850,000 attributes on one point (2.7 and 12 MB). Each file is
# read from memory RUNS times by each reader in turn (median and least ms); a hostile file
# once, under a time limit of LIMIT seconds, with the peak memory of its process.
#   bench/course_read.sh [RUNS [LIMIT [COMMIT]]]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
limit=${2:-60}
before=${3:-531791e}
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELMIRA_TESTS=OFF >/dev/null
cmake --build build-bench -j"$jobs" --target course_read >/dev/null
after=build-bench/bench/course_read

# the earlier reader: its gpx/ sources with this tree's core and the same bench source
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git archive "$before" gpx | tar -x -C "$work"
mkdir -p "$work/tests/common" "$work/bench"
cp tests/common/course_maker.h "$work/tests/common/"
old=$work/course_read_before
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -DNDEBUG -fPIC -I"$work" -I. bench/course_read.cpp "$work"/gpx/*.cpp \
  build-bench/core/libkelmira_core.a $(pkg-config --cflags --libs Qt6Core) -lexpat -pthread -o "$old"

files=()
for folder in ../shared/gpx ../shared/results/courses; do
  [ -d "$folder" ] && files+=("$folder"/*.gpx)
done
"$after" --make-million "$work/million.gpx"
files+=("$work/million.gpx")
attributes() {  # COUNT FILE
  python3 - "$1" "$2" <<'PY'
import sys
n, path = int(sys.argv[1]), sys.argv[2]
with open(path, "w") as f:
    f.write('<gpx><trk><trkseg><trkpt lat="1" lon="2"')
    f.write("".join(' attr%d=""' % i for i in range(n)))
    f.write('/><trkpt lat="1" lon="3"/></trkseg></trk></gpx>')
PY
}
attributes 200000 "$work/attributes-200k.gpx"
attributes 850000 "$work/attributes-850k.gpx"

printf '%-50s %9s %9s %9s %9s  %s\n' file "before" "(least)" "after" "(least)" "read"
for file in "${files[@]}"; do
  b=$("$old" --runs "$runs" "$file")
  a=$("$after" --runs "$runs" "$file")
  IFS=$'\t' read -r name bm bl bs <<<"$b"
  IFS=$'\t' read -r _ am al as <<<"$a"
  [ "$bs" = "$as" ] || as="$as (before: $bs)"
  printf '%-50s %9s %9s %9s %9s  %s\n' "$name" "$bm" "$bl" "$am" "$al" "$as"
done
echo
echo "hostile files, read once (wall s, peak memory of the process):"
for file in "$work"/attributes-*.gpx; do
  for reader in before after; do
    program=$old
    [ "$reader" = after ] && program=$after
    start=$(date +%s.%N)
    if out=$( { /usr/bin/time -f '%M' timeout "$limit" "$program" --runs 1 "$file" ; } 2>&1 ); then
      seconds=$(echo "$(date +%s.%N) - $start" | bc)
      printf '%-22s %-6s %7.2f s %8s KB  %s\n' "$(basename "$file")" "$reader" "$seconds" "$(tail -n 1 <<<"$out")" \
        "$(head -n 1 <<<"$out" | cut -f4)"
    else
      printf '%-22s %-6s  over %s s (stopped)\n' "$(basename "$file")" "$reader" "$limit"
    fi
  done
done
