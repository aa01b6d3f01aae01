#!/usr/bin/env bash
# The pacing measurement: for every race of a results folder (default ../shared/results),
# the median |error| of each plan against real finishers' splits (bench/pacing_error.cpp).
# Skips cleanly when the folder is missing.
#   bench/pacing_error.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-../shared/results}"
if [ ! -d "$folder" ]; then
  echo "pacing_error: no results folder at $folder, nothing measured"
  exit 0
fi
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELMIRA_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target pacing_error >/dev/null
build-bench/bench/pacing_error "$folder"
