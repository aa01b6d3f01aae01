#!/usr/bin/env bash
# The Windows build's window under Wine on Xvfb, driven as a user does, from the folder
# the portable zip holds: kelmira.exe started in a fresh prefix with a Japanese font, its
# platform and style plugins the folder's, a lap of 4:30 typed into the lap time, ≫
# pressed, and the pace band that Ctrl+C copies read from the X clipboard, which must be
# what `kelmira goal` of the Linux build prints; then the race plan (Ctrl+R), whose times
# of day must follow the gun in %APPDATA%\kelmira\kelmira.ini, and its print preview
# (Ctrl+P), whose title is Qt's own Japanese. Last, nothing was written outside the user's
# settings folder: not beside the program, not elsewhere on the prefix's drive C.
#   tests/windows/window_test.sh FOLDER LINUX_PROGRAM [SCREENSHOT.png]
# With SCREENSHOT, the main window and the race plan are saved there, as Wine shows them.
set -euo pipefail
folder=$(cd "${1:?usage: window_test.sh FOLDER LINUX_PROGRAM [SCREENSHOT.png]}" && pwd)
linux=${2:?usage: window_test.sh FOLDER LINUX_PROGRAM [SCREENSHOT.png]}
screenshot=${3:-}
source "$(dirname "$0")/../../scripts/wine.sh"

scratch=$(mktemp -d /tmp/kelmira-window-test.XXXXXX)
trap 'wine_stop; rm -rf "$scratch"' EXIT
started=$SECONDS
step() { printf 'window under Wine [%3ds] %s\n' $((SECONDS - started)) "$*"; }
fail() {
  echo "FAIL: $*" >&2
  import -window root "$scratch/failed.png" 2>/dev/null && cp "$scratch/failed.png" "${TMPDIR:-/tmp}/kelmira-window-test-failed.png" &&
    echo "the screen: ${TMPDIR:-/tmp}/kelmira-window-test-failed.png" >&2
  exit 1
}
visible() { xdotool search --onlyvisible --name "$1" | head -n 1; }
# a window's place and size: "x y width height"
geometry() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '
    /^X=/ {x=$2} /^Y=/ {y=$2} /^WIDTH=/ {w=$2} /^HEIGHT=/ {h=$2} END {print x, y, w, h}'
}

xvfb_start "$scratch" 1920x1080
wine_start "$scratch/prefix" fonts
step "prefix ready"
# The plan's settings where a Windows program keeps them, %APPDATA%\kelmira\kelmira.ini:
# a gun at 07:00, which the race plan's times of day must show.
appdata=$(find "$scratch/prefix/drive_c/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Roaming' -not -path '*/Public/*')
mkdir -p "$appdata/kelmira"
printf '[plan]\r\ngun=07:00:00\r\nevery=5km\r\n' >"$appdata/kelmira/kelmira.ini"
touch "$scratch/mark"

(cd "$folder" && exec "$wine" kelmira.exe) >"$scratch/kelmira.log" 2>&1 &
program=$!
# the title is Kelmira, 無題* — Kelmira once the race has unsaved changes: the plan settings
# above become such a race as soon as the window shows
until_found 120 visible '^(無題\* — )?Kelmira$' || fail "the window did not map within 120 s"
window=$found
step "the window is mapped"
# Qt's plugins from the folder, the Windows style among them (Qt would fall back on its
# plain one without a word): the files Wine has mapped into the program's process
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll; do
  grep -q "$folder/$plugin\$" "/proc/$program/maps" || fail "kelmira.exe has not loaded $plugin from its folder"
done
step "its platform and style plugins are the folder's"
# the plan settings above become the open race, with the window's values, just after the
# window shows: keys typed before then would be overwritten by them
until_found 60 visible '^無題\* — Kelmira$' || fail "the plan settings in %APPDATA% did not become the open race"
step "the plan settings are the open race"

# With no window manager the keys go where the X focus is: on the window, and again until
# the typed lap shows in the band that Ctrl+C copies. The focus opens on the distance list;
# two tabs reach the lap time (the per-km button, the lap): the race opened at start picked
# the full marathon from the list, which leaves the distance box disabled, as any pick does.
expected=$("$linux" goal 42.195 4:30)
copied() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r'; }
for attempt in 1 2 3; do
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  : | xclip -selection clipboard
  xdotool key --delay 80 Tab Tab
  xdotool type --delay 80 000430
  # two more tabs: past the goal time, to ≫, pressed with the space bar
  xdotool key --delay 80 Tab Tab space
  xdotool key --delay 80 ctrl+c
  if until_found 20 copied && [ "$found" = "$expected" ]; then break; fi
  [ "$attempt" -lt 3 ] || fail "Ctrl+C copied:
$(copied)
where the Linux build prints:
$expected"
done
step "≫ gives the Linux build's band"

xdotool key ctrl+r
until_found 60 visible '^レースプラン' || fail "Ctrl+R opened no race plan"
plan=$found
step "the race plan is open"
# a click on the table's rows, then Ctrl+C there: the rows picked, with their times of day
read -r px py pw ph < <(geometry "$plan")
: | xclip -selection clipboard
xdotool mousemove $((px + 40)) $((py + ph * 3 / 4)) click 1
xdotool key --delay 80 ctrl+c
until_found 20 copied || fail "Ctrl+C in the race plan's table copied nothing"
# each row's time of day (時刻, column 7) less its time from the gun (号砲から, column 3)
gun=$(awk -F'\t' 'NR == 2 { split($3, a, ":"); split($7, b, ":")
  s = (b[1] * 3600 + b[2] * 60 + b[3]) - (a[1] * 3600 + a[2] * 60 + a[3])
  printf "%02d:%02d:%02d", s / 3600, s % 3600 / 60, s % 60 }' <<<"$found")
[ "$gun" = 07:00:00 ] ||
  fail "the race plan shows no time of day from the gun at 07:00 of %APPDATA%\\kelmira\\kelmira.ini: $found"
step "the race plan takes its settings from %APPDATA%\\kelmira\\kelmira.ini"
if [ -n "$screenshot" ]; then
  # the two windows, side by side as Wine placed them, and nothing of the empty screen
  read -r mx my mw mh < <(geometry "$window")
  x=$((mx < px ? mx : px)) y=$((my < py ? my : py))
  right=$((mx + mw > px + pw ? mx + mw : px + pw)) bottom=$((my + mh > py + ph ? my + mh : py + ph))
  import -window root -crop "$((right - x))x$((bottom - y))+$x+$y" +repage "$screenshot"
fi
xdotool windowfocus "$plan" 2>/dev/null || true
xdotool key --window "$plan" ctrl+p 2>/dev/null || true
xdotool key ctrl+p
# Qt's own title for its print preview, in Japanese from qtbase_ja.qm beside the program
until_found 60 visible '印刷のプレビュー' || fail "Ctrl+P opened no print preview titled 印刷のプレビュー"
step "the print preview is open, titled in Japanese"

# Closed as Windows closes a program's windows (WM_CLOSE to each), so that it ends as a
# user's does. The lap typed is an unsaved change of the race, so the window asks first: its
# question box (titled Kelmira, where the window is 無題* — Kelmira now) answered 保存しない, the
# button after the default 保存 in Windows' order of buttons.
"$wine" taskkill /im kelmira.exe >/dev/null 2>&1 || true
until_found 60 visible '^Kelmira$' || fail "closing with unsaved changes asked nothing"
question=$found
step "closing asks whether to save the race"
xdotool windowfocus --sync "$question" 2>/dev/null || xdotool windowfocus "$question"
xdotool key --delay 80 Tab space
gone() { [ -z "$(visible 'Kelmira$')" ] && echo gone; }
until_found 60 gone || fail "the window did not close after 保存しない"
wine_wait 60 || fail "the program did not end"
# What changed on drive C and in the program's folder since the start: the settings folder
# alone (the settings file; the race's unsaved changes, kept there until 保存しない let them go)
changed=$(find "$scratch/prefix/drive_c" "$folder" -newer "$scratch/mark" -not -type d \
  -not -path '*/AppData/Roaming/kelmira/*' -printf '%p\n')
[ ! -e "$appdata/kelmira/unsaved-race.kelmira" ] || fail "保存しない kept the race's unsaved changes"
[ -z "$changed" ] || fail "written outside the settings folder: $changed"
step "nothing written outside the settings folder"
echo "window under Wine: passed"
