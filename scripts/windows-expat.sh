#!/usr/bin/env bash
# Builds expat for Windows, the XML parser of the course file reader, from Debian's own
# expat source package (the newest apt offers), cross-compiled with MinGW-w64 as a static
# library, and installs it into a cache folder outside the tree, as scripts/windows-qt.sh
# does for Qt. The folder's name holds the expat version and a hash of the options below,
# so a changed option or a new Debian version builds a new one; a second run finds it and
# does nothing.
#   scripts/windows-expat.sh   build when missing; prints the prefix on the last line
# KELMIRA_QT_CACHE (default /var/cache/kelmira) is where the prefixes live.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/deps.sh windows >&2
source scripts/deb-src.sh
deb_src_ready expat
# the version apt would fetch: the one its .dsc file is named for
version=$(apt-get source --print-uris expat 2>/dev/null | sed -n "s/.* expat_\(.*\)\.dsc .*/\1/p" | head -n 1)
[ -n "$version" ] || { echo "windows-expat: apt has no expat source package" >&2; exit 1; }

# A static library (linked into the program and its window module, no DLL to ship), and
# nothing but the library and its header.
options=(
  -DCMAKE_BUILD_TYPE=Release -DEXPAT_SHARED_LIBS=OFF
  -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF
  -DEXPAT_BUILD_FUZZERS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF
)
key=$(printf '%s\n' "$version" "$(x86_64-w64-mingw32-gcc-posix -dumpfullversion 2>/dev/null || echo none)" \
        "${options[@]}" numeric-dtd | sha256sum | cut -c1-12)
cache=${KELMIRA_QT_CACHE:-/var/cache/kelmira}
prefix=$cache/expat-${version//[:~]/_}-mingw64-$key
if [ -e "$prefix/.complete" ]; then
  echo "windows-expat: expat $version for Windows is in $prefix" >&2
  echo "$prefix"
  exit 0
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" mkdir -p "$cache"
[ -w "$cache" ] || "${sudo[@]}" chown "$(id -u):$(id -g)" "$cache"
work=$cache/work-expat-$key
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"
# apt checks the files against the archive's signed index; dpkg-source unpacks them and
# applies Debian's patches (its security fixes among them)
apt-get source --download-only "expat=$version" >&2
dpkg-source -x expat_*.dsc source >/dev/null
# the tree is expat's release (its CMakeLists.txt at the top) or its repository (in expat/)
src=source
[ -f "$src/CMakeLists.txt" ] || src=source/expat
# Debian's patches test "XML_DTD == 1", as its own (autotools) build defines it; expat's
# CMake configuration defines it empty
sed -i -e 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' -e 's/^#cmakedefine XML_NS$/#cmakedefine XML_NS 1/' \
  "$src/expat_config.h.cmake"
log=$prefix/build.log
echo "windows-expat: building expat $version for Windows (log in $log)" >&2
(
  cmake -S "$src" -B build "${options[@]}" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" &&
    cmake --build build -j"$(nproc)" &&
    cmake --install build
) >"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "windows-expat: the expat build failed" >&2; exit 1; }
[ -f "$prefix/include/expat.h" ] && ls "$prefix"/lib/libexpat*.a >/dev/null 2>&1 ||
  { echo "windows-expat: expat was not installed whole" >&2; exit 1; }
cd "$cache"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
