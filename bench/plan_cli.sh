#!/usr/bin/env bash
# A whole `kelmira plan` run for a 1,000 km race in 200 hours by 1 km with 50 cut-offs
# (1,000 rows and more), against the same for a marathon by 1 km: the long race's plan
# may take at most 1.5 times the marathon's.
#   bench/plan_cli.sh [RUNS] [PROGRAM]
# RUNS (default 100) measured rounds, alternating and swapping which goes first every
# round, after five unmeasured runs of each. PROGRAM defaults to build-bench/app/kelmira.
# Wall time from the fork to the exit, output to /dev/null, as bench/cli_startup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/rounds.sh

runs=${1:-100}
program=${2:-build-bench/app/kelmira}
[ -x "$program" ] || { echo "plan_cli.sh: $program is not built" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cutoffs=()
for ((i = 1; i <= 50; i++)); do cutoffs+=(--cutoff "$((i * 20 - 10))=翌8:00"); done

long() { time_run "$1" "$program" plan 1000 --goal 200:00:00 --every 1 "${cutoffs[@]}"; }
marathon() { time_run "$1" "$program" plan 42.195 --lap 5:00 --every 1; }

rows=$("$program" plan 1000 --goal 200:00:00 --every 1 "${cutoffs[@]}" --format tsv | wc -l)
for _ in 1 2 3 4 5; do long /dev/null; marathon /dev/null; done
alternate "$runs" long marathon "$tmp"

read -r lmin lmed lmax < <(in_ms "$tmp/long" | spread 2)
read -r mmin mmed mmax < <(in_ms "$tmp/marathon" | spread 2)
read -r rmin rmed rmax < <(paste "$tmp/long" "$tmp/marathon" | awk '{ print $1 / $2 }' | spread 3)

printf '%-52s %9s %9s %9s\n' "whole run, ms, $runs runs each" min median max
printf '  %-50s %9s %9s %9s\n' "plan 1000 --goal 200:00:00 by 1 km, 50 cut-offs" "$lmin" "$lmed" "$lmax" \
  "plan 42.195 --lap 5:00 by 1 km" "$mmin" "$mmed" "$mmax"
echo "  the long plan's table: $((rows - 1)) rows"
awk -v a="$lmed" -v b="$mmed" 'BEGIN {
  printf "  ratio of medians %43.3fx (target 1.50x: %s)\n", a / b, a / b <= 1.5 ? "met" : "missed" }'
printf '  %-50s %9s %9s %9s\n' "ratio within each round" "$rmin" "$rmed" "$rmax"
