#!/usr/bin/env bash
# The Wine window session (wine_session.sh) proven on a small native window of
# our own (win32_probe.cpp): the program starts from a folder with a Japanese
# name, shows its window under the title "ロタブ", runs in code page 932 with
# the Japanese UI font mapped to a proportional face, takes keys and clicks,
# opens a drop-down list that the screenshot shows, and ends with exit code 0
# when its window is closed. What reached the program is read back from the
# log it writes beside itself.
#
# Usage: tests/e2e/win32_probe.sh PROBE_EXE PREFIX_DIR [--screenshot OUT.png]
#                                 [--launches N]
# --launches N starts the probe N more times and prints the time from launch
# to visible window for each and their median.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
[ $# -ge 2 ] || {
  echo "usage: $0 PROBE_EXE PREFIX_DIR [--screenshot OUT.png] [--launches N]" >&2
  exit 2
}
probe="$(realpath "$1")"
prefix="$2"
shift 2
screenshot=""
launches=0
while [ $# -gt 0 ]; do
  case "$1" in
    --screenshot) screenshot="$(realpath -m "$2")"; shift 2 ;;
    --launches) launches="$2"; shift 2 ;;
    *) echo "win32_probe: unknown argument $1" >&2; exit 2 ;;
  esac
done

# shellcheck source=tests/e2e/wine_session.sh
source "$here/wine_session.sh"
wine_session_start "$prefix"
echo "win32_probe: Wine prefix started in $WINE_BOOT_SECONDS s"

work="$(mktemp -d)"
wine_at_exit "rm -rf '$work'"
folder="$work/勤務表"
mkdir "$folder"
cp "$probe" "$folder/probe.exe"
log="$folder/probe.txt"
[ -n "$screenshot" ] || screenshot="$work/probe.png"

fail() {
  echo "win32_probe: $*" >&2
  [ -e "$log" ] && sed 's/^/  probe.txt: /' "$log" >&2
  exit 1
}
has_line() { grep -qx -- "$1" < <(tr -d '\r' <"$log" 2>/dev/null); }
expect_line() { # line, what it shows
  wine_until 10 has_line "$1" || fail "$2: no line '$1'"
}

wine_launch "$folder" "$folder/probe.exe"
wine_wait_window '^ロタブ$'
echo "win32_probe: window shown $WINE_WINDOW_SECONDS s after launch"

expect_line "acp 932" "the process code page is not 932"
font="$(tr -d '\r' <"$log" | grep '^font ')" || fail "no font line"
read -r _ _ narrow _ wide _ kana _ <<<"$font"
[[ "$narrow $wide" =~ ^[0-9]+\ [0-9]+$ ]] || fail "unreadable font line: $font"
[ "$kana" = ok ] || fail "the UI font lacks kana: $font"
((narrow < wide)) || fail "the UI font is not proportional: $font"

# Keys reach the window wherever the pointer is; keypad digits keep their own
# codes (VK_NUMPAD1 = 97).
wine_key "$WINE_WINDOW" a KP_1
expect_line "key 65" "a key press"
expect_line "key 97" "a keypad press"
wine_click "$WINE_WINDOW" 30 150
expect_line "press 30 150" "a click at client coordinates"
wine_click "$WINE_WINDOW" 64 103
expect_line "button" "a click on the button"

# The drop-down list is a pop-up of its own that the screenshot must show.
wine_click "$WINE_WINDOW" 176 105
dropped() { [ -n "$(python3 "$here/x11_popups.py")" ]; }
wine_until 10 dropped || fail "the list did not drop down"
read -r _ x y width height < <(python3 "$here/x11_popups.py")
wine_screenshot "$screenshot"
((WINE_POPUPS >= 1)) || fail "the screenshot took no pop-up"
brightness="$(convert "$screenshot" -crop "${width}x${height}+$x+$y" -colorspace Gray \
  -format '%[fx:mean]' info:)"
awk -v b="$brightness" 'BEGIN { exit !(b > 0.5) }' ||
  fail "the drop-down list is dark in the screenshot ($brightness)"
wine_key "$WINE_WINDOW" Down Return
expect_line "select 1" "choosing from the drop-down list"

wine_close_window "$WINE_WINDOW"
expect_line "close" "closing the window"
status=0
wine_wait_exit "$WINE_PID" || status=$?
((status == 0)) || fail "the probe ended with exit code $status"
echo "win32_probe: screenshot $screenshot"

# Launch times: start, wait for the window, close, n times.
if ((launches > 0)); then
  times="$(wine_launch_times "$folder" "$folder/probe.exe" "$launches")"
  echo "win32_probe: $times"
fi
echo "win32_probe: ok"
