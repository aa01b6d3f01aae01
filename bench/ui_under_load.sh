#!/usr/bin/env bash
# Runs the whole window suite ROUNDS times (5 unless given) while busy loops hold every
# core, as a CI machine with a build beside it does, and counts the failures. The tests
# wait for states, never for a time, so none may fail. Uses the tests of BUILD (build).
# The last line: "ui under load: F failed of N suite runs (T tests each)".
#   bench/ui_under_load.sh [ROUNDS] [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
build=${2:-build}
[ -f "$build/CTestTestfile.cmake" ] || { echo "no build in $build: run scripts/test.sh or cmake first" >&2; exit 2; }

busy=()
stop() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true; }
trap stop EXIT
for ((core = 0; core < $(nproc); core++)); do
  (while :; do :; done) &
  busy+=($!)
done

failed=0 tests=0
for ((round = 1; round <= rounds; round++)); do
  log=$(mktemp)
  started=$SECONDS
  if ctest --test-dir "$build" -R '^ui\.' --output-on-failure >"$log" 2>&1; then status=ok; else status=FAILED; fi
  tests=$(sed -n 's/.*tests passed, [0-9]* tests\{0,1\} failed out of \([0-9]*\)$/\1/p' "$log")
  bad=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of [0-9]*$/\1/p' "$log")
  echo "round $round: $status, ${bad:-?} of ${tests:-?} failed, $((SECONDS - started)) s"
  if [ "$status" != ok ]; then
    grep -E '(Failed|Timeout|FAIL!|Loc:)' "$log" | head -20
    failed=$((failed + 1))
  fi
  rm -f "$log"
done
echo "ui under load: $failed failed of $rounds suite runs (${tests:-?} tests each)"
[ "$failed" -eq 0 ]
