#!/usr/bin/env bash
# The Windows build's window under Wine on Xvfb, driven as a user does, from the folder
# the portable zip holds: kelmira.exe started in a fresh prefix with a Japanese font, a lap
# of 4:30 typed into the lap time, ≫ pressed, and the pace band that Ctrl+C copies read
# from the X clipboard, which must be what `kelmira goal` of the Linux build prints; then the
# race plan (Ctrl+R) and its print preview (Ctrl+P), whose title is Qt's own Japanese. Last,
# nothing was written outside the user's settings folder: not beside the program, not
# elsewhere on the prefix's drive C.
#   tests/windows/window_test.sh FOLDER LINUX_PROGRAM [SCREENSHOT.png]
# With SCREENSHOT, the screen with both windows is saved there.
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
# waits, at most SECONDS, for a command to succeed; its output is kept in $found
until_found() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  while [ $SECONDS -lt $end ]; do
    if found=$("$@" 2>/dev/null) && [ -n "$found" ]; then return 0; fi
    sleep 0.2
  done
  return 1
}
visible() { xdotool search --onlyvisible --name "$1" | head -n 1; }

xvfb_start "$scratch"
wine_start "$scratch/prefix" fonts
step "prefix ready"
find "$scratch/prefix/drive_c" "$folder" -printf '%P\t%y\t%s\t%T@\n' 2>/dev/null | LC_ALL=C sort >"$scratch/before"
touch "$scratch/mark"

(cd "$folder" && exec "$wine" kelmira.exe) >"$scratch/kelmira.log" 2>&1 &
until_found 120 visible '^Kelmira$' || fail "the window did not map within 120 s"
window=$found
step "the window is mapped"

# With no window manager the keys go where the X focus is: on the window, and again until
# the typed lap shows in the band that Ctrl+C copies. The focus opens on the distance list;
# three tabs reach the lap time (the distance box, the per-km button, the lap).
expected=$("$linux" goal 42.195 4:30)
copied() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r'; }
for attempt in 1 2 3; do
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  : | xclip -selection clipboard
  xdotool key --delay 80 Tab Tab Tab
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
xdotool windowfocus "$plan" 2>/dev/null || true
xdotool key --window "$plan" ctrl+p 2>/dev/null || true
xdotool key ctrl+p
# Qt's own title for its print preview, in Japanese from qtbase_ja.qm beside the program
until_found 60 visible '印刷プレビュー' || fail "Ctrl+P opened no print preview titled 印刷プレビュー"
step "the print preview is open, titled in Japanese"
[ -z "$screenshot" ] || { sleep 2; import -window root "$screenshot"; }

"$wineserver" -k
wine_wait 60 || true
# What changed on drive C and in the program's folder: the settings file alone, and Wine's
# own bookkeeping of the prefix
find "$scratch/prefix/drive_c" "$folder" -printf '%P\t%y\t%s\t%T@\n' 2>/dev/null | LC_ALL=C sort >"$scratch/after"
changed=$(find "$scratch/prefix/drive_c" "$folder" -newer "$scratch/mark" -type f \
  -not -path '*/AppData/Roaming/kelmira/*' -not -path '*/drive_c/windows/*' -printf '%p\n')
[ -z "$changed" ] || fail "written outside the settings folder: $changed"
step "nothing written outside the settings folder"
echo "window under Wine: passed"
