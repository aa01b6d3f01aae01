#!/usr/bin/env bash
# The whole program built for Windows and tried under Wine: scripts/package-windows.sh
# makes the zip and the installer (building Qt for Windows first when its cache is
# missing), then
#   - kelmira.exe loads no Qt Gui or Widgets for a command (its imports: Qt Core alone);
#   - every command-line case of the Linux build's tests (tests/cli: goal, lap, plan with
#     its course and cut-off files, race, predict, cutoffs, export; text and JSON; exit statuses)
#     runs through kelmira.exe under Wine, its line ends read as LF;
#   - the window under Wine on Xvfb, from the zip unpacked (tests/windows/window_test.sh);
#   - the installer in a fresh prefix (tests/windows/installer_test.sh).
# Uses the Linux build in build/ (built here when missing) for the tests and the expected
# texts. Everything of its own is in build-windows-app/; the last line is
# "windows program: N passed, M failed".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows
jobs=$(nproc)
app=$PWD/build-windows-app
out=$app/out
scripts/package-windows.sh "$out"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$app/CMakeCache.txt")
# the program as a user has it: the zip unpacked
rm -rf "$app/unzipped"
unzip -q "$out/kelmira-$version-windows-x64.zip" -d "$app/unzipped"
folder=$app/unzipped/kelmira-$version

cli_tests=(command_line_test predict_command_test cutoffs_command_test plan_course_test race_command_test export_command_test)
if [ ! -x build/app/kelmira ] || ! (cd build/tests/cli && ls "${cli_tests[@]}" >/dev/null 2>&1); then
  cmake -S . -B build -DKELMIRA_TESTS=ON >/dev/null
  cmake --build build -j"$jobs" --target kelmira "${cli_tests[@]}"
fi

passed=0 failed=0
result() {  # NAME STATUS
  if [ "$2" -eq 0 ]; then passed=$((passed + 1)); echo "$1: passed"; else failed=$((failed + 1)); echo "$1: FAILED"; fi
}

# a command never loads the window's libraries, on Windows as on Linux
imports=$(x86_64-w64-mingw32-objdump -p "$folder/kelmira.exe" | sed -n 's/^\tDLL Name: //p')
if grep -q '^Qt6Core.dll$' <<<"$imports" && ! grep -q -e Qt6Gui -e Qt6Widgets <<<"$imports"; then
  result "kelmira.exe imports Qt Core alone" 0
else
  echo "$imports"
  result "kelmira.exe imports Qt Core alone" 1
fi

# The command line: the Linux tests, the program they run being kelmira.exe under Wine.
# One prefix and one server for them all, with no display.
(
  source scripts/wine.sh
  trap wine_stop EXIT
  unset DISPLAY WAYLAND_DISPLAY
  wine_start "$app/wine-cli"
  export KELMIRA_TEST_PROGRAM="$wine $folder/kelmira.exe"
  mkdir -p "$app/results"
  # a first program in a fresh prefix meets Wine's services still starting (once, its
  # standard input came through empty): one run with input takes that first start
  printf '5km 1:00\n' | timeout -k 10 120 $KELMIRA_TEST_PROGRAM cutoffs - >/dev/null 2>&1 || true
  run_cli_test() {
    (cd build/tests/cli && timeout -k 10 1200 "./$1" >"$app/results/$1.out" 2>&1)
  }
  status=0
  for test in "${cli_tests[@]}"; do
    # a second run only for what Wine itself may do once in a while: a fault of the program
    # fails both, and the first run's output is kept beside the second's
    if run_cli_test "$test" ||
       { mv "$app/results/$test.out" "$app/results/$test.first.out"
         echo "$test under Wine failed once, run again (first run: $app/results/$test.first.out):"
         grep -e '^FAIL' -e '^   Loc' "$app/results/$test.first.out" | head -n 20
         run_cli_test "$test"; }; then
      tail -n 2 "$app/results/$test.out" | head -n 1
    else
      status=1
      grep -e '^FAIL' -e '^   Loc' -e '^   Actual' -e '^   Expected' -e '^Totals' "$app/results/$test.out" | head -n 60
      echo "$test under Wine: FAILED (all of it in $app/results/$test.out)"
    fi
  done
  exit $status
) && status=0 || status=$?
result "the command-line tests through kelmira.exe under Wine" $status

status=0
tests/windows/window_test.sh "$folder" build/app/kelmira ${KELMIRA_WINDOWS_SCREENSHOT:+"$KELMIRA_WINDOWS_SCREENSHOT"} || status=$?
result "the window under Wine" $status
status=0
tests/windows/installer_test.sh "$out/kelmira-$version-setup.exe" "$version" || status=$?
result "the installer under Wine" $status

echo "windows program: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
