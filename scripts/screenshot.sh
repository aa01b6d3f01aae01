#!/usr/bin/env bash
# Takes the pictures of the window that README.md shows: as it opens, and after
# "≫" then "≪" with a start loss of 1:30; then the race plan window beside it, and
# the first page of the pace band that the program saves as a PDF. Runs the real
# program under Xvfb, with settings of its own (a marathon by 1 km, three cut-offs).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh screenshot
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target kelmira
mkdir -p docs

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1000x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
config=$(mktemp -d)
mkdir -p "$config/kelmira"
cat >"$config/kelmira/kelmira.ini" <<'CONF'
[plan]
gun=09:00:00
every=1km
strategy=-2
bandNumber=fromGun
cutoffs="10km 09:55:00\n中間点 10:50:00\n30km 11:28:00"
CONF
export XDG_CONFIG_HOME=$config
sleep 1
build/app/kelmira >/dev/null 2>&1 &
app=$!
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$config"' EXIT

window=$(xdotool search --sync --onlyvisible --name '^Kelmira$' | head -1)
xdotool windowmove "$window" 0 0
sleep 0.5
import -window "$window" docs/screenshot.png

# start loss 0:01:30: click the loss picker's hours, type two digits a field
xdotool mousemove 14 169 click 1 && sleep 0.3 && xdotool type --delay 60 000130
xdotool mousemove 122 68 click 1 && sleep 0.3    # ≫
xdotool mousemove 122 99 click 1 && sleep 0.5    # ≪
import -window "$window" docs/screenshot-result.png

# the plan window by its shortcut, beside the main window
xdotool key --window "$window" ctrl+r
plan=$(xdotool search --sync --onlyvisible --name '^レースプラン$' | head -1)
xdotool windowmove "$plan" 250 0
sleep 0.5
import -window "$plan" docs/plan-window.png

# the band as the program saves it: PDF保存..., then the file name typed in the dialog
pdf=$config/band.pdf
read -r px py pw ph < <(xdotool getwindowgeometry --shell "$plan" | awk -F= '
  /^X=/ {x=$2} /^Y=/ {y=$2} /^WIDTH=/ {w=$2} /^HEIGHT=/ {h=$2} END {print x, y, w, h}')
xdotool mousemove $((px + pw - 45)) $((py + ph - 20)) click 1
sleep 1
xdotool key ctrl+a && xdotool type --delay 20 "$pdf" && xdotool key Return
for _ in $(seq 50); do [ -s "$pdf" ] && break; sleep 0.1; done
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$pdf" docs/plan-band
echo "docs/screenshot.png docs/screenshot-result.png docs/plan-window.png docs/plan-band.png"
