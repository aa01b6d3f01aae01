#!/usr/bin/env bash
# Builds Kelmira for 64-bit Windows with the Qt of scripts/windows-qt.sh (built first when
# its cache is missing) and makes, in OUTDIR:
#   kelmira-VERSION-windows-x64.zip   the program in a folder of its own: unzip and run
#   kelmira-VERSION-setup.exe         the installer (NSIS): per user, no administrator
# The build is in build-windows-app/ (the bare Qt window that the start-up bench measures
# against is built there too); the folder the zip holds is OUTDIR/kelmira-VERSION/.
#   scripts/package-windows.sh OUTDIR
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
scripts/deps.sh windows
qt=$(scripts/windows-qt.sh | tail -n 1)
# the course reader's XML parser, a static library linked in (nothing to ship)
expat=$(scripts/windows-expat.sh | tail -n 1)
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
build=$PWD/build-windows-app

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MinGW-w64-x86_64.cmake" \
  -DKELMIRA_WINDOWS_QT="$qt" -DKELMIRA_WINDOWS_EXPAT="$expat" -DCMAKE_BUILD_TYPE=Release -DKELMIRA_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$build" -j"$jobs" --target kelmira kelmira_window bare_window
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

name=kelmira-$version
stage=$out/$name
rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"
cp "$build/kelmira.exe" "$build/kelmira_window.dll" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
# Qt's dialogs in Japanese: the Linux Qt's translation, of the same Qt version
cp /usr/share/qt6/translations/qtbase_ja.qm "$stage/translations/"
cp resources/windows/qt.conf "$stage/"
sed 's/$/\r/' "$build/resources/LICENSE" >"$stage/LICENSE.txt"

# Every DLL the program, its module and the plugins load, found in the Qt prefix or among
# the compiler's run-time DLLs, and theirs in turn; Windows' own DLLs are not shipped.
runtime=(/usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib "$qt/bin")
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p'; }
pending=("$stage"/kelmira.exe "$stage"/kelmira_window.dll "$stage"/platforms/*.dll "$stage"/styles/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $(imports "$file"); do
    [ -e "$stage/$dll" ] && continue
    for dir in "${runtime[@]}"; do
      if [ -e "$dir/$dll" ]; then
        cp "$dir/$dll" "$stage/"
        pending+=("$stage/$dll")
        break
      fi
    done
  done
done
find "$stage" -name '*.dll' -o -name '*.exe' | xargs x86_64-w64-mingw32-strip --strip-unneeded
# a fixed time on every file, so that the same build gives the same zip
find "$stage" -exec touch -d "$(sed -n 's/^set(KELMIRA_RELEASE_DATE \(.*\))/\1/p' CMakeLists.txt)" {} +

zip=$out/$name-windows-x64.zip
rm -f "$zip"
(cd "$out" && find "$name" | LC_ALL=C sort | zip -X -q -9 "$zip" -@)

# The installer's file lists: each file put in place and, in reverse, taken away.
nsis=$build/nsis
mkdir -p "$nsis"
: >"$nsis/files.nsh"
: >"$nsis/remove.nsh"
(cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort) | while read -r dir; do
  win=${dir#./}; win=${win//\//\\}
  echo "CreateDirectory \"\$INSTDIR\\$win\"" >>"$nsis/files.nsh"
done
(cd "$stage" && find . -type f | LC_ALL=C sort) | while read -r file; do
  win=${file#./}; win=${win//\//\\}
  echo "File \"/oname=$win\" \"$stage/${file#./}\"" >>"$nsis/files.nsh"
  echo "Delete \"\$INSTDIR\\$win\"" >>"$nsis/remove.nsh"
done
(cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r dir; do
  win=${dir#./}; win=${win//\//\\}
  echo "RMDir \"\$INSTDIR\\$win\"" >>"$nsis/remove.nsh"
done
holder=$(sed -n 's/^KELMIRA_COPYRIGHT_HOLDER:STRING=//p' "$build/CMakeCache.txt")
year=$(sed -n 's/^KELMIRA_COPYRIGHT_YEAR:STRING=//p' "$build/CMakeCache.txt")
setup=$out/$name-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILES="$nsis/files.nsh" -DREMOVE="$nsis/remove.nsh" \
  -DLICENSE="$stage/LICENSE.txt" -DICON="$PWD/resources/icons/kelmira.ico" -DOUTFILE="$setup" \
  -DPUBLISHER="$holder" -DCOPYRIGHT="Copyright (c) $year $holder" resources/windows/kelmira.nsi

ls -l "$zip" "$setup"
