#!/usr/bin/env bash
# Key to screen, the program against the plain Qt table: in one virtual X
# server, starts the program (with the full roster as this month's file) and
# bench/minimal_qt_window side by side, and has bench/key_to_screen time, by
# turns, a digit edit and an arrow key on the roster and an arrow key on the
# plain table. Prints the medians and the ratios digit edit / plain arrow and
# our arrow / plain arrow. Fails when a key draws nothing or leaves the cells
# it must change as they were.
#
# Usage: bench/key_compare.sh [--keys N] [--conditions FILE] [BUILD_DIR]
#   N key presses of each kind (31); FILE a work conditions file to start
#   with as "need.txt" (so that days short of their needs are marked);
#   BUILD_DIR defaults to build/ at the top of the tree and must hold
#   shell/qt/rotab, bench/minimal_qt_window and bench/key_to_screen.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
keys=31
conditions=""
build="$root/build"
while [ $# -gt 0 ]; do
  case "$1" in
    --keys) keys="$2"; shift 2 ;;
    --conditions) conditions="$(realpath "$2")"; shift 2 ;;
    *) build="$(realpath "$1")"; shift ;;
  esac
done
if [ -z "${DISPLAY:-}" ]; then
  args=(--keys "$keys")
  [ -n "$conditions" ] && args+=(--conditions "$conditions")
  exec xvfb-run -a -s '-screen 0 1840x800x24' bash "$0" "${args[@]}" "$build"
fi

key_to_screen="$build/bench/key_to_screen"
minimal="$build/bench/minimal_qt_window"
for file in "$build/shell/qt/rotab" "$minimal" "$key_to_screen"; do
  [ -x "$file" ] || { echo "key_compare: $file is missing; build it first" >&2; exit 1; }
done

source "$here/full_roster.sh"
work="$(mktemp -d)"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$work/app"
cp "$build/shell/qt/rotab" "$work/app/rotab"
# Side by side: no window covers a cell of the other.
write_full_roster "$work/app" 30 100
[ -z "$conditions" ] || cp "$conditions" "$work/app/need.txt"
(cd "$work/app" && exec ./rotab) &
pids+=($!)
"$minimal" --at 920,100 &
pids+=($!)

"$key_to_screen" --keys "$keys" "rotab_digit:digit:ロタブ" "rotab_arrow:arrow:ロタブ" \
  "table_arrow:arrow:Qt table floor" | tee "$work/out"
median_of() { awk -v label="$1" '$2 == label {print $4}' "$work/out"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
plain="$(median_of table_arrow)"
echo "ratio digit edit / plain arrow: $(ratio "$(median_of rotab_digit)" "$plain")"
echo "ratio our arrow / plain arrow:  $(ratio "$(median_of rotab_arrow)" "$plain")"
