#!/usr/bin/env bash
# A user's path through the real window in an X server, driven by xdotool:
# start beside the sample files, edit with the mouse and the keys, save,
# switch months and back, export, close. Then the month file, "tmp.xls" and
# "init.ini" must hold what was done.
#
# Usage: tests/e2e/user_path.sh [path/to/rotab] [--screenshot out.png]
#                               [--keep DIR]
# --keep DIR copies the month file and "tmp.xls" the path left into DIR, for
# the Windows program's user path to compare with.
# Without a display it runs itself under xvfb-run.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
binary="$root/build/shell/qt/rotab"
screenshot=""
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --screenshot) screenshot="$(realpath -m "$2")"; shift 2 ;;
    --keep) keep="$(realpath -m "$2")"; shift 2 ;;
    *) binary="$(realpath "$1")"; shift ;;
  esac
done

if [ -z "${DISPLAY:-}" ]; then
  args=("$binary")
  [ -n "$screenshot" ] && args+=(--screenshot "$screenshot")
  [ -n "$keep" ] && args+=(--keep "$keep")
  exec xvfb-run -a -s '-screen 0 1280x1024x24' bash "$0" "${args[@]}"
fi

work="$(mktemp -d)"
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$binary" "$work/rotab"
cp "$root"/sample/list1.txt "$root"/sample/list2.txt "$root"/sample/smpl.dat "$work/"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
month="$(date +%Y%m)"

fail() {
  echo "user_path: $*" >&2
  exit 1
}

(cd "$work" && exec ./rotab) &
pid=$!
window="$(xdotool search --sync --onlyvisible --name 'ロタブ' | head -1)"
[ -n "$window" ] || fail "no window"
xdotool windowfocus --sync "$window"
sleep 1 # the guard holds back left presses for 380 ms after activation

# Client coordinates: the roster grid's cells start inside its 1-pixel
# border; the name column is 70 wide, day columns 19, lines 1; the header
# row is 40 high, staff rows 21.
cell_x() { echo $((1 + 71 + ($1 - 1) * 20 + 9)); }
cell_y() { echo $((1 + 41 + ($1 - 1) * 22 + 10)); }
click_cell() { # button col row
  xdotool mousemove --window "$window" "$(cell_x "$2")" "$(cell_y "$3")" click "$1"
  sleep 0.3
}
panel_y=$((321 + 19)) # middle of the tool panel's buttons
click_button() { # x
  xdotool mousemove --window "$window" "$1" "$panel_y" click 1
  sleep 0.5
}
key() {
  xdotool key --window "$window" "$@"
  sleep 0.2
}

# The status bar's second panel (50 x 25 at 362, 2 in the status bar, which
# stands 27 high at the bottom) shows "未保存" in red while edits are unsaved.
marker_shows() {
  xwd -id "$window" -silent | convert xwd:- -crop 50x25+362+522 +repage txt:- |
    awk -F'[(),]' 'NR > 1 && $3 > 180 && $4 < 90 && $5 < 90 { found = 1 } END { exit !found }'
}

# A right press picks a cell's type and puts the crosshair on it.
click_cell 3 6 8
if [ -n "$screenshot" ]; then
  import -window "$window" "$screenshot"
fi

# Row 1 (sample: 遅, 早, ...). Types: 1 日 2 夜 3 早 4 遅 5 休.
click_cell 1 1 1   # 遅 -> 日, the selected type
key 2              # -> 夜
key w              # mark 2
key Right Delete   # day 2: 早 -> empty
click_cell 3 5 1   # right press picks 休
click_cell 1 3 2   # row 2, day 3 holds 休: emptied
click_button 428   # 希望休: mark mode
click_cell 1 4 3   # row 3, day 4: mark 1
marker_shows || fail "no 未保存 marker in the status bar after the edits"
# Undo and redo from the keyboard: 3 takes 早 out of the cell, Ctrl+Z puts
# it back, Ctrl+Y takes it out again, Ctrl+Z back once more. Were undo
# lost, the cell would stay empty; were redo lost, the last Ctrl+Z would
# take back the mark instead.
key 3 ctrl+z ctrl+y ctrl+z
click_button 633   # 保存
! marker_shows || fail "the 未保存 marker stayed after the save"
click_button 602   # >
click_button 585   # < : back, reloaded from the file
click_button 713   # xls出力
key Escape         # the popup menu closes
python3 "$here/close_window.py" "$window"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$pid" 2>/dev/null || fail "the window did not close"
wait "$pid" || fail "the program ended with an error"

# The month file (CP932): the sample's first three lines with the edits.
[ ! -e "$work/smpl.dat" ] || fail "smpl.dat was not taken as this month's file"
lines="$(iconv -f CP932 -t UTF-8 "$work/$month.txt")"
expect_line() { # prefix
  grep -q "^$1" <<<"$lines" || fail "month file lacks '$1': $lines"
}
expect_line "佐藤 花子=22,,1,2,5,"
expect_line "鈴木 一郎=4,3,,3,1,"
expect_line "高橋 美咲=2,25,3,13,4,"

# The export, read back: sheet row 2 is staff row 1, sheet column 2 day 1.
[ -s "$work/tmp.xls" ] || fail "no tmp.xls"
/usr/bin/python3 - "$work/tmp.xls" <<'EOF' || fail "tmp.xls does not hold the edits"
import sys
import xlrd

sheet = xlrd.open_workbook(sys.argv[1], encoding_override="cp932").sheet_by_index(0)
assert sheet.cell_value(2, 1) == "佐藤 花子", sheet.cell_value(2, 1)
assert sheet.cell_value(2, 2) == "夜  ", repr(sheet.cell_value(2, 2))
assert sheet.cell_value(2, 3) == "", repr(sheet.cell_value(2, 3))
assert sheet.cell_value(4, 5) == "早 ", repr(sheet.cell_value(4, 5))
EOF

ini="$(cat "$work/init.ini")"
grep -q '^sime=0' <<<"$ini" || fail "init.ini: $ini"
grep -q '^Left=30' <<<"$ini" || fail "init.ini: $ini"
grep -q '^Top=100' <<<"$ini" || fail "init.ini: $ini"
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$work/$month.txt" "$keep/month.txt"
  cp "$work/tmp.xls" "$keep/tmp.xls"
fi
echo "user_path: ok"
