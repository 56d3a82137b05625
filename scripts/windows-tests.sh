#!/usr/bin/env bash
# Builds the roster logic and its tests for 64-bit Windows with MinGW-w64 and
# runs them under Wine, in a fresh Wine prefix inside the build tree and with a
# Japanese locale, so that the process code page is 932 as on a Japanese
# Windows. Usage: scripts/windows-tests.sh [build directory, default build-win]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-win}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=${ROTAB_JOBS:-$(nproc)}

# The cross compiler, Wine and the locale sources, installed only when missing.
bash "$root/scripts/install-missing.sh" cmake g++-mingw-w64-x86-64-posix wine64 wine locales

# Wine's settings: a prefix of our own, the Japanese locale from the build
# tree, no messages of its own, no display, and none of the optional parts
# (web engine, .NET, menu entries) that a new prefix would otherwise set up.
started=$SECONDS
export WINEPREFIX=$build/wineprefix
export LOCPATH=$build/locale
if [ ! -e "$LOCPATH/ja_JP.UTF-8/LC_CTYPE" ]; then
  mkdir -p "$LOCPATH"
  localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8"
fi
unset LANGUAGE LC_ALL LC_CTYPE LC_MESSAGES DISPLAY WAYLAND_DISPLAY
export LANG=ja_JP.UTF-8
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Every run starts from a new prefix. Wine's server and background services
# keep the output they were started with open for as long as they live, and
# would otherwise start with the first test and hold ctest's pipe open; so
# they start here, with /dev/null, and the server stays up (-p) until the end.
# The prefix is made while the build runs.
stop_wine() { wineserver -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT
stop_wine
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1
wineboot -i >/dev/null 2>&1 &
boot=$!

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

wait "$boot"

# Now and then Wine's own loader fails an assertion while a test process
# ends, after the test passed; a second run tells that apart from a failure.
status=0
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 --repeat until-pass:2 ||
  status=$?
stop_wine
trap - EXIT

if [ "$status" -eq 0 ]; then
  echo "windows-tests: all tests passed under Wine ($((SECONDS - started)) s)"
else
  echo "windows-tests: FAILED under Wine ($((SECONDS - started)) s)" >&2
fi
exit "$status"
