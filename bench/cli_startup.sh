#!/usr/bin/env bash
# A whole command-line run, `kelmira goal 42.195 5:00 --loss 1:30`, against a bare QtCore
# program that prints one line (bench/bare_core.cpp), both with no display.
#   bench/cli_startup.sh [RUNS] [PROGRAM]
# RUNS (default 200) measured runs of each, alternating and swapping which goes first every
# round, after five unmeasured runs of each to warm the page cache. PROGRAM defaults to
# build-bench/app/kelmira; bare_core comes from BENCH_BIN (default build-bench/bench).
#
# The time is the wall time from just before the shell forks the process until it has
# ended, output to /dev/null: exec, dynamic loading, Qt's start-up, the answer, the exit.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/rounds.sh

runs=${1:-200}
program=${2:-build-bench/app/kelmira}
bin=${BENCH_BIN:-build-bench/bench}
for exe in "$program" "$bin/bare_core"; do
  [ -x "$exe" ] || { echo "cli_startup.sh: $exe is not built" >&2; exit 1; }
done
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

kelmira() { time_run "$1" "$program" goal 42.195 5:00 --loss 1:30; }
bare() { time_run "$1" "$bin/bare_core"; }

for _ in 1 2 3 4 5; do kelmira /dev/null; bare /dev/null; done
alternate "$runs" kelmira bare "$tmp"

read -r kmin kmed kmax < <(in_ms "$tmp/kelmira" | spread 2)
read -r bmin bmed bmax < <(in_ms "$tmp/bare" | spread 2)
# the two runs of a round ran moments apart: their ratio is less disturbed by other load
read -r rmin rmed rmax < <(paste "$tmp/kelmira" "$tmp/bare" | awk '{ print $1 / $2 }' | spread 3)

printf '%-42s %9s %9s %9s\n' "whole run, ms, $runs runs each" min median max
printf '  %-40s %9s %9s %9s\n' "kelmira goal 42.195 5:00 --loss 1:30" "$kmin" "$kmed" "$kmax" \
  bare_core "$bmin" "$bmed" "$bmax"
awk -v a="$kmed" -v b="$bmed" 'BEGIN {
  printf "  ratio of medians %33.3fx (target 1.20x: %s)\n", a / b, a / b <= 1.2 ? "met" : "missed" }'
printf '  %-40s %9s %9s %9s\n' "ratio within each round" "$rmin" "$rmed" "$rmax"
