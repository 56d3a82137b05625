#!/usr/bin/env bash
# The user path of tests/e2e/user_path.sh, through the Windows program under
# Wine in a Japanese locale: start beside the sample files, edit with the
# mouse and the keys, save, switch months and back, export, see a public
# holiday's red header and its hint a few months on, press keys after clicks
# on the tool panel and into the closing-day box, state a need in the work
# conditions dialog and see the totals mark what it lacks, let 自動作成 fill
# the roster, save the fill and take it back with Ctrl+Z, close. Then the
# month file, "tmp.xls" and "init.ini" must hold what was done, and the month
# file (before and after 自動作成) and "tmp.xls" must equal, byte for byte, what the Linux program left on the
# same path (when that run kept them: --compare DIR). Then the window once
# more on a screen at 150 % (144 DPI): 1.5 times as large, with the grid
# lines at 1.5 times their places, and within the screen although the
# position stored at 100 % would put it over the edge.
#
# Usage: tests/e2e/win32_user_path.sh ROTAB_EXE PREFIX_DIR [--compare DIR]
#                                     [--screenshot OUT.png]
#                                     [--screenshot-150 OUT.png] [--launches N]
#                                     [--docs DIR]
# --launches N starts the program N more times and prints the time from
# launch to visible window for each and their median. --docs DIR keeps
# pictures of the conditions dialog, of the totals it marks there and of the
# window before and after 自動作成.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
[ $# -ge 2 ] || {
  echo "usage: $0 ROTAB_EXE PREFIX_DIR [--compare DIR] [--screenshot OUT.png]" \
    "[--screenshot-150 OUT.png] [--launches N]" >&2
  exit 2
}
exe="$(realpath "$1")"
prefix="$2"
shift 2
compare=""
screenshot=""
screenshot150=""
launches=0
docs=""
while [ $# -gt 0 ]; do
  case "$1" in
    --compare) compare="$(realpath -m "$2")"; shift 2 ;;
    --screenshot) screenshot="$(realpath -m "$2")"; shift 2 ;;
    --screenshot-150) screenshot150="$(realpath -m "$2")"; shift 2 ;;
    --launches) launches="$2"; shift 2 ;;
    --docs) docs="$(realpath -m "$2")"; shift 2 ;;
    *) echo "win32_user_path: unknown argument $1" >&2; exit 2 ;;
  esac
done

# shellcheck source=tests/e2e/wine_session.sh
source "$here/wine_session.sh"
# A screen the window fits on at 150 % too.
WINE_SCREEN=1920x1200x24
wine_session_start "$prefix"
echo "win32_user_path: Wine prefix started in $WINE_BOOT_SECONDS s"

work="$(mktemp -d)"
wine_at_exit "rm -rf '$work'"
cp "$exe" "$work/rotab.exe"
cp "$root"/sample/list1.txt "$root"/sample/list2.txt "$root"/sample/smpl.dat "$work/"
# shellcheck source=tests/e2e/user_path_steps.sh
source "$here/user_path_steps.sh"
cut_sample "$work/smpl.dat"
month="$(date +%Y%m)"

fail() {
  echo "win32_user_path: $*" >&2
  exit 1
}

# window_image OUT.png: the window as it stands on the screen.
window_image() {
  wine_screenshot "$work/screen.png"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

# grid_lines IMAGE x|y AT: where the roster grid's lines (#C0C0C0) cross the
# pixel row y = AT (x) or the pixel column x = AT (y) of IMAGE.
grid_lines() {
  local crop
  if [ "$2" = x ]; then crop="10000x1+0+$3"; else crop="1x10000+$3+0"; fi
  convert "$1" -crop "$crop" +repage txt:- |
    awk -F'[,:]' -v axis="$2" '/#C0C0C0/ { print (axis == "x" ? $1 : $2) }' | tr '\n' ' '
}

wine_launch "$work" "$work/rotab.exe"
wine_wait_window '^ロタブ$'
window="$WINE_WINDOW"
echo "win32_user_path: window shown $WINE_WINDOW_SECONDS s after launch"
sleep 1 # the guard holds back left presses for 380 ms after activation
# The grid lines at 100 %, before anything moves: through the top pixels of
# staff row 5 and down the mark count column.
window_image "$work/plain100.png"
size100="$WIDTH $HEIGHT"
columns100="$(grid_lines "$work/plain100.png" x 131)"
rows100="$(grid_lines "$work/plain100.png" y 693)"

# shellcheck source=tests/e2e/user_path_steps.sh
source "$here/user_path_steps.sh"
click_cell() { # button col row
  wine_click "$window" "$(cell_x "$2")" "$(cell_y "$3")" "$1"
  sleep 0.4
}
click_button() { # x
  wine_click "$window" "$1" "$panel_y" 1
  sleep 0.6
}
point_at() { # x y
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.3
}
double_click() { # x y
  xdotool mousemove --window "$window" "$1" "$2" click --repeat 2 --delay 80 1
  sleep 0.8
}
key() {
  wine_key "$window" "$@"
  sleep 0.3
}
open_dialog() {
  wine_click "$window" "$conditions_button_x" "$conditions_button_y" 1
  wine_wait_window '^勤務条件$' 20
  dialog="$WINE_WINDOW"
  sleep 0.5
}
dialog_click() {
  wine_click "$dialog" "$1" "$2" 1
  sleep 0.3
}
dialog_key() {
  wine_key "$dialog" "$@"
  sleep 0.3
}
dialog_closed() { ! xdotool search --onlyvisible --name '^勤務条件$' >/dev/null 2>&1; }
click_at() { # x y
  wine_click "$window" "$1" "$2" 1
  sleep 0.4
}
key_in() { # window key...
  wine_key "$@"
  sleep 0.3
}
window_active_again() {
  sleep 1 # the guard holds back left presses for 380 ms after activation
}
# A window as it reads back on its own (from the root window, Wine's dialog
# reads back black under Xvfb).
shoot() { # window out.png
  xwd -id "$1" -silent | convert xwd:- "$2"
}

# A right press picks a cell's type and puts the crosshair on it.
click_cell 3 6 8
if [ -n "$screenshot" ]; then window_image "$screenshot"; fi

user_path_edits
user_path_holiday
user_path_focus_keys
user_path_conditions "$work" "$docs"
user_path_auto_fill "$work" "$month" "$docs"
wine_close_window "$window"
status=0
wine_wait_exit "$WINE_PID" 30 || status=$?
[ "$status" = 0 ] || fail "the program ended with exit code $status"

check_user_path_files "$work" "$month"

if [ -n "$compare" ] && [ -e "$compare/month.txt" ]; then
  cmp "$compare/month.txt" "$work/edits.txt" || fail "the month file differs from Linux's"
  cmp "$compare/filled.txt" "$work/filled.txt" ||
    fail "the month file 自動作成 filled differs from Linux's"
  cmp "$compare/tmp.xls" "$work/tmp.xls" || fail "tmp.xls differs from Linux's"
  echo "win32_user_path: month file, its fill and tmp.xls equal Linux's byte for byte"
fi

# The team's own rules, in a folder of their own, with a start of its own;
# the fill equals Linux's byte for byte.
team="$(mktemp -d)"
wine_at_exit "rm -rf '$team'"
cp "$exe" "$team/rotab.exe"
team_folder "$team"
wine_launch "$team" "$team/rotab.exe"
wine_wait_window '^ロタブ$'
window="$WINE_WINDOW"
sleep 1
user_path_team_rules "$team" "$month" "$docs"
wine_close_window "$window"
status=0
wine_wait_exit "$WINE_PID" 30 || status=$?
[ "$status" = 0 ] || fail "the program in the team's folder ended with exit code $status"
if [ -n "$compare" ] && [ -e "$compare/team.txt" ]; then
  cmp "$compare/team.txt" "$team/team.txt" ||
    fail "the team's fill differs from Linux's"
  echo "win32_user_path: the team's fill equals Linux's byte for byte"
fi

# At 150 %: the window and its grid lines at 1.5 times their sizes and
# places, to the pixel either way.
wine_set_dpi 144
work150="$(mktemp -d)"
wine_at_exit "rm -rf '$work150'"
cp "$exe" "$work150/rotab.exe"
cp "$root"/sample/list1.txt "$root"/sample/list2.txt "$root"/sample/smpl.dat "$work150/"
cut_sample "$work150/smpl.dat"
# Where the window stood at 100 %: at 150 % it would hang over the screen's
# right and bottom edges, so it comes up moved in.
printf '[rotab]\r\nsime=0\r\nLeft=700\r\nTop=500\r\n' >"$work150/init.ini"
wine_launch "$work150" "$work150/rotab.exe"
wine_wait_window '^ロタブ$'
window="$WINE_WINDOW"
sleep 1
window_image "$work/plain150.png"
size150="$WIDTH $HEIGHT"
screen_size="${WINE_SCREEN%x*}"
((X >= 0 && Y >= 0 && X + WIDTH <= ${screen_size%x*} && Y + HEIGHT <= ${screen_size#*x})) ||
  fail "at 150 % the window ($WIDTH x $HEIGHT at $X,$Y) does not lie within the screen $screen_size"
columns150="$(grid_lines "$work/plain150.png" x 196)"
rows150="$(grid_lines "$work/plain150.png" y 1039)"
# same_at_150 NAME AT_100 AT_150: each place at 150 % is 1.5 times the one
# at 100 %, give or take a pixel, and there are as many.
same_at_150() {
  awk -v name="$1" -v a="$2" -v b="$3" 'BEGIN {
    n = split(a, x, " "); m = split(b, y, " ")
    if (n == 0 || n != m) { print name ": " n " at 100 %, " m " at 150 %"; exit 1 }
    for (i = 1; i <= n; i++) {
      d = 2 * y[i] - 3 * x[i]
      if (d < -2 || d > 2) { print name " " i ": " x[i] " at 100 %, " y[i] " at 150 %"; exit 1 }
    }
  }' || fail "at 150 %: $1 not at 1.5 times (100 %: $2; 150 %: $3)"
}
same_at_150 "the window's size" "$size100" "$size150"
same_at_150 "the day and count columns' lines" "$columns100" "$columns150"
same_at_150 "the rows' lines" "$rows100" "$rows150"
echo "win32_user_path: at 150 % the window is $size150 for $size100, its grid lines in place"
if [ -n "$screenshot150" ]; then
  wine_click "$window" $(($(cell_x 6) * 3 / 2)) $(($(cell_y 8) * 3 / 2)) 3
  sleep 0.5
  window_image "$screenshot150"
fi
if [ -n "$docs" ]; then
  # Both pages of the dialog at 150 %: every place 1.5 times the model's.
  wine_click "$window" $((conditions_button_x * 3 / 2)) $((conditions_button_y * 3 / 2)) 1
  wine_wait_window '^勤務条件$' 20
  dialog="$WINE_WINDOW"
  sleep 0.5
  shoot "$dialog" "$docs/conditions-types-page-150.png"
  dialog_click $((226 * 3 / 2)) $((21 * 3 / 2))
  sleep 1.5 # the page's controls built anew and painted
  shoot "$dialog" "$docs/conditions-staff-page-150.png"
  dialog_click $((dialog_cancel_x * 3 / 2)) $((dialog_buttons_y * 3 / 2))
  wait_until dialog_closed || fail "キャンセル did not close the dialog at 150 %"
fi
wine_close_window "$window"
wine_wait_exit "$WINE_PID" 30 || fail "the program ended with an error at 150 %"
wine_set_dpi 96

if ((launches > 0)); then
  times="$(wine_launch_times "$work" "$work/rotab.exe" "$launches")"
  echo "win32_user_path: $times"
fi
echo "win32_user_path: ok"
