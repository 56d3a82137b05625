#!/usr/bin/env bash
# A user's path through the real window in an X server, driven by xdotool:
# start beside the sample files, edit with the mouse and the keys, save,
# switch months and back, export, see a public holiday's red header and its
# hint a few months on, set a need in the work conditions, let 自動作成 fill
# the roster, save the fill and take it back with Ctrl+Z, close. Then the
# month file, "tmp.xls" and "init.ini" must hold what was done.
#
# Usage: tests/e2e/user_path.sh [path/to/rotab] [--screenshot out.png]
#                               [--keep DIR] [--docs DIR]
# --keep DIR copies the month file (before and after 自動作成) and "tmp.xls"
# the path left into DIR, for the Windows program's user path to compare
# with. --docs DIR keeps pictures of the conditions dialog, of the totals it
# marks there and of the window before and after 自動作成.
# Without a display it runs itself under xvfb-run.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
binary="$root/build/shell/qt/rotab"
screenshot=""
keep=""
docs=""
while [ $# -gt 0 ]; do
  case "$1" in
    --screenshot) screenshot="$(realpath -m "$2")"; shift 2 ;;
    --keep) keep="$(realpath -m "$2")"; shift 2 ;;
    --docs) docs="$(realpath -m "$2")"; shift 2 ;;
    *) binary="$(realpath "$1")"; shift ;;
  esac
done

if [ -z "${DISPLAY:-}" ]; then
  args=("$binary")
  [ -n "$screenshot" ] && args+=(--screenshot "$screenshot")
  [ -n "$keep" ] && args+=(--keep "$keep")
  [ -n "$docs" ] && args+=(--docs "$docs")
  exec xvfb-run -a -s '-screen 0 1280x1024x24' bash "$0" "${args[@]}"
fi

work="$(mktemp -d)"
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$binary" "$work/rotab"
cp "$root"/sample/list1.txt "$root"/sample/list2.txt "$root"/sample/smpl.dat "$work/"
# shellcheck source=tests/e2e/user_path_steps.sh
source "$here/user_path_steps.sh"
cut_sample "$work/smpl.dat"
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

# shellcheck source=tests/e2e/user_path_steps.sh
source "$here/user_path_steps.sh"
click_cell() { # button col row
  xdotool mousemove --window "$window" "$(cell_x "$2")" "$(cell_y "$3")" click "$1"
  sleep 0.3
}
click_button() { # x
  xdotool mousemove --window "$window" "$1" "$panel_y" click 1
  sleep 0.5
}
point_at() { # x y
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
}
double_click() { # x y
  xdotool mousemove --window "$window" "$1" "$2" click --repeat 2 --delay 80 1
  sleep 0.5
}
key() {
  xdotool key --window "$window" "$@"
  sleep 0.2
}
open_dialog() {
  xdotool mousemove --window "$window" "$conditions_button_x" "$conditions_button_y" click 1
  dialog="$(timeout 20 xdotool search --sync --onlyvisible --name '^勤務条件$' | head -1)" || true
  [ -n "$dialog" ] || fail "no conditions dialog"
  sleep 0.5
}
dialog_click() {
  xdotool mousemove --window "$dialog" "$1" "$2" click 1
  sleep 0.2
}
dialog_key() {
  xdotool key --window "$dialog" "$@"
  sleep 0.2
}
dialog_closed() { ! xdotool search --onlyvisible --name '^勤務条件$' >/dev/null 2>&1; }
shoot() { import -window "$1" "$2"; }
click_at() { # x y
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}
key_in() { # window key...
  # A box that closes on the press is gone before the release reaches it.
  xdotool key --window "$@" 2>/dev/null || true
  sleep 0.2
}
# Without a window manager, nothing gives the window the focus back.
window_active_again() {
  xdotool windowfocus --sync "$window"
  sleep 1 # the guard holds back left presses for 380 ms after activation
}

# A right press picks a cell's type and puts the crosshair on it.
click_cell 3 6 8
if [ -n "$screenshot" ]; then
  import -window "$window" "$screenshot"
fi

user_path_edits
user_path_holiday
user_path_focus_keys
user_path_conditions "$work" "$docs"
user_path_auto_fill "$work" "$month" "$docs"
python3 "$here/close_window.py" "$window"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$pid" 2>/dev/null || fail "the window did not close"
wait "$pid" || fail "the program ended with an error"

check_user_path_files "$work" "$month"
# A first start puts the window where the settings then keep it.
ini="$(cat "$work/init.ini")"
grep -q '^Left=30' <<<"$ini" || fail "init.ini: $ini"
grep -q '^Top=100' <<<"$ini" || fail "init.ini: $ini"
# The team's own rules, in a folder of their own, with a start of its own.
team="$work/team"
mkdir "$team"
cp "$binary" "$team/rotab"
team_folder "$team"
(cd "$team" && exec ./rotab) &
pid=$!
window="$(xdotool search --sync --onlyvisible --name 'ロタブ' | head -1)"
[ -n "$window" ] || fail "no window in the team's folder"
xdotool windowfocus --sync "$window"
sleep 1
user_path_team_rules "$team" "$month" "$docs"
python3 "$here/close_window.py" "$window"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$pid" 2>/dev/null || fail "the window in the team's folder did not close"
wait "$pid" || fail "the program in the team's folder ended with an error"

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$team/team.txt" "$keep/team.txt"
  cp "$work/edits.txt" "$keep/month.txt"
  cp "$work/filled.txt" "$keep/filled.txt"
  cp "$work/tmp.xls" "$keep/tmp.xls"
fi
echo "user_path: ok"
