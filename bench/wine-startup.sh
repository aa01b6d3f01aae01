#!/usr/bin/env bash
# Start-up time to a mapped window and peak memory of the Windows build under Wine: the
# kelmira.exe of the portable folder against the bare Qt window (bench/bare_window.cpp)
# built the same way, with the same Qt DLLs beside it, by bench/startup.sh (alternating
# rounds on a private Xvfb). The time includes Wine's own start of a process; both run in
# one warm prefix with a Japanese font, its server kept running.
#   bench/wine-startup.sh [RUNS]     (scripts/package-windows.sh first; map_wait from
#                                     BENCH_BIN, default build-bench/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
app=$PWD/build-windows-app
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$app/CMakeCache.txt")
folder=$app/out/kelmira-$version
[ -x "$app/bare_window.exe" ] && [ -f "$folder/kelmira.exe" ] || {
  echo "wine-startup.sh: run scripts/package-windows.sh build-windows-app/out first" >&2; exit 1; }
source scripts/wine.sh
work=$(mktemp -d)
trap 'wine_stop; rm -rf "$work"' EXIT
# the bare window in a copy of the folder, so that it loads the very same DLLs and plugins
cp -r "$folder" "$work/folder"
x86_64-w64-mingw32-strip --strip-unneeded -o "$work/folder/bare_window.exe" "$app/bare_window.exe"
wine_start "$app/wine-bench" fonts
for exe in kelmira bare_window; do
  printf '#!/bin/sh\ncd "%s" && exec "%s" %s.exe\n' "$work/folder" "$wine" "$exe" >"$work/$exe.exe"
  chmod +x "$work/$exe.exe"
done
BARE="$work/bare_window.exe" bench/startup.sh "${1:-20}" "$work/kelmira.exe"
