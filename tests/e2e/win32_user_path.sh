#!/usr/bin/env bash
# The user path of tests/e2e/user_path.sh, through the Windows program under
# Wine in a Japanese locale: start beside the sample files, edit with the
# mouse and the keys, save, switch months and back, export, close. Then the
# month file, "tmp.xls" and "init.ini" must hold what was done, and the month
# file and "tmp.xls" must equal, byte for byte, what the Linux program left
# on the same path (when that run kept them: --compare DIR).
#
# Usage: tests/e2e/win32_user_path.sh ROTAB_EXE PREFIX_DIR [--compare DIR]
#                                     [--screenshot OUT.png] [--launches N]
# --launches N starts the program N more times and prints the time from
# launch to visible window for each and their median.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
[ $# -ge 2 ] || {
  echo "usage: $0 ROTAB_EXE PREFIX_DIR [--compare DIR] [--screenshot OUT.png] [--launches N]" >&2
  exit 2
}
exe="$(realpath "$1")"
prefix="$2"
shift 2
compare=""
screenshot=""
launches=0
while [ $# -gt 0 ]; do
  case "$1" in
    --compare) compare="$(realpath -m "$2")"; shift 2 ;;
    --screenshot) screenshot="$(realpath -m "$2")"; shift 2 ;;
    --launches) launches="$2"; shift 2 ;;
    *) echo "win32_user_path: unknown argument $1" >&2; exit 2 ;;
  esac
done

# shellcheck source=tests/e2e/wine_session.sh
source "$here/wine_session.sh"
wine_session_start "$prefix"
echo "win32_user_path: Wine prefix started in $WINE_BOOT_SECONDS s"

work="$(mktemp -d)"
wine_at_exit "rm -rf '$work'"
cp "$exe" "$work/rotab.exe"
cp "$root"/sample/list1.txt "$root"/sample/list2.txt "$root"/sample/smpl.dat "$work/"
month="$(date +%Y%m)"

fail() {
  echo "win32_user_path: $*" >&2
  exit 1
}

wine_launch "$work" "$work/rotab.exe"
wine_wait_window '^ロタブ$'
window="$WINE_WINDOW"
echo "win32_user_path: window shown $WINE_WINDOW_SECONDS s after launch"
sleep 1 # the guard holds back left presses for 380 ms after activation

# Client coordinates, as on Linux: the roster grid's cells start inside its
# 1-pixel border; the name column is 70 wide, day columns 19, lines 1; the
# header row is 40 high, staff rows 21.
cell_x() { echo $((1 + 71 + ($1 - 1) * 20 + 9)); }
cell_y() { echo $((1 + 41 + ($1 - 1) * 22 + 10)); }
click_cell() { # button col row
  wine_click "$window" "$(cell_x "$2")" "$(cell_y "$3")" "$1"
  sleep 0.4
}
panel_y=$((321 + 19)) # middle of the tool panel's buttons
click_button() { # x
  wine_click "$window" "$1" "$panel_y" 1
  sleep 0.6
}
key() {
  wine_key "$window" "$@"
  sleep 0.3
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
  # The screen, cut to the window.
  wine_screenshot "$work/screen.png"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$screenshot"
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
click_button 713   # xls出力: the menu opens
key Escape         # and closes
wine_close_window "$window"
status=0
wine_wait_exit "$WINE_PID" 30 || status=$?
[ "$status" = 0 ] || fail "the program ended with exit code $status"

# The month file (CP932): the sample's first three lines with the edits.
[ ! -e "$work/smpl.dat" ] || fail "smpl.dat was not taken as this month's file"
[ -e "$work/$month.txt" ] || fail "no month file $month.txt"
lines="$(iconv -f CP932 -t UTF-8 "$work/$month.txt")"
expect_line() { # prefix
  grep -q "^$1" <<<"$lines" || fail "month file lacks '$1': $lines"
}
expect_line "佐藤 花子=22,,1,2,5,"
expect_line "鈴木 一郎=4,3,,3,1,"
expect_line "高橋 美咲=2,25,3,13,4,"

[ -s "$work/tmp.xls" ] || fail "no tmp.xls"
/usr/bin/python3 - "$work/tmp.xls" <<'PY' || fail "tmp.xls does not hold the edits"
import sys
import xlrd

sheet = xlrd.open_workbook(sys.argv[1], encoding_override="cp932").sheet_by_index(0)
assert sheet.cell_value(2, 1) == "佐藤 花子", sheet.cell_value(2, 1)
assert sheet.cell_value(2, 2) == "夜  ", repr(sheet.cell_value(2, 2))
assert sheet.cell_value(2, 3) == "", repr(sheet.cell_value(2, 3))
assert sheet.cell_value(4, 5) == "早 ", repr(sheet.cell_value(4, 5))
PY

ini="$(tr -d '\r' <"$work/init.ini")"
grep -q '^sime=0' <<<"$ini" || fail "init.ini: $ini"
grep -q '^Left=' <<<"$ini" || fail "init.ini: $ini"
grep -q '^Top=' <<<"$ini" || fail "init.ini: $ini"

if [ -n "$compare" ] && [ -e "$compare/month.txt" ]; then
  cmp "$compare/month.txt" "$work/$month.txt" || fail "the month file differs from Linux's"
  cmp "$compare/tmp.xls" "$work/tmp.xls" || fail "tmp.xls differs from Linux's"
  echo "win32_user_path: month file and tmp.xls equal Linux's byte for byte"
fi

if ((launches > 0)); then
  times=()
  for _ in $(seq "$launches"); do
    wine_launch "$work" "$work/rotab.exe"
    wine_wait_window '^ロタブ$'
    times+=("$WINE_WINDOW_SECONDS")
    wine_close_window "$WINE_WINDOW"
    wine_wait_exit "$WINE_PID" 30 || fail "the program ended with an error"
  done
  median="$(printf '%s\n' "${times[@]}" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')"
  echo "win32_user_path: launch to window ${times[*]} s, median $median s"
fi
echo "win32_user_path: ok"
