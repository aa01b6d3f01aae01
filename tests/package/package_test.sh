#!/usr/bin/env bash
# Puts the built program into a scratch root the way a user gets it, and checks that every
# file lands where desktops and software centres look for it and that they agree.
#   package_test.sh install|deb <build dir> <version> <release date> <module dir>
# install: `cmake --install --prefix /usr` with DESTDIR; deb: `cpack -G DEB`, lintian, dpkg -x.
set -euo pipefail
mode=$1 build=$2 version=$3 date=$4 moduledir=$5
here=$(dirname "$0")
id=io.github.kelmira.Kelmira
scratch=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$scratch"' EXIT
root=$scratch/root
fail() { echo "FAIL: $*" >&2; exit 1; }

case $mode in
  install)
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
    ;;
  deb)
    cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >/dev/null
    deb=$scratch/out/kelmira_${version}_$(dpkg --print-architecture).deb
    [ -f "$deb" ] || fail "cpack made $(ls "$scratch/out"), not $(basename "$deb")"
    field() { dpkg-deb -f "$deb" "$1"; }
    for expected in Package=kelmira Version="$version" Section=utils; do
      [ "${expected%%=*}=$(field "${expected%%=*}")" = "$expected" ] ||
        fail "control field ${expected%%=*} is '$(field "${expected%%=*}")'"
    done
    [[ "$(field Maintainer)" =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
    [ -n "$(field Description)" ] || fail "no Description"
    # Linked libraries (the window module's too) come from dpkg-shlibdeps; the plugin, font
    # and Qt's translations are run-time needs.
    depends=$(field Depends)
    for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins fonts-ipafont-gothic \
        qt6-translations-l10n; do
      [[ ", $depends," =~ ,\ $package[\ ,] ]] || fail "Depends lacks $package: $depends"
    done
    # Errors and warnings fail; informational tags pass.
    report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $report"
    dpkg -x "$deb" "$root"
    ;;
  *) fail "usage: $0 install|deb <build dir> <version> <release date> <module dir>" ;;
esac

hicolor=usr/share/icons/hicolor
expected_files="usr/bin/kelmira
usr/$moduledir/kelmira_window.so
usr/share/applications/$id.desktop
usr/share/doc/kelmira/changelog.gz
usr/share/doc/kelmira/copyright
$hicolor/128x128/apps/$id.png
$hicolor/256x256/apps/$id.png
$hicolor/32x32/apps/$id.png
$hicolor/48x48/apps/$id.png
$hicolor/scalable/apps/$id.svg
usr/share/man/man1/kelmira.1.gz
usr/share/metainfo/$id.metainfo.xml"
files=$(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$files" = "$expected_files" ] ||
  fail "installed files differ from the expected ones:
$(diff <(echo "$expected_files") <(echo "$files"))"

[ -x "$root/usr/bin/kelmira" ] || fail "bin/kelmira is not executable"
# The installed program as a user meets it, on an X display of its own: the main window,
# then ≫ and Ctrl+R open the race plan, and Ctrl+P the band's print preview, each window
# built from the installed module alone.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.05
done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
mkdir -m 700 "$scratch/runtime" "$scratch/config"
# the program and xdotool both on that display
DISPLAY=":$(head -n1 "$scratch/display")"
export DISPLAY
XDG_RUNTIME_DIR=$scratch/runtime XDG_CONFIG_HOME=$scratch/config \
  QT_QPA_PLATFORM=xcb "$root/usr/bin/kelmira" >"$scratch/window.log" 2>&1 &
pids+=($!)
# the window named by the pattern, once it is shown; fails after 20 s
window() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1) || true
  [ -n "$id" ] || fail "the installed program showed no window '$1': $(cat "$scratch/window.log")"
  echo "$id"
}
main=$(window '^Kelmira$')
xdotool mousemove --window "$main" 122 68 click 1  # ≫, with the window's start values
sleep 0.5
xdotool key --window "$main" ctrl+r
plan=$(window '^レースプラン')
sleep 0.5
xdotool key --window "$plan" ctrl+p
window '^印刷のプレビュー' >/dev/null  # Qt's own dialog, in Japanese as the window
for size in 32 48 128 256; do
  kind=$(file -b "$root/$hicolor/${size}x$size/apps/$id.png")
  [[ $kind == "PNG image data, $size x $size,"* ]] || fail "${size}x$size icon is: $kind"
done
grep -q '<svg' "$root/$hicolor/scalable/apps/$id.svg" || fail "scalable icon is no SVG"

desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ] || fail "desktop-file-validate: $report"
# validate-tree also checks that the metainfo's launchable names the installed desktop file.
report=$(appstreamcli validate-tree --no-net --strict "$root" 2>&1) || fail "appstreamcli: $report"

# Neither validator looks at the program or the icon theme.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not the installed program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/$hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon is not in the hicolor theme"
grep -q "<release version=\"$version\" date=\"$date\"/>" "$metainfo" ||
  fail "metainfo lacks release $version of $date"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "metainfo: no MIT project_license"

doc=$root/usr/share/doc/kelmira
report=$(/usr/bin/python3 "$here/copyright_check.py" "$doc/copyright" "$build/resources/LICENSE" \
  2>&1) || fail "copyright: $report"

# The changelog's top entry is this version on the release date, and the versions go down.
changelog=$scratch/changelog
zcat "$doc/changelog.gz" >"$changelog"
parse() { dpkg-parsechangelog -l "$changelog" "$@" 2>>"$scratch/warnings"; }
[ "$(parse -S Version)" = "$version" ] || fail "changelog is of $(parse -S Version), not $version"
[ "$(date -u -d "$(parse -S Date)" +%F)" = "$date" ] ||
  fail "changelog is dated $(parse -S Date), not $date"
previous=
for entry in $(parse --format rfc822 --all | sed -n 's/^Version: //p'); do
  [ -z "$previous" ] || dpkg --compare-versions "$previous" gt "$entry" ||
    fail "changelog: $entry comes after $previous"
  previous=$entry
done
[ ! -s "$scratch/warnings" ] || fail "dpkg-parsechangelog: $(cat "$scratch/warnings")"

title=$(zcat "$root/usr/share/man/man1/kelmira.1.gz" | sed -n 's/^\.TH //p')
[[ $title == "KELMIRA 1 \"$date\" \"Kelmira $version\" "* ]] || fail "manual page is of $title"
