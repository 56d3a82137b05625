# shellcheck shell=bash
# Sourced, not run: Wine's settings for running our Windows programs, shared by
# the Windows tests (scripts/windows-tests.sh) and the window session under
# Wine (tests/e2e/wine_session.sh).
#
# rotab_wine_env PREFIX LOCALE_DIR
#   A prefix of our own; the Japanese locale, made in LOCALE_DIR when missing,
#   so that the process code page is 932 as on a Japanese Windows; no messages
#   from Wine itself; no display (a session sets its own); none of the optional
#   parts (web engine, .NET, menu entries) that a new prefix would set up.
rotab_wine_env() {
  export WINEPREFIX=$1
  export LOCPATH=$2
  if [ ! -e "$LOCPATH/ja_JP.UTF-8/LC_CTYPE" ]; then
    mkdir -p "$LOCPATH"
    localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8"
  fi
  unset LANGUAGE LC_ALL LC_CTYPE LC_MESSAGES DISPLAY WAYLAND_DISPLAY
  export LANG=ja_JP.UTF-8
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

# rotab_wine_start
#   Starts Wine's server for $WINEPREFIX, making the prefix if it is new.
#   Wine's server and background services keep the output they were started
#   with open for as long as they live, and would otherwise hold a caller's
#   pipe (ctest's, a command substitution's) open; so they start here, with
#   /dev/null, and the server stays up (-p) until rotab_wine_stop. A new prefix
#   takes some seconds; run this in the background to overlap it with a build.
rotab_wine_start() {
  mkdir -p "$WINEPREFIX"
  wineserver -p >/dev/null 2>&1
  wineboot -i >/dev/null 2>&1
}

# rotab_wine_stop: ends every Wine process of $WINEPREFIX and its server.
rotab_wine_stop() {
  wineserver -k >/dev/null 2>&1 || true
}
