#!/usr/bin/env bash
# Takes the pictures of the window that README.md shows: as it opens, and after
# "≫" then "≪" with a start loss of 1:30. Runs the real program under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh screenshot
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target kelmira
mkdir -p docs

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 480x400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
build/app/kelmira >/dev/null 2>&1 &
app=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT

window=$(xdotool search --sync --onlyvisible --name '^Kelmira$' | head -1)
xdotool windowmove "$window" 0 0
sleep 0.5
import -window "$window" docs/screenshot.png

# start loss 0:01:30: click the loss picker's hours, type two digits a field
xdotool mousemove 14 169 click 1 && sleep 0.3 && xdotool type --delay 60 000130
xdotool mousemove 122 68 click 1 && sleep 0.3    # ≫
xdotool mousemove 122 99 click 1 && sleep 0.5    # ≪
import -window "$window" docs/screenshot-result.png
echo "docs/screenshot.png docs/screenshot-result.png"
