#!/usr/bin/env bash
# The fit of the pacing model (core/pacing_model.h) on a results folder (default
# ../shared/results): each part fitted with one course left out and measured on it, the
# whole model fitted on the earlier races and measured on each course's last, then every
# part fitted on all courses; the last line's numbers are kFittedPacing's.
#   bench/pacing_fit.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-../shared/results}"
if [ ! -d "$folder" ]; then
  echo "pacing_fit: no results folder at $folder, nothing fitted"
  exit 0
fi
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELMIRA_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target pacing_error >/dev/null
build-bench/bench/pacing_error --fit "$folder"
