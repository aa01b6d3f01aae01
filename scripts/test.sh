#!/usr/bin/env bash
# Builds everything and runs every test: the full suite, the .deb in a fresh Debian 12
# root, each fuzz target for 30 s
# (the plan's for 60 s) after replaying every seed corpus, then the core again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the Windows builds under Wine: the core's tests, and the
# whole program with its zip and installer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)

cmake -S . -B build -DKELMIRA_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
# the FIT files' independent reader (Garmin's FIT SDK for JavaScript) must be there, not skipped
tests/fit/install.sh tests/fit build/tests/watch/fit_reader
ctest --test-dir build --output-on-failure -j"$jobs"
tests/package/fresh_root_test.sh build

bench/fuzz.sh 30 plan_request=60 cutoff_guide=60   # the plan's readers get a minute each

cmake -S . -B build-sanitize -DKELMIRA_BUILD_UI=OFF -DKELMIRA_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

scripts/test-windows.sh   # the core and its tests built for Windows with MinGW-w64, run under Wine
# the whole program built for Windows (Qt for Windows built first when its cache is
# missing), its zip and installer, the command-line tests, the window and the installer
# under Wine
scripts/test-windows-app.sh
