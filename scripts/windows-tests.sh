#!/usr/bin/env bash
# Builds the roster logic and its tests for 64-bit Windows with MinGW-w64 and
# runs them under Wine, in a fresh Wine prefix inside the build tree and with a
# Japanese locale, so that the process code page is 932 as on a Japanese
# Windows. The native window programs are tested in an X server of their own
# (tests/e2e/wine_session.sh), and the Windows package is made and checked
# (scripts/check-package.sh). Usage: scripts/windows-tests.sh [build directory,
# default build-win]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-win}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=${ROTAB_JOBS:-$(nproc)}

# The cross compiler, Wine and the locale sources, and for the window tests an
# X server, xdotool, xwd, ImageMagick and the fonts, and for the printing test
# Ghostscript and poppler; installed only when missing.
bash "$root/scripts/install-missing.sh" cmake g++-mingw-w64-x86-64-posix wine64 wine locales \
  xvfb xdotool x11-apps imagemagick fonts-ipafont-gothic fonts-morisawa-bizud-gothic fonts-wine ghostscript poppler-utils

# Wine's settings (scripts/wine-env.sh): a prefix of our own inside the build
# tree, the Japanese locale, no messages of Wine's own and no display.
started=$SECONDS
# shellcheck source=scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
rotab_wine_env "$build/wineprefix" "$build/locale"

# Every run starts from new prefixes: this one, and the one the window tests
# under Xvfb make for themselves (tests/e2e/wine_session.sh). Wine's server
# starts with /dev/null as its output and stays up until the end; the prefix
# is made while the build runs.
trap rotab_wine_stop EXIT
rotab_wine_stop
WINEPREFIX=$build/wineprefix-gui rotab_wine_stop
rm -rf "$WINEPREFIX" "$build/wineprefix-gui"
rotab_wine_start &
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
rotab_wine_stop
trap - EXIT

if [ "$status" -eq 0 ]; then
  echo "windows-tests: all tests passed under Wine ($((SECONDS - started)) s)"
else
  echo "windows-tests: FAILED under Wine ($((SECONDS - started)) s)" >&2
fi
exit "$status"
