#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz). First replays every seed
# corpus in the tree as it stands, so that an input that once found a fault is tried
# on every run; then runs each target for SECONDS seconds (or its own NAME=SECONDS)
# on a scratch copy of its seed corpus, so that the seeds in the tree never change.
# Prints executions per second and in total for each; exits non-zero on any finding
# (crash, sanitizer report, failed check, hang, memory).
#   bench/fuzz.sh SECONDS [NAME=SECONDS ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: $0 SECONDS [NAME=SECONDS ...]}
shift
declare -A own_seconds=()
for pair in "$@"; do own_seconds[${pair%%=*}]=${pair#*=}; done
jobs=$(nproc)

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELMIRA_FUZZ=ON -DKELMIRA_BUILD_UI=OFF -DKELMIRA_TESTS=OFF -DKELMIRA_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=build-fuzz/findings
mkdir -p "$artifacts"

failed=0
for fuzzer in build-fuzz/tests/fuzz/*_fuzz; do
  name=$(basename "$fuzzer" _fuzz)
  log="$work/$name.replay.log"
  if "$fuzzer" -runs=0 -timeout=5 -rss_limit_mb=2048 -artifact_prefix="$artifacts/$name-replay-" tests/fuzz/corpus/"$name" \
       >"$log" 2>&1; then
    printf '%-16s replay ok: %s seeds\n' "$name" "$(find tests/fuzz/corpus/"$name" -type f | wc -l)"
  else
    printf '%-16s replay FAILED\n' "$name"
    tail -n 40 "$log"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1

for fuzzer in build-fuzz/tests/fuzz/*_fuzz; do
  name=$(basename "$fuzzer" _fuzz)
  corpus="$work/$name"
  mkdir -p "$corpus"
  cp tests/fuzz/corpus/"$name"/* "$corpus"/
  flags=()
  [ -f tests/fuzz/"$name".flags ] && read -r -a flags < tests/fuzz/"$name".flags
  log="$work/$name.log"
  started=$SECONDS
  # -timeout: an input taking seconds is a hang; the longest list takes a few ms here
  if "$fuzzer" -max_total_time="${own_seconds[$name]:-$seconds}" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/$name-" "${flags[@]}" "$corpus" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    failed=1
  fi
  took=$((SECONDS - started))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  printf '%-16s %s: %s executions/s, %s executions in %s s\n' "$name" "$result" "${rate:-?}" "${runs:-?}" "$took"
  if [ "$result" != ok ]; then
    tail -n 40 "$log"
    echo "reproducer saved under $artifacts/"
  fi
done
exit "$failed"
