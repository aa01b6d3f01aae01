#!/usr/bin/env bash
# Runs a window test on a private Xvfb with a window manager, through Qt's X11 platform,
# where the desktop's own key bindings hold (a line edit's Ctrl+E, ...), which the
# offscreen platform leaves out. Skips (exit 77) without Xvfb, openbox or xprop.
#   on_xvfb.sh TEST [ARGS...]
set -euo pipefail
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xvfb.sh"
dir=$(mktemp -d)
wm=
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null; xvfb_stop; rm -rf "$dir"' EXIT
xvfb_start "$dir"
openbox --sm-disable >"$dir/openbox.log" 2>&1 &
wm=$!
# the window manager is there once it names itself on the root window
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
export QT_QPA_PLATFORM=xcb
"$@"
