#!/usr/bin/env bash
# Installs the Debian packages this project needs for a purpose, skipping those already there.
#   scripts/deps.sh run|test|screenshot|windows
set -euo pipefail

# the build, and what the window needs to run: its font, and Qt's Japanese translations
# for Qt's own dialogs (files, printing)
build=(g++ cmake make pkg-config qt6-base-dev libexpat1-dev fonts-ipafont-gothic qt6-translations-l10n)
test=("${build[@]}" libgtest-dev libbenchmark-dev libxcb1-dev xvfb xauth locales-all clang
      libclang-rt-dev desktop-file-utils appstream binutils-mingw-w64-x86-64 dpkg-dev file
      poppler-utils lintian python3-debian debootstrap xdotool openbox x11-utils gpsbabel nodejs)
# the FIT files' independent reader runs on Debian's node, installed by npm from its lock
# file (tests/fit); Debian's npm unless the machine's node brings its own
command -v npm >/dev/null || test+=(npm)

screenshot=("${build[@]}" xvfb xauth xdotool imagemagick poppler-utils xclip)
# the core and its tests cross-built for Windows and run under Wine (scripts/test-windows.sh);
# googletest is the source package, built there with the cross compiler. Qt for Windows is
# built from Debian's qt6-base source (scripts/windows-qt.sh: dpkg-dev unpacks it, ninja
# builds it, the Linux Qt's tools run moc, rcc and uic); the zip and the installer
# (scripts/package-windows.sh: zip, nsis) carry Qt's Japanese translations; the window is
# driven under Wine on Xvfb (xdotool, xclip, imagemagick) with the IPA font.
windows=(cmake make googletest g++-mingw-w64-x86-64-posix wine64 dpkg-dev ninja-build
         qt6-base-dev qt6-base-dev-tools qt6-translations-l10n zip unzip nsis
         fonts-ipafont-gothic xvfb xauth xdotool xclip imagemagick)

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
