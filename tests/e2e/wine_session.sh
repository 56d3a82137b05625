# shellcheck shell=bash
# The WINE_* variables are this file's results, read by the sourcing script.
# shellcheck disable=SC2034
# Sourced, not run: a session for driving a native Windows window program
# under Wine, as a user on a Japanese Windows would: its own X server (Xvfb),
# a Wine prefix with the Japanese locale (code page 932) and the Japanese
# system fonts mapped to IPA's faces, and helpers to start a program, find its
# window, press keys, click, photograph the screen and close the window.
#
#   source tests/e2e/wine_session.sh
#   wine_session_start "$build/wineprefix-gui"    # X server, prefix, fonts
#   wine_launch "$work" "$work/rotab.exe"          # sets WINE_PID
#   wine_wait_window                               # sets WINE_WINDOW, WINE_WINDOW_SECONDS
#   wine_key "$WINE_WINDOW" ctrl+s                 # xdotool key names
#   wine_click "$WINE_WINDOW" 120 40               # client coordinates
#   wine_screenshot shot.png
#   wine_close_window "$WINE_WINDOW"
#   wine_wait_exit "$WINE_PID"                     # the program's exit code
#
# Everything the session started (X server, Wine's server and every Wine
# process of the prefix) ends when the sourcing shell exits; a caller that
# needs its own clean-up registers it with wine_at_exit instead of a trap.
# Failures end the sourcing shell through wine_fail (exit 1), so that a script
# run by ctest fails as a whole.

wine_session_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wine_session_root="$(cd "$wine_session_here/../.." && pwd)"
# shellcheck source=scripts/wine-env.sh
source "$wine_session_root/scripts/wine-env.sh"

wine_exit_hooks=()
WINE_XVFB_PID=""
WINE_SESSION_DIR=""

wine_fail() {
  echo "wine_session: $*" >&2
  exit 1
}

# wine_at_exit COMMAND: runs COMMAND (with eval) when the shell exits, before
# the session itself stops.
wine_at_exit() {
  wine_exit_hooks+=("$1")
}

wine_session_stop() {
  local hook
  for hook in "${wine_exit_hooks[@]}"; do eval "$hook" || true; done
  wine_exit_hooks=()
  # Always: every Wine process of the prefix and its server end here.
  [ -n "${WINEPREFIX:-}" ] && rotab_wine_stop
  if [ -n "$WINE_XVFB_PID" ]; then
    kill "$WINE_XVFB_PID" 2>/dev/null || true
    wait "$WINE_XVFB_PID" 2>/dev/null || true
    WINE_XVFB_PID=""
  fi
  [ -n "$WINE_SESSION_DIR" ] && rm -rf "$WINE_SESSION_DIR"
  WINE_SESSION_DIR=""
}

# The fonts a Japanese Windows has, mapped to IPA's: the proportional
# "IPAPGothic" for the UI faces, the fixed-pitch "IPAGothic" for the gothic
# ones, and the dialog faces to "MS UI Gothic". regedit reads a file with
# Japanese names only as UTF-16LE with a byte-order mark.
wine_install_fonts() {
  local reg="$WINE_SESSION_DIR/fonts.reg"
  {
    printf '\xff\xfe'
    iconv -f UTF-8 -t UTF-16LE <<'EOF' | sed 's/\x0a\x00/\x0d\x00\x0a\x00/g'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"MS UI Gothic"="IPAPGothic"
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS PGothic"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
"MS Gothic"="IPAGothic"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"MS Shell Dlg"="MS UI Gothic"
"MS Shell Dlg 2"="MS UI Gothic"
EOF
  } >"$reg"
  wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1 ||
    wine_fail "regedit could not import the font mapping"
}

# wine_session_start PREFIX
#   Installs what is missing, starts an X server on a free display (exported
#   as DISPLAY), sets Wine's settings as the Windows tests have them with the
#   prefix PREFIX (made when missing, reused otherwise; the locale lies beside
#   it) and starts Wine's server with the fonts mapped. Sets WINE_BOOT_SECONDS
#   to the time the prefix took to start (a new one takes longest). The
#   screen is 1280 x 1024 unless WINE_SCREEN says otherwise (as 1920x1200x24),
#   and it has 96 DPI until wine_set_dpi changes it.
wine_session_start() {
  local prefix
  prefix="$(realpath -m "$1")"
  bash "$wine_session_root/scripts/install-missing.sh" wine64 wine locales xvfb xdotool \
    x11-apps imagemagick fonts-ipafont-gothic fonts-wine
  trap wine_session_stop EXIT
  trap 'exit 130' INT TERM
  WINE_SESSION_DIR="$(mktemp -d)"

  # Xvfb picks a free display itself and writes its number once it is ready.
  local display_file="$WINE_SESSION_DIR/display"
  Xvfb -displayfd 3 -screen 0 "${WINE_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  WINE_XVFB_PID=$!
  local _
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$WINE_XVFB_PID" 2>/dev/null || wine_fail "Xvfb did not start"
    sleep 0.1
  done
  [ -s "$display_file" ] || wine_fail "Xvfb gave no display number"

  rotab_wine_env "$prefix" "$(dirname "$prefix")/locale"
  DISPLAY=":$(head -1 "$display_file")"
  export DISPLAY
  # Wine's desktop takes the display it is started with, so a server left
  # without one (or with another) is ended first.
  rotab_wine_stop
  local started
  started="$(date +%s.%N)"
  rotab_wine_start || wine_fail "the prefix $prefix did not start"
  WINE_BOOT_SECONDS="$(wine_seconds_since "$started")"
  wine_install_fonts
  wine_set_dpi 96
}

# wine_set_dpi DPI: the screen's DPI for the programs started after it (96
# is 100 %, 144 is 150 %), as the display settings of Windows set it.
wine_set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >/dev/null 2>&1 || wine_fail "could not set the screen's DPI to $1"
}

# wine_seconds_since START (date +%s.%N): the seconds since START, to 0.01 s.
wine_seconds_since() {
  echo "$(date +%s.%N) $1" | awk '{ printf "%.2f", $1 - $2 }'
}

# wine_launch FOLDER EXE [ARGUMENTS...]
#   Starts EXE under Wine in the working folder FOLDER, as a double-click in
#   Explorer does, in the background. Sets WINE_PID (the program's own
#   process: wait for it with wine_wait_exit) and WINE_LAUNCHED (the start
#   time); Wine's own messages go to $WINE_SESSION_DIR/launch.log.
wine_launch() {
  local folder="$1" exe="$2"
  shift 2
  WINE_LAUNCHED="$(date +%s.%N)"
  (cd "$folder" && exec wine "$exe" "$@") >>"$WINE_SESSION_DIR/launch.log" 2>&1 &
  WINE_PID=$!
}

# wine_wait_window [TITLE_PATTERN] [TIMEOUT_SECONDS]
#   Waits until a visible window whose title matches TITLE_PATTERN (a regular
#   expression, default '^ロタブ$') is shown; default timeout 60 s. Sets
#   WINE_WINDOW (its X window id) and WINE_WINDOW_SECONDS (seconds from
#   wine_launch to the window). Without a window manager there is no title
#   bar: the X window is the client area (and a menu bar, if any), so client
#   coordinates are window coordinates.
wine_wait_window() {
  local pattern="${1:-^ロタブ\$}" timeout="${2:-60}"
  WINE_WINDOW="$(timeout "$timeout" xdotool search --sync --onlyvisible --name "$pattern" |
    head -1)" || true
  [ -n "$WINE_WINDOW" ] || wine_fail "no window '$pattern' within $timeout s"
  WINE_WINDOW_SECONDS="$(wine_seconds_since "$WINE_LAUNCHED")"
}

# wine_key WINDOW KEY...: presses keys (xdotool names: a, Return, ctrl+s,
# KP_1, Down) in WINDOW. Without --window a key would reach only the window
# under the pointer.
wine_key() {
  local window="$1"
  shift
  # xdotool warns about the focus that an X server without a window manager
  # reports; that is no fault.
  xdotool key --window "$window" "$@" 2> >(grep -v '^XGetInputFocus returned' >&2)
}

# wine_click WINDOW X Y [BUTTON]: moves the pointer to client coordinates X Y
# of WINDOW and clicks BUTTON (1 left, default; 2 middle; 3 right).
wine_click() {
  xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
}

# wine_launch_times FOLDER EXE N
#   Starts EXE N times, each time waiting for its window and closing it, and
#   prints the seconds from launch to window of each and their median.
wine_launch_times() {
  local folder="$1" exe="$2" runs="$3" times=() median
  for _ in $(seq "$runs"); do
    wine_launch "$folder" "$exe"
    wine_wait_window
    times+=("$WINE_WINDOW_SECONDS")
    wine_close_window "$WINE_WINDOW"
    wine_wait_exit "$WINE_PID" || wine_fail "$(basename "$exe") ended with an error"
  done
  median="$(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')"
  echo "launch to window: ${times[*]} s; median $median s"
}

# wine_until TIMEOUT_SECONDS COMMAND...: runs COMMAND every 0.1 s until it
# succeeds; fails after TIMEOUT_SECONDS.
wine_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# wine_screenshot OUT.png
#   Photographs the whole screen. Menus and drop-down lists read back black
#   from the root window under Xvfb, so each pop-up is taken from its own
#   window and pasted over the root's picture where it lies. Sets
#   WINE_POPUPS to the number of pop-ups pasted.
wine_screenshot() {
  local out="$1" shot="$WINE_SESSION_DIR/root.xwd"
  xwd -root -silent >"$shot" || wine_fail "xwd could not read the screen"
  local layers=() id x y n=0
  while read -r id x y _; do
    xwd -id "$id" -silent >"$WINE_SESSION_DIR/popup$n.xwd" || continue
    layers+=("xwd:$WINE_SESSION_DIR/popup$n.xwd" -geometry "+$x+$y" -composite)
    n=$((n + 1))
  done < <(python3 "$wine_session_here/x11_popups.py")
  WINE_POPUPS=$n
  convert "xwd:$shot" "${layers[@]}" "$out" || wine_fail "could not write $out"
}

# wine_close_window WINDOW: asks the window to close, as its close button
# would (WM_CLOSE reaches the program).
wine_close_window() {
  python3 "$wine_session_here/close_window.py" "$1"
}

wine_ended() { ! kill -0 "$1" 2>/dev/null; }

# wine_wait_exit PID [TIMEOUT_SECONDS]: waits until the program PID ends
# (default 30 s) and returns its exit code; fails when it does not end.
wine_wait_exit() {
  local pid="$1" timeout="${2:-30}"
  wine_until "$timeout" wine_ended "$pid" ||
    wine_fail "the program did not end within $timeout s"
  local status=0
  wait "$pid" || status=$?
  return "$status"
}
