#!/usr/bin/env bash
# Installs the Debian packages this project needs for a purpose, skipping those already there.
#   scripts/deps.sh run|test|screenshot|windows
set -euo pipefail

# the build, and what the window needs to run: its font, and Qt's Japanese translations
# for Qt's own dialogs (files, printing)
build=(g++ cmake make pkg-config qt6-base-dev fonts-ipafont-gothic qt6-translations-l10n)
test=("${build[@]}" libgtest-dev libbenchmark-dev libxcb1-dev xvfb xauth locales-all clang
      libclang-rt-dev desktop-file-utils appstream binutils-mingw-w64-x86-64 dpkg-dev file
      poppler-utils lintian python3-debian debootstrap xdotool)

screenshot=("${build[@]}" xvfb xauth xdotool imagemagick poppler-utils xclip)
# the core and its tests cross-built for Windows and run under Wine (scripts/test-windows.sh);
# googletest is the source package, built there with the cross compiler
windows=(cmake make googletest g++-mingw-w64-x86-64-posix wine64)

case "${1:-}" in
  run) wanted=("${build[@]}") ;;
  screenshot) wanted=("${screenshot[@]}") ;;
  test) wanted=("${test[@]}") ;;
  windows) wanted=("${windows[@]}") ;;
  *) echo "usage: $0 run|test|screenshot|windows" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
