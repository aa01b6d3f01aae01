#!/usr/bin/env bash
# Start-up time to a mapped window and peak resident memory: Kelmira against the bare Qt
# window (bench/bare_window.cpp), both on a private Xvfb with no window manager.
#   bench/startup.sh [RUNS] [PROGRAM]
# RUNS (default 20) measured runs of each, alternating and swapping which goes first every
# round, after one unmeasured run of each to warm the page cache and the font caches.
# PROGRAM defaults to build/app/kelmira, its window titled TITLE (default Kelmira);
# bare_window and map_wait come from BENCH_BIN (default build-bench/bench).
# AGAINST=OTHER_PROGRAM measures PROGRAM against another build of Kelmira (a window with
# the same title) in place of the bare window: two ways of building the window, paired.
# BARE=OTHER_BARE_WINDOW is the bare window to measure against, built another way (the
# Windows build's under Wine: bench/wine-startup.sh).
#
# The time is map_wait's: from just before fork() until the X server reports the window
# with the program's title mapped (exec, dynamic loading, Qt's start-up, building and
# showing the window). The CPU time is what the program's threads had used by then; it
# shows the same start-up with less of the noise of other load on the machine. The memory
# is VmHWM, read SETTLE_MS (default 1000) after the map, just before the program is ended.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/rounds.sh

runs=${1:-20}
program=${2:-build/app/kelmira}
bin=${BENCH_BIN:-build-bench/bench}
title=${TITLE:-Kelmira}
settle=${SETTLE_MS:-1000}
against=${AGAINST:-}
bare_window=${BARE:-$bin/bare_window}

for exe in "$program" "${against:-$bare_window}" "$bin/map_wait"; do
  [ -x "$exe" ] || { echo "startup.sh: $exe is not built" >&2; exit 1; }
done

tmp=$(mktemp -d)
source scripts/xvfb.sh
cleanup() {
  xvfb_stop
  rm -rf "$tmp"
}
trap cleanup EXIT
xvfb_start "$tmp" || exit 1

mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb

# one run: "<ms to map> <CPU ms to map> <peak KiB>" appended to the named file
measure() {
  local title=$1 exe=$2 out=$3
  "$bin/map_wait" "$title" "$settle" "$exe" >>"$out"
}
kelmira() { measure "$title" "$program" "$1"; }
if [ -n "$against" ]; then
  bare() { measure "$title" "$against" "$1"; }
else
  bare() { measure bare_window "$bare_window" "$1"; }
fi

kelmira /dev/null
bare /dev/null
alternate "$runs" kelmira bare "$tmp"

# Both programs' spread of one column, the ratio of their medians, held against TARGET if
# given, and the spread of the ratios within each round: the two runs of a round ran
# moments apart, so these ratios are less disturbed by load that comes and goes.
report() {
  local what=$1 col=$2 scale=$3 target=${4:-}
  read -r kmin kmed kmax < <(awk -v c="$col" -v s="$scale" '{ print $c / s }' "$tmp/kelmira" | spread 2)
  read -r bmin bmed bmax < <(awk -v c="$col" -v s="$scale" '{ print $c / s }' "$tmp/bare" | spread 2)
  read -r rmin rmed rmax < <(paste "$tmp/kelmira" "$tmp/bare" | awk -v c="$col" '{ print $c / $(c + 3) }' | spread 3)
  printf '%-42s %9s %9s %9s\n' "$what, $runs runs each" min median max
  printf '  %-40s %9s %9s %9s\n' "$(basename "$program")" "$kmin" "$kmed" "$kmax" \
    "${against:-$(basename "$bare_window")}" "$bmin" "$bmed" "$bmax"
  awk -v a="$kmed" -v b="$bmed" -v t="$target" 'BEGIN {
    printf "  ratio of medians %33.3fx", a / b
    if (t != "") printf " (target %.2fx: %s)", t, a / b <= t ? "met" : "missed"
    printf "\n" }'
  printf '  %-40s %9s %9s %9s\n' "ratio within each round" "$rmin" "$rmed" "$rmax"
}

# the targets hold against the bare window only
target=1.15
[ -z "$against" ] || target=
report "start-up to mapped window, ms" 1 1 "$target"
report "CPU time until mapped, ms" 2 1
report "peak resident memory, MiB" 3 1024 "$target"
