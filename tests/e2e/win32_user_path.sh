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
#                                     [--docs DIR]
# --launches N starts the program N more times and prints the time from
# launch to visible window for each and their median. --docs DIR keeps
# pictures of the conditions dialog and of the totals it marks there.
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
docs=""
while [ $# -gt 0 ]; do
  case "$1" in
    --compare) compare="$(realpath -m "$2")"; shift 2 ;;
    --screenshot) screenshot="$(realpath -m "$2")"; shift 2 ;;
    --launches) launches="$2"; shift 2 ;;
    --docs) docs="$(realpath -m "$2")"; shift 2 ;;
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
# A window as it reads back on its own (from the root window, Wine's dialog
# reads back black under Xvfb).
shoot() { # window out.png
  xwd -id "$1" -silent | convert xwd:- "$2"
}

# A right press picks a cell's type and puts the crosshair on it.
click_cell 3 6 8
if [ -n "$screenshot" ]; then
  # The screen, cut to the window.
  wine_screenshot "$work/screen.png"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$screenshot"
fi

user_path_edits
user_path_conditions "$work" "$docs"
wine_close_window "$window"
status=0
wine_wait_exit "$WINE_PID" 30 || status=$?
[ "$status" = 0 ] || fail "the program ended with exit code $status"

check_user_path_files "$work" "$month"

if [ -n "$compare" ] && [ -e "$compare/month.txt" ]; then
  cmp "$compare/month.txt" "$work/$month.txt" || fail "the month file differs from Linux's"
  cmp "$compare/tmp.xls" "$work/tmp.xls" || fail "tmp.xls differs from Linux's"
  echo "win32_user_path: month file and tmp.xls equal Linux's byte for byte"
fi

if ((launches > 0)); then
  times="$(wine_launch_times "$work" "$work/rotab.exe" "$launches")"
  echo "win32_user_path: $times"
fi
echo "win32_user_path: ok"
