#!/usr/bin/env bash
# Builds Kelmira and the benchmarks in build-bench (Release) and runs them: each calculation
# against formatting its lines alone, each race plan against its row texts alone, a prediction
# table update against its 50 µs limit, a course read and planned against a bare XML scan and
# re-planned against no course, plan --course on the largest real course against plan and a
# bare expat scan, the course reader against the previous one on every real course and
# hostile files, a million-row results file read against 2 s and 3x its size, the plan from
# past results against the next year's finishers, start-up time and peak memory against the bare Qt window,
# a whole command-line run against a bare QtCore program, then each runner action in the
# windows (offscreen) from its input event to the painted result against its limit.
#   bench/run.sh [RUNS]     RUNS: start-up runs of each program (default 20; ten times as
#                           many command-line runs)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELMIRA_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target core_bench plan_bench predict_bench cutoff_bench course_bench watch_bench bare_window map_wait \
  bare_core kelmira ui_latency course_read expat_scan results_bench results_accuracy

build-bench/bench/core_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
echo
# interleaved: the plan and its floor see the same load when other work shares the machine
build-bench/bench/plan_bench --benchmark_repetitions=20 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true
echo
build-bench/bench/predict_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
echo
build-bench/bench/cutoff_bench
echo
build-bench/bench/course_bench --benchmark_repetitions=20 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true
echo
build-bench/bench/watch_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
echo
bench/plan_course.sh 50 build-bench/app/kelmira
echo
bench/course_read.sh 11 60
echo
# a million-row results file against 2 s and 3x its size; the plan from each year's results
# against the next year's finishers (skipped without the shared results)
build-bench/bench/results_bench
echo
build-bench/bench/results_accuracy
echo
bench/startup.sh "${1:-20}" build-bench/app/kelmira
echo
bench/cli_startup.sh "$(( ${1:-20} * 10 ))" build-bench/app/kelmira
echo
bench/plan_cli.sh "$(( ${1:-20} * 5 ))" build-bench/app/kelmira
echo
# 20 runs of each action; the program prints the load average before and after
QT_QPA_PLATFORM=offscreen build-bench/bench/ui_latency 20
