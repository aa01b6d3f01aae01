# Sourced by the scripts that need a private X display:
#   xvfb_start DIR [WIDTHxHEIGHT]   an Xvfb on a free display (DISPLAY set), its log in DIR;
#                                   the screen 1280x1024 unless given
#   xvfb_stop                       ends it
xvfb_pid=

xvfb_start() {
  local dir=$1 size=${2:-1280x1024}
  # -displayfd lets the server pick a free display number and tell it once it is ready;
  # -noreset keeps it from resetting, and refusing connections, each time the last client leaves
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${size}x24" 3>"$dir/display" 2>"$dir/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$dir/display" ] && break
    sleep 0.05
  done
  [ -s "$dir/display" ] || { echo "Xvfb did not start" >&2; cat "$dir/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(head -n 1 "$dir/display")"
}

xvfb_stop() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
}
