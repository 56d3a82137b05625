#!/usr/bin/env bash
# The Windows program's print path as a user takes it, under Wine and Xvfb:
# the test's PostScript file printer (added by win32_print_check, which also
# makes it the default printer) stands in the prefix; Ctrl+P in the window
# opens the system's print dialog, Return prints. Wine writes a job for the
# "FILE:" port to a file of that name in the program's folder; it must be one
# landscape A4 page. Cancelling the dialog must print nothing and say nothing,
# and printing must leave the program's files as they were.
#
# Usage: tests/e2e/win32_print_dialog.sh ROTAB_EXE WIN32_PRINT_CHECK_EXE PREFIX_DIR
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
[ $# -eq 3 ] || {
  echo "usage: $0 ROTAB_EXE WIN32_PRINT_CHECK_EXE PREFIX_DIR" >&2
  exit 2
}
exe="$(realpath "$1")"
check="$(realpath "$2")"
prefix="$3"

# shellcheck source=tests/e2e/wine_session.sh
source "$here/wine_session.sh"
wine_session_start "$prefix"
work="$(mktemp -d)"
wine_at_exit "rm -rf '$work'"
mkdir "$work/app" "$work/check"
cp "$here/../../sample/"* "$work/app/"
cp "$exe" "$work/app/rotab.exe"
wine "$check" "$(winepath -w "$work/check" 2>/dev/null)" \
  "$(winepath -w "$here/win32_print_test.ppd" 2>/dev/null)" >"$work/check.log" 2>&1 ||
  { cat "$work/check.log" >&2; wine_fail "the file printer could not be added"; }

wine_launch "$work/app" "$work/app/rotab.exe"
wine_wait_window
job="$work/app/FILE:"
dialog_open() { xdotool search --onlyvisible --name '^印刷$' >/dev/null 2>&1; }
dialog_gone() { ! dialog_open; }
# The program's files, but "init.ini", which closing writes.
files_of_program() { find "$work/app" -maxdepth 1 -type f ! -name init.ini -printf '%f %s %T@\n' | sort; }
files_before="$(files_of_program)"

# Cancelled: no job, no message.
wine_key "$WINE_WINDOW" ctrl+p
wine_until 20 dialog_open || wine_fail "Ctrl+P opened no print dialog"
xdotool key --window "$(xdotool search --onlyvisible --name '^印刷$' | head -1)" Escape
wine_until 10 dialog_gone || wine_fail "the print dialog did not close on Escape"
sleep 1
[ ! -e "$job" ] || wine_fail "a cancelled dialog printed"
[ "$(xdotool search --onlyvisible --name '^ロタブ$' | wc -l)" -eq 1 ] ||
  wine_fail "a cancelled dialog left a message"

# Printed: one landscape A4 page.
wine_key "$WINE_WINDOW" ctrl+p
wine_until 20 dialog_open || wine_fail "Ctrl+P opened no print dialog the second time"
xdotool key --window "$(xdotool search --onlyvisible --name '^印刷$' | head -1)" Return
job_done() { [ -s "$job" ] && grep -q '%%EOF' "$job"; }
wine_until 30 job_done || wine_fail "no print job was written"
[ "$(xdotool search --onlyvisible --name '^ロタブ$' | wc -l)" -eq 1 ] ||
  wine_fail "printing left a message"
grep -q '^%%Orientation: Landscape' "$job" || wine_fail "the job is not landscape"
gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile="$work/job.pdf" "$job"
info="$(pdfinfo "$work/job.pdf")"
grep -q '^Pages: *1$' <<<"$info" || wine_fail "the job is not one page: $info"
grep -q '^Page size: *595 x 842 pts (A4)' <<<"$info" || wine_fail "the job is not A4: $info"
grep -q '^Page rot: *90$' <<<"$info" || wine_fail "the job's page is not turned: $info"
rm -f "$job"

wine_close_window "$WINE_WINDOW"
wine_wait_exit "$WINE_PID" || wine_fail "the program ended with an error"
diff <(echo "$files_before") <(files_of_program) >&2 || wine_fail "printing changed the program's files"
echo "win32_print_dialog: Ctrl+P, cancel and print took the system dialog; one landscape A4 page"
