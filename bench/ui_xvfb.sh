#!/usr/bin/env bash
# The windows' latency (bench/ui_latency) on an X server rather than offscreen: a private
# Xvfb with openbox as the window manager, through Qt's X11 platform, so that a new
# window's creation, its mapping by the window manager and its first exposure are timed
# too (the print preview, the paste dialog). Builds build-bench (Release) unless BUILD is
# given; GROUP as ui_latency takes it (calculate, strategy, 100km, courses; all by default).
#   bench/ui_xvfb.sh [RUNS] [GROUP...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
runs=${1:-20}
shift || true
build=${BUILD:-build-bench}
if [ -z "${BUILD:-}" ]; then
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELMIRA_TESTS=OFF >/dev/null
  cmake --build build-bench -j"$(nproc)" --target ui_latency
fi
tests/ui/on_xvfb.sh "$build/bench/ui_latency" "$runs" "$@"
