#!/usr/bin/env bash
# A whole `kelmira plan --course` run on the largest real course (../shared/gpx's
# prettygpx__diagonale_des_fous.gpx, 3.5 MB, 40,718 points) against its floor: the same
# `plan` without a course plus a bare expat scan of the file (bench/expat_scan.cpp).
# Target: at most 1.5x.
#   bench/plan_course.sh [RUNS] [PROGRAM]
# RUNS (default 50) rounds, each running the three in turn (which goes first swapping every
# round), after three unmeasured rounds that warm the page cache; wall time of each process.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/rounds.sh

runs=${1:-50}
program=${2:-build-bench/app/kelmira}
bin=${BENCH_BIN:-build-bench/bench}
course=../shared/gpx/prettygpx__diagonale_des_fous.gpx
[ -f "$course" ] || { echo "plan_course.sh: skipped, no $course"; exit 0; }
if [ ! -x "$program" ] || [ ! -x "$bin/expat_scan" ]; then
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELMIRA_TESTS=OFF >/dev/null
  cmake --build build-bench -j"$(nproc)" --target kelmira expat_scan >/dev/null
fi
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# the race at the course's own length (about 167.5 km), so that the course fits
args=(plan 167.5 --lap 7:00 --every 1)
with() { time_run "$1" "$program" "${args[@]}" --course "$course"; }
without() { time_run "$1" "$program" "${args[@]}"; }
scan() { time_run "$1" "$bin/expat_scan" "$course"; }
floor() { without "$1.plan"; scan "$1.scan"; }

"$program" "${args[@]}" --course "$course" >/dev/null || { echo "plan_course.sh: the plan refused the course" >&2; exit 1; }
for _ in 1 2 3; do with /dev/null; without /dev/null; scan /dev/null; done
alternate "$runs" with floor "$tmp"

read -r wmin wmed wmax < <(in_ms "$tmp/with" | spread 2)
read -r pmin pmed pmax < <(in_ms "$tmp/floor.plan" | spread 2)
read -r smin smed smax < <(in_ms "$tmp/floor.scan" | spread 2)
printf '%-46s %9s %9s %9s\n' "whole run, ms, $runs runs each" min median max
printf '  %-44s %9s %9s %9s\n' "plan --course diagonale_des_fous.gpx" "$wmin" "$wmed" "$wmax" \
  "plan without a course" "$pmin" "$pmed" "$pmax" "expat_scan of the file" "$smin" "$smed" "$smax"
awk -v a="$wmed" -v p="$pmed" -v s="$smed" 'BEGIN {
  printf "  ratio to plan + scan, of medians %19.3fx (target 1.50x: %s)\n", a / (p + s), a / (p + s) <= 1.5 ? "met" : "missed" }'
