#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build -DKELMIRA_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target kelmira
exec build/app/kelmira "$@"
