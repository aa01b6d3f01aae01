#!/usr/bin/env bash
# Builds the Qt for Windows that Kelmira's Windows build links against, from Debian's own
# qt6-base source package, cross-compiled with MinGW-w64 (posix threads), and installs it
# into a cache folder outside the tree. The folder's name holds the Qt version and a hash of
# the options below, so a changed option or a new Debian version builds a new one; a second
# run finds it and does nothing.
#   scripts/windows-qt.sh            build when missing; prints the Qt prefix on the last line
#   scripts/windows-qt.sh --prefix   print the prefix only (whether or not it is built yet)
# KELMIRA_QT_CACHE (default /var/cache/kelmira) is where the prefixes live; KELMIRA_QT_JOBS
# (default: the cores, at most 8) the parallel build jobs. The build's log and its times
# (`times` of the configure and build) go to PREFIX/build.log and PREFIX/build-times.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# The same Qt as the Linux build: the version of the qt6-base-dev installed here.
linux_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$linux_version" ]; then
  scripts/deps.sh run >&2
  linux_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
fi

# The smallest Qt that Kelmira loads: Core, Gui, Widgets, PrintSupport (the print preview
# and the PDF), Test (the window tests), the Windows platform plugin and the Windows style,
# with FreeType, HarfBuzz, libpng, zlib, PCRE2 and double-conversion from Qt's own tree.
# No SQL, network, OpenGL (nor its dynamic loading, which the platform plugin would need),
# D-Bus, Concurrent, Xml, tablet events (Debian's source leaves out wintab), image format
# plugins (the icon is a PNG, which Qt Gui reads itself), the Direct2D platform plugin (its
# 1.1 feature; Direct2D itself stays, since Qt builds the DirectWrite font engine, which
# print support calls, only with it), Vulkan, examples or tests.
options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_printsupport=ON -DFEATURE_testlib=ON
  -DFEATURE_accessibility=ON
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF
  -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF
  -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_harfbuzz=ON
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_png=ON -DFEATURE_system_png=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF
)
# minimal and offscreen are platform plugins Kelmira never loads; Qt builds them without a
# feature to turn them off, so the unpacked source drops them (see below).
key=$(printf '%s\n' "$linux_version" "$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo none)" \
        "${options[@]}" drop-minimal-offscreen | sha256sum | cut -c1-12)
cache=${KELMIRA_QT_CACHE:-/var/cache/kelmira}
prefix=$cache/qt-${linux_version//[:~]/_}-mingw64-$key

if [ "${1:-}" = --prefix ]; then
  echo "$prefix"
  exit 0
fi
if [ -e "$prefix/.complete" ]; then
  echo "windows-qt: Qt $linux_version for Windows is in $prefix" >&2
  echo "$prefix"
  exit 0
fi

scripts/deps.sh windows >&2
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# Debian's source packages, from the archive the binary packages come from
source scripts/deb-src.sh
deb_src_ready "qt6-base=$linux_version"

"${sudo[@]}" mkdir -p "$cache"
[ -w "$cache" ] || "${sudo[@]}" chown "$(id -u):$(id -g)" "$cache"
work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
# apt checks the files against the archive's signed index (as root it downloads without its
# sandbox user, and says so); dpkg-source unpacks them and applies Debian's patches
apt-get source --download-only "qt6-base=$linux_version" >&2
dpkg-source -x qt6-base_*.dsc source >/dev/null
source_version=$(dpkg-parsechangelog -l source/debian/changelog -S Version)
if [ "$source_version" != "$linux_version" ]; then
  echo "windows-qt: the source is qt6-base $source_version, the Linux Qt is $linux_version" >&2
  exit 1
fi
sed -i -e '/add_subdirectory(minimal)/d' -e '/add_subdirectory(offscreen)/d' source/src/plugins/platforms/CMakeLists.txt

jobs=${KELMIRA_QT_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8
mkdir -p "$prefix"
log=$prefix/build.log
echo "windows-qt: building Qt $linux_version for Windows ($jobs jobs; log in $log)" >&2
start=$(date +%s)
# (each step chained: set -e does not act inside a command whose status || tests)
(
  cmake -S source -B build -G Ninja "${options[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW-w64-x86_64.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake &&
    cmake --build build -j"$jobs" &&
    cmake --install build &&
    # the CPU time of this shell's children: user and system, of configure, build and install
    times
) >"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "windows-qt: the Qt build failed" >&2; exit 1; }
[ -f "$prefix/lib/cmake/Qt6Widgets/Qt6WidgetsDependencies.cmake" ] || { echo "windows-qt: Qt was not installed whole" >&2; exit 1; }
seconds=$(($(date +%s) - start))
{
  echo "qt6-base $linux_version, $jobs jobs, $seconds s on the clock"
  echo "build steps: $(sed -n 's|^\[[0-9]*/\([0-9]*\)\].*|\1|p' "$log" | tail -n 1)"
  echo "CPU (user, system; of the children):"
  tail -n 1 "$log"
  echo "installed: $(du -sh --exclude=build.log "$prefix" | cut -f1)"
} >"$prefix/build-times.txt"
cat "$prefix/build-times.txt" >&2
cd "$cache"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
