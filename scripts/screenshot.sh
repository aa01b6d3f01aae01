#!/usr/bin/env bash
# Takes the pictures of the window that README.md shows: as it opens, and after
# "≫" then "≪" with a start loss of 1:30; then the race plan window beside it, and
# the first page of the pace band that the program saves as a PDF; then the band of a
# night 100 km with next-day cut-offs; then the prediction window for a 10 km in 0:45:00;
# then the dialog that confirms a pasted table of cut-offs; then the dialog that shows how a
# pasted results table reads, and the plan from it; then a race file opened; then a
# 100-mile past a day in the plan window and its band. Runs the real
# program under Xvfb, with settings and race files of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh screenshot
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target kelmira
mkdir -p docs

display=${SCREENSHOT_DISPLAY:-:$((90 + RANDOM % 100))}
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
config=$(mktemp -d)
mkdir -p "$config/kelmira"
export XDG_CONFIG_HOME=$config
app=
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$config"' EXIT
sleep 1

# Starts the program with the settings given on standard input; sets $window. Plan
# settings of the version before race files open as an unsaved race, a race file named
# there as that race; nothing is left of the run before.
start() {
  [ -z "$app" ] || { kill "$app"; wait "$app" 2>/dev/null || true; }
  rm -f "$config/kelmira/unsaved-race.kelmira"
  cat >"$config/kelmira/kelmira.ini"
  build/app/kelmira >/dev/null 2>&1 &
  app=$!
  # the title names the race once it is read, after the window shows: "東京 — Kelmira"
  window=$(xdotool search --sync --onlyvisible --name '^(.* — )?Kelmira\*?$' | head -1)
  xdotool windowmove "$window" 0 0
  sleep 0.5
}

# Opens the plan window by its shortcut, beside the main window; sets $plan.
open_plan() {
  # a click on the main window's free surface first: with no window manager, the keys go
  # to the window the pointer last clicked
  xdotool mousemove 120 250 click 1 && sleep 0.3
  xdotool key --window "$window" ctrl+r
  # the title as the window shows it, the program's name after it
  plan=$(xdotool search --sync --onlyvisible --name '^レースプラン' | head -1)
  xdotool windowmove "$plan" 250 0
  sleep 0.5
}

# A window's place and size: "x y width height".
geometry() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '
    /^X=/ {x=$2} /^Y=/ {y=$2} /^WIDTH=/ {w=$2} /^HEIGHT=/ {h=$2} END {print x, y, w, h}'
}

# The band as the program saves it: PDF保存..., the file name typed in the dialog, then
# the first page as the picture $1.
save_band() {
  local pdf=$config/band.pdf px py pw ph dialog
  rm -f "$pdf"
  read -r px py pw ph < <(geometry "$plan")
  xdotool mousemove $((px + pw - 45)) $((py + ph - 20)) click 1
  # away from the button, whose hint would show in a window of its own
  xdotool mousemove 0 $((py + ph + 50))
  dialog=$(xdotool search --sync --onlyvisible --name '^PDF保存' | head -1)
  # with no window manager the keys go where the focus is, which the dialog may not have
  # taken yet: give it the focus, and type again if no file came of it
  for _ in 1 2 3; do
    sleep 1
    xdotool windowfocus --sync "$dialog" || true
    xdotool key ctrl+a && xdotool type --delay 20 "$pdf" && xdotool key Return
    for _ in $(seq 50); do [ -s "$pdf" ] && break 2; sleep 0.1; done
  done
  pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$pdf" "$1"
}

# Clicks a picker's hours and types the time, two digits a field.
type_time() {
  xdotool mousemove "$1" "$2" click 1 && sleep 0.3 && xdotool type --delay 60 "$3"
}

# a first start: nothing kept
start </dev/null
import -window "$window" docs/screenshot.png

type_time 14 169 000130                             # start loss 0:01:30
xdotool mousemove 122 68 click 1 && sleep 0.3    # ≫
xdotool mousemove 122 99 click 1 && sleep 0.5    # ≪
import -window "$window" docs/screenshot-result.png

# the same marathon as a race with its plan: by 1 km, -2 %, three cut-offs
build/app/kelmira race new みなとマラソン 42.195 --goal 3:32:28 --loss 1:30 --every 1 --split -2 \
  --cutoff 10=9:55 --cutoff 中間点=10:50 --cutoff 30=11:28 -o "$config/minato.kelmira"
start <<CONF
[race]
file=$config/minato.kelmira
CONF
open_plan
import -window "$plan" docs/plan-window.png
save_band docs/plan-band

# 100 km at 7:00 per km with a 3-minute start loss (≫), then the plan window opened.
hundred_at_seven() {
  xdotool mousemove 60 30 click 1 && sleep 0.5 && xdotool key End Return && sleep 0.3   # 100 Km
  type_time 14 101 000700                             # lap 0:07:00
  type_time 14 169 000300                             # start loss 0:03:00
  xdotool mousemove 122 68 click 1 && sleep 0.5    # ≫
  open_plan
}

# A night ultra: 100 km at 7:00 per km, a 3-minute start loss, a 20:00 gun and cut-offs
# between the 5 km points, most of them the next day: two strips, times of day.
start <<'CONF'
[plan]
gun=20:00:00
every=5km
strategy=0
bandNumber=timeOfDay
cutoffs="22.6km 22:50:00\n33.4km 翌0:10:00\n44.3km 翌1:30:00\n中間点 翌2:20:00\n57.8km 翌3:10:00\n68.1km 翌4:25:00\n79.5km 翌5:40:00\n91.2km 翌7:05:00\nゴール 翌8:00:00"
CONF
hundred_at_seven
save_band docs/plan-band-100km

# The same 100 km on a hilly course: flat to 20 km, up to 1,000 m at 40 km, down to 400 m
# at 50 km, flat to the finish (a GPX file of 10,001 points along the equator), a 05:00
# gun and a cut-off at 40 km closing at 10:00, which the hill makes late.
awk 'BEGIN {
  print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
  print "<gpx version=\"1.1\" creator=\"kelmira\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
  print "<trk><name>峠越え100km</name><trkseg>"
  deg = 1000 / 6371008.8 * 180 / atan2(0, -1)
  for (i = 0; i <= 10000; i++) {
    km = i / 100
    e = km <= 20 ? 0 : km <= 40 ? (km - 20) * 50 : km <= 50 ? 1000 - (km - 40) * 60 : 400
    printf "<trkpt lat=\"0\" lon=\"%.7f\"><ele>%.1f</ele></trkpt>\n", km * deg, e
  }
  print "</trkseg></trk></gpx>"
}' >"$config/hills.gpx"
start <<CONF
[plan]
gun=05:00:00
every=5km
strategy=0
bandNumber=timeOfDay
cutoffs="40km 10:00:00"
course=$config/hills.gpx
CONF
hundred_at_seven
xdotool windowsize "$plan" 740 700 && sleep 0.5
import -window "$plan" docs/plan-course.png
save_band docs/plan-band-course

# The prediction from a 10 km in 0:45:00, the window opened by its shortcut; then, with
# PREDICT_GOAL=FILE, the main window after the marathon row went to it by 「目標に使う」.
start <<'CONF'
[predict]
preset=1
distance=10
seconds=2700
exponent=1.06
model=riegel
CONF
xdotool mousemove 120 250 click 1 && sleep 0.3 && xdotool key ctrl+e   # the shortcut, the main window focused
predict=$(xdotool search --sync --onlyvisible --name '^記録から予測' | head -1)
xdotool windowmove "$predict" 250 0
sleep 0.5
import -window "$predict" docs/predict-window.png
if [ -n "${PREDICT_GOAL:-}" ]; then
  read -r px py pw ph < <(geometry "$predict")
  xdotool mousemove $((px + 60)) $((py + 217)) click 1 && sleep 0.3            # the フル row
  xdotool mousemove $((px + pw - 50)) $((py + ph - 22)) click 1 && sleep 0.5   # 目標に使う
  import -window root -crop $((px + pw + 10))x$((py + ph))+0+0 "$PREDICT_GOAL"
fi

# A race guide's table pasted into the plan of the window's marathon: the confirmation
# dialog with a time by the clock, spans from the gun and an hour with no 午後 to check.
start <<'CONF'
[plan]
gun=09:00:00
every=5km
strategy=0
bandNumber=fromGun
cutoffs=
CONF
xdotool mousemove 122 68 click 1 && sleep 0.5    # ≫
open_plan
printf '%s\n' '【第5回 みなと湾岸マラソン 関門閉鎖時刻】' \
  $'No.\t関門\t距離\t閉鎖時刻' \
  $'1\t第1関門 みどり橋\t5.6km\t10:00' \
  $'2\t第2関門 港大橋東詰\t18.2km\t11:45' \
  $'3\t中間点\t21.0975km\tスタートから2時間55分' \
  $'4\t第4関門 なぎさ公園\t30.4km\t1時' \
  $'5\tゴール\t42.195km\t制限時間 6時間' \
  '※ 当日の天候により変更することがあります。' | xclip -selection clipboard -i >/dev/null 2>&1
xdotool mousemove --window "$plan" 320 411 click 1   # 貼り付け, below the menu bar
paste=$(xdotool search --sync --onlyvisible --name '^貼り付けた関門の確認$' | head -1)
sleep 0.5
import -window "$paste" docs/paste-dialog.png
# A results page's table pasted through 結果を読み込む... into the plan of the window's
# marathon: the dialog that shows how each column read (names, bibs and clubs left unread,
# the net time chosen over the gross, two rows skipped), then the plan from the finishers near
# 3:30:58. 240 finishers 45 s apart from 3:00:00, their splits wobbling a little about
# the shares of a slight positive split.
start </dev/null
xdotool mousemove 122 68 click 1 && sleep 0.5    # ≫
open_plan
awk 'function c(s) { return sprintf("%d:%02d:%02d", int(s / 3600), int(s / 60) % 60, s % 60) }
BEGIN {
  print "第12回 さくら湖マラソン 2025年 記録一覧"
  print "順位\tゼッケン\t氏名\t所属\t5km\t10km\t中間\t30km\tグロス\tネット"
  split("山田 太郎,佐藤 花子,鈴木 一郎,高橋 美咲,田中 健", names, ",")
  split("0.112,0.226,0.478,0.700", shares, ",")
  for (i = 0; i < 240; i++) {
    net = 10800 + i * 45
    line = (i + 1) "\t" (1000 + i) "\t" names[i % 5 + 1] "\tさくらRC"
    for (k = 1; k <= 4; k++) line = line "\t" c(int(net * (shares[k] + ((i * 37 + k) % 9 - 4) / 1000)))
    print line "\t" c(net + 10 + i % 80) "\t" c(net)
  }
  print "241\t1240\t伊藤 翔\tさくらRC\t0:25:10\t0:51:00\tDNF\t\tDNF\tDNF"
  print "242\t1241\t渡辺 葵\t\t0:26:00\t0:20:00\t1:50:00\t2:40:00\t3:58:00\t3:57:10"
}' | xclip -selection clipboard -i >/dev/null 2>&1
read -r px py pw ph < <(geometry "$plan")
xdotool mousemove $((px + 60)) $((py + 157)) click 1   # 結果を読み込む...
results=$(xdotool search --sync --onlyvisible --name '^過去の結果を読み込む$' | head -1)
sleep 0.5
read -r rx ry rw rh < <(geometry "$results")
xdotool mousemove $((rx + 166)) $((ry + 21)) click 1 && sleep 0.8   # 貼り付け
import -window "$results" docs/results-dialog.png
xdotool mousemove $((rx + rw - 146)) $((ry + rh - 24)) click 1 && sleep 0.8   # 使う
import -window "$plan" docs/plan-results.png
# A race being opened: the night 100 km of above on its hilly course, as a race file opened
# by レースを開く... (Ctrl+O) in a window that started on nothing (its path typed in ASCII,
# which xdotool types on any keyboard map); the main window and the
# plan follow at once.
build/app/kelmira race new 峠越え100km 100 --lap 7:00 --loss 3:00 --start 05:00 --every 5 \
  --cutoff 40=10:00 --cutoff ゴール=17:30 --course "$config/hills.gpx" -o "$config/hills100.kelmira"
start </dev/null
xdotool mousemove 120 250 click 1 && sleep 0.3 && xdotool key ctrl+o
dialog=$(xdotool search --sync --onlyvisible --name '^レースを開く' | head -1)
# a key lost on the way names a file that is not there: the dialog says so; that box is
# closed and the name typed again
for _ in 1 2 3 4 5; do
  sleep 1
  xdotool windowfocus --sync "$dialog" || true
  xdotool key ctrl+a && xdotool type --delay 60 "$config/hills100.kelmira" && xdotool key Return
  sleep 1
  [ -n "$(xdotool search --onlyvisible --name '^峠越え100km — Kelmira$' 2>/dev/null)" ] && break
  xdotool key Return
done
sleep 0.5
open_plan
xdotool windowsize "$plan" 740 700 && sleep 0.5
read -r px py pw ph < <(geometry "$plan")
import -window root -crop $((px + pw))x$((py + ph))+0+0 docs/race-opened.png

# A 100-mile past a day: 161 km in 28:30:00 from a 05:00 gun on Saturday 27 June, on a real course (when the
# shared course files are beside the tree), four cut-offs on the second day, by 10 km. A
# race past a day opens in the plan window, the main window keeping its own calculation.
wser=../shared/results/courses/wser_2018_strava.gpx
if [ -f "$wser" ]; then
  build/app/kelmira race new 百マイル 161 --goal 28:30:00 --start 05:00 --date 2026-06-27 --every 10 \
    --cutoff 100=翌0:30 --cutoff 125=翌4:00 --cutoff 143=翌7:00 --cutoff 150=翌8:15 --cutoff ゴール=翌11:00 \
    --course "$wser" -o "$config/100mile.kelmira"
  start <<CONF
[race]
file=$config/100mile.kelmira
CONF
  plan=$(xdotool search --sync --onlyvisible --name '^レースプラン' | head -1)
  xdotool windowmove "$plan" 250 0 && xdotool windowsize "$plan" 1000 780 && sleep 1
  import -window "$plan" docs/plan-100mile.png
  save_band docs/plan-band-100mile
fi

echo "docs/screenshot.png docs/screenshot-result.png docs/plan-window.png docs/plan-band.png docs/plan-band-100km.png"
echo "docs/plan-course.png docs/plan-band-course.png docs/predict-window.png docs/paste-dialog.png docs/race-opened.png"
echo "docs/results-dialog.png docs/plan-results.png"
echo "docs/plan-100mile.png docs/plan-band-100mile.png (with the shared course files)"
