#!/usr/bin/env bash
# The program's start-up against the floor of any Qt program: in one virtual
# X server, starts the program (with the full roster as this month's file),
# the plain table window (bench/minimal_qt_window) and a bare Qt window by
# turns, and times each from the process start to the first paint of its
# window reaching the X server (bench/first_paint, with the DAMAGE
# extension). Prints the medians and the ratios program / floor.
#
# With --callgrind it also counts the instructions of each start-up under
# callgrind: the program runs under valgrind until its window's first paint
# reaches the server, and is then ended with SIGTERM, on which callgrind
# writes its counts; all three are stopped the same way. The count
# includes the little done between the paint and the signal.
#
# Usage: bench/startup_compare.sh [--runs N] [--callgrind] [BUILD_DIR]
#   BUILD_DIR defaults to build/ at the top of the tree; it must hold
#   shell/qt/rotab, bench/minimal_qt_window and bench/first_paint.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
runs=15
callgrind=0
build="$root/build"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --callgrind) callgrind=1; shift ;;
    *) build="$(realpath "$1")"; shift ;;
  esac
done
args=(--runs "$runs" "$build")
[ "$callgrind" = 1 ] && args+=(--callgrind)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24' bash "$0" "${args[@]}"
fi

first_paint="$build/bench/first_paint"
minimal="$build/bench/minimal_qt_window"
for file in "$build/shell/qt/rotab" "$minimal" "$first_paint"; do
  [ -x "$file" ] || { echo "startup_compare: $file is missing; build it first" >&2; exit 1; }
done

source "$here/full_roster.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The program reads its files beside itself.
mkdir "$work/app"
cp "$build/shell/qt/rotab" "$work/app/rotab"
write_full_roster "$work/app"

# The three programs timed, by turns: ours, the plain table window (the
# floor for a Qt program showing our data) and a bare Qt window of the same
# size (what Qt itself costs).
names=(rotab table bare)
labels=("rotab" "plain Qt table" "bare Qt window")
program_of() { # index: sets `title` and `program`
  case "$1" in
    0) title="ロタブ" program=(./rotab) ;;
    1) title="Qt table floor" program=("$minimal") ;;
    2) title="Qt table floor" program=("$minimal" --empty) ;;
  esac
}

# Prints the milliseconds to the first paint; fails unless the window that
# painted is the one of 872 × 547 (a message box carries the title too).
time_start() { # first_paint arguments...
  local out
  out="$(cd "$work/app" && "$first_paint" "$@")"
  case "$out" in
    *" window 872x547 "*) ;;
    *) echo "startup_compare: no paint of the main window: $out" >&2; return 1 ;;
  esac
  sleep 0.2 # the server repaints where the window was
  awk '{print $2}' <<<"$out"
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {
  print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

declare -A times
for i in 0 1 2; do
  program_of "$i"
  # One start of each first, untimed: the font caches and the page cache fill.
  time_start --title "$title" -- "${program[@]}" >/dev/null
  times[$i]=""
done
for round in $(seq "$runs"); do
  # Who goes first turns every round.
  for k in 0 1 2; do
    i=$(((round + k) % 3))
    program_of "$i"
    ms="$(time_start --title "$title" -- "${program[@]}")"
    times[$i]+=" $ms"
  done
done
declare -A medians
for i in 0 1 2; do
  medians[$i]="$(median ${times[$i]})"
  printf 'start to first paint, %-15s median %7s ms  (%s)\n' "${labels[$i]}:" "${medians[$i]}" \
    "${times[$i]# }"
done
echo "ratio rotab / plain Qt table: $(ratio "${medians[0]}" "${medians[1]}")"
echo "ratio rotab / bare Qt window: $(ratio "${medians[0]}" "${medians[2]}")"

[ "$callgrind" = 1 ] || exit 0
declare -A counts
for i in 0 1 2; do
  program_of "$i"
  out="$work/callgrind.${names[$i]}"
  time_start --timeout-ms 600000 --title "$title" -- valgrind --tool=callgrind \
    --callgrind-out-file="$out" "${program[@]}" >/dev/null 2>"$work/valgrind.log" ||
    { cat "$work/valgrind.log" >&2; exit 1; }
  counts[$i]="$(awk '/^summary:/ {print $2}' "$out")"
  printf 'instructions to first paint, %-15s %12s\n' "${labels[$i]}:" "${counts[$i]}"
done
echo "ratio rotab / plain Qt table: $(ratio "${counts[0]}" "${counts[1]}")"
echo "ratio rotab / bare Qt window: $(ratio "${counts[0]}" "${counts[2]}")"
