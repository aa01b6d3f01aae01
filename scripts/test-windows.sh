#!/usr/bin/env bash
# Builds the core and its GoogleTest suites for 64-bit Windows with MinGW-w64 (statically
# linked, GoogleTest built from Debian's googletest sources) and runs every test executable
# under Wine, with no display. Everything lives in build-windows/: googletest/ and its
# install, kelmira/, the Wine prefix wine/, and each executable's output under results/.
# Fails when a test fails, an executable exits non-zero, or its GoogleTest summary is
# missing. The last line is "windows: N passed, M failed" (", K skipped" when some were).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows
jobs=$(nproc)
build=$PWD/build-windows
toolchain=$PWD/cmake/MinGW-w64-x86_64.cmake

# GoogleTest and GoogleMock, from the sources that the googletest package puts in /usr/src
# (the host's libgtest is a Linux library); installed where find_package(GTest) looks.
cmake -S /usr/src/googletest -B "$build/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DINSTALL_GTEST=ON -DCMAKE_INSTALL_PREFIX="$build/googletest-install" >/dev/null
cmake --build "$build/googletest" -j"$jobs" >/dev/null
cmake --install "$build/googletest" >/dev/null

# The core and whatever tests/ defines for it; no window, no benchmarks.
cmake -S . -B "$build/kelmira" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKELMIRA_BUILD_UI=OFF -DKELMIRA_TESTS=ON \
  -DKELMIRA_BENCH=OFF -DGTest_DIR="$build/googletest-install/lib/cmake/GTest" >/dev/null
cmake --build "$build/kelmira" -j"$jobs"

wine=$(sed -n 's/^KELMIRA_WINE:FILEPATH=//p' "$build/kelmira/CMakeCache.txt")
[ -x "$wine" ] || { echo "windows: no Wine found (KELMIRA_WINE='$wine')" >&2; exit 1; }
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

# A private prefix, no debug channels, no window: no Mono or Gecko installer, no menu
# entries written to the home folder, no display to open.
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
# One server for the whole run, so that each executable starts fast; ended on the way out
# (saving the prefix's registry) together with the prefix's background processes.
mkdir -p "$WINEPREFIX"
"$wineserver" -p </dev/null >/dev/null 2>&1
trap '"$wineserver" -k </dev/null >/dev/null 2>&1 || true' EXIT
# creates the prefix the first time (a few seconds), starts its services after that
if ! timeout -k 10 300 "$wine" wineboot --init </dev/null >"$build/wineboot.log" 2>&1; then
  cat "$build/wineboot.log" >&2
  "$wineserver" -k </dev/null >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  echo "windows: could not start Wine (prefix $WINEPREFIX)" >&2
  exit 1
fi

# What CTest knows: listing it runs GoogleTest's discovery under Wine, which fails here when
# an executable cannot start. The GoogleTest executables are run whole, one Wine process
# each; any other test goes through CTest, which runs it under Wine too.
listing=$(ctest --test-dir "$build/kelmira" -N -V)
mapfile -t executables < <(sed -n 's/^[0-9]*: Test command: .*"\([^"]*\.exe\)".*--gtest_filter=.*/\1/p' <<<"$listing" | sort -u)
mapfile -t others < <(sed -n '/--gtest_filter=/d; s/^\([0-9]*\): Test command: .*/\1/p' <<<"$listing")
[ $((${#executables[@]} + ${#others[@]})) -gt 0 ] || { echo "windows: CTest lists no test" >&2; exit 1; }

results=$build/results
rm -rf "$results"
mkdir -p "$results"
passed=0 failed=0 skipped=0
# the number in GoogleTest's summary line "[  WORD  ] N tests<rest>", from $out
count() { sed -n "s/^\[ *$1 *\] \([0-9]*\) tests\{0,1\}$2/\1/p" <<<"$out" | tail -n 1; }
for exe in "${executables[@]}"; do
  name=$(basename "$exe" .exe)
  # statically linked: nothing from MinGW's run-time DLLs (libstdc++-6, libgcc_s_seh-1,
  # libwinpthread-1), only Windows' own
  if x86_64-w64-mingw32-objdump -p "$exe" | grep -i 'DLL Name: lib'; then
    echo "$name: needs a MinGW DLL; it must be linked statically"
    failed=$((failed + 1))
    continue
  fi
  status=0
  (cd "$(dirname "$exe")" && timeout -k 10 600 "$wine" "$exe" </dev/null \
     >"$results/$name.out" 2>"$results/$name.err") || status=$?
  # the console output of a Windows program ends its lines in CR LF
  out=$(tr -d '\r' <"$results/$name.out")
  ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' <<<"$out" | tail -n 1)
  ok=$(count PASSED '\.')
  bad=$(count FAILED ', listed below:')
  skip=$(count SKIPPED ', listed below:')
  ok=${ok:-0} bad=${bad:-0} skip=${skip:-0}
  if [ "$status" -ne 0 ] || [ -z "$ran" ] || [ "$bad" -ne 0 ] || [ $((ok + bad + skip)) -ne "$ran" ]; then
    echo "--- $name: exit status $status, GoogleTest ran ${ran:-no summary}: $ok passed, $bad failed"
    grep -v -e '^\[ RUN      \]' -e '^\[       OK \]' <<<"$out" || true
    tail -n 20 "$results/$name.err"
    # an executable that stopped without its summary counts as one failure
    [ "$bad" -gt 0 ] || bad=1
  fi
  grep '^\[  SKIPPED \] [^0-9]' <<<"$out" || true
  echo "$name: $ok passed, $bad failed, $skip skipped (exit status $status)"
  passed=$((passed + ok)) failed=$((failed + bad)) skipped=$((skipped + skip))
done

if [ ${#others[@]} -gt 0 ]; then
  status=0
  ctest --test-dir "$build/kelmira" --output-on-failure -I "0,0,0,$(IFS=,; echo "${others[*]}")" \
    | tee "$results/ctest.out" || status=$?
  out=$(cat "$results/ctest.out")
  total=$(sed -n 's/.* tests passed, [0-9]* tests\{0,1\} failed out of \([0-9]*\)$/\1/p' <<<"$out")
  bad=$(sed -n 's/.* tests passed, \([0-9]*\) tests\{0,1\} failed out of [0-9]*$/\1/p' <<<"$out")
  skip=$(grep -c '(Skipped)$' <<<"$out" || true)
  [ -n "$total" ] || { total=${#others[@]} bad=${#others[@]}; }
  [ "$status" -eq 0 ] || [ "$bad" -gt 0 ] || bad=1
  passed=$((passed + total - bad - skip)) failed=$((failed + bad)) skipped=$((skipped + skip))
fi

summary="windows: $passed passed, $failed failed"
[ "$skipped" -eq 0 ] || summary+=", $skipped skipped"
echo "$summary"
[ "$failed" -eq 0 ]
