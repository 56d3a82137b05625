#!/usr/bin/env bash
# The program as a user starts it: from the process start to its window on
# the screen of a virtual X server, with the sample roster, and the peak
# resident memory once the window stands. Prints the median of N runs.
#
# Usage: bench/startup_x11.sh [path/to/rotab] [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="$(realpath "${1:-$root/build/shell/qt/rotab}")"
runs="${2:-9}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24' bash "$0" "$binary" "$runs"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
times=()
peaks=()
for _ in $(seq "$runs"); do
  rm -rf "$work/app" && mkdir "$work/app"
  cp "$binary" "$work/app/rotab"
  cp "$root"/sample/list1.txt "$root"/sample/list2.txt "$root"/sample/smpl.dat "$work/app/"
  start=$(date +%s%N)
  (cd "$work/app" && exec ./rotab) &
  pid=$!
  # xdotool's own --sync waits half a second between looks; look more often.
  until xdotool search --onlyvisible --name "ロタブ" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "startup_x11: the program ended early" >&2; exit 1; }
    sleep 0.01
  done
  end=$(date +%s%N)
  sleep 0.3
  peaks+=("$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  times+=($(((end - start) / 1000000)))
done
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
echo "start-up to visible window: median $(median "${times[@]}") ms over $runs runs (${times[*]})"
echo "peak resident memory: median $(median "${peaks[@]}") KiB"
