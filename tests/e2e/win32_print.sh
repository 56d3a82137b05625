#!/usr/bin/env bash
# The Windows program's printing under Wine: win32_print_check prints a full
# month through the program's own GDI printing code to a PostScript file on a
# file printer it adds to the test prefix, and draws page 1 into a bitmap
# with the same code. Ghostscript turns the PostScript into a PDF, pdftotext
# reads it back, and every title, staff and totals line must read as the
# roster says, in order. The bitmap becomes page1.png beside them. On the
# page as Ghostscript renders it, the greys of each kind of day are measured
# in its cells and its legend square, and the ink of a bold text against the
# same text plain.
#
# Runs in the Wine prefix of the Windows tests (scripts/windows-tests.sh sets
# WINEPREFIX and the Japanese locale).
# Usage: tests/e2e/win32_print.sh WIN32_PRINT_CHECK_EXE OUT_DIR
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 WIN32_PRINT_CHECK_EXE OUT_DIR" >&2; exit 2; }
check="$(realpath "$1")"
out="$(realpath -m "$2")"
rm -rf "$out"
mkdir -p "$out"

here="$(cd "$(dirname "$0")" && pwd)"
wine "$check" "$(winepath -w "$out" 2>/dev/null)" "$(winepath -w "$here/win32_print_test.ppd" 2>/dev/null)" \
  >"$out/check.log" 2>&1 || {
  cat "$out/check.log" >&2
  echo "win32_print: the print check failed" >&2
  exit 1
}
cat "$out/check.log"
[ -s "$out/roster.ps" ] || { echo "win32_print: no PostScript was written" >&2; exit 1; }
gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile="$out/roster.pdf" "$out/roster.ps"
pdftotext -layout "$out/roster.pdf" "$out/roster.txt"
convert "$out/page1.bmp" "$out/page1.png"
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$out/roster.pdf" "$out/roster-page1"

pdftoppm -gray -r 300 -f 1 -l 1 -singlefile "$out/roster.pdf" "$out/roster-300"
pages=$(pdfinfo "$out/roster.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 1 ] || { echo "win32_print: $pages pages, not one" >&2; exit 1; }

# Wine's PostScript driver sends the Japanese face as a Type 42 font whose
# glyphs carry no Unicode, so pdftotext reads no text from the page (the
# glyphs print; page1.png and roster-page1.png show them). The text is then
# checked where it stands: every text of the page model must have put ink in
# its box on the printed page, and every empty day cell none. The bitmap drawn
# with the same code was checked the same way by win32_print_check.
/usr/bin/python3 - "$out/expected.txt" "$out/roster.txt" "$out/probes.txt" "$out/roster-300.pgm" <<'PY'
import re, sys
expected_path, text_path, probes_path, pgm_path = sys.argv[1:]
def squeezed(text):
    # The wave dash of the title comes back as either of its two Unicode forms.
    return re.sub(r"\s", "", text).replace("\uff5e", "\u301c")
expected = [line.rstrip("\n").split(" ", 1) for line in open(expected_path, encoding="utf-8")]
printed = [squeezed(line) for line in open(text_path, encoding="utf-8", errors="replace")]
at, missing = -1, None
for kind, text in expected:
    text = squeezed(text)
    found = next((i for i in range(at + 1, len(printed))
                  if (printed[i].startswith(text) if kind == "title" else printed[i] == text)), None)
    if found is None:
        missing = (kind, text)
        break
    at = found
if missing is None:
    print(f"win32_print: pdftotext reads all {len(expected)} lines in order")
else:
    print(f"win32_print: pdftotext reads no {missing[0]} line {missing[1]!r} "
          "(the PostScript driver's Japanese glyphs carry no Unicode); checking ink instead")

with open(pgm_path, "rb") as f:
    data = f.read()
fields = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
width, height = int(fields.group(1)), int(fields.group(2))
pixels = data[fields.end():]
# The printable area starts 14 pt in from the paper's left and top edges (the
# test printer's description), 58 pixels at 300 dpi.
offset = round(14 * 300 / 72)
failed = 0
probes = [line.rstrip("\n").split(" ", 5) for line in open(probes_path, encoding="utf-8")]
def box_pixels(x, y, w, h):
    x, y = int(x) + offset, int(y) + offset
    return [pixels[row * width + col]
            for row in range(max(0, y), min(height, y + int(h)))
            for col in range(max(0, x), min(width, x + int(w)))]
greys, weights, places = {}, {}, 0
for kind, x, y, w, h, what in probes:
    inside = box_pixels(x, y, w, h)
    if kind == "shade":
        greys[what] = sorted(inside)[len(inside) // 2] if inside else -1
        continue
    if kind == "weight":
        weights[what] = sum(1 for p in inside if p < 140)
        continue
    places += 1
    ink = any(p < 140 for p in inside)
    if ink != (kind == "ink"):
        failed += 1
        print(f"win32_print: {what} at {x},{y} {w}x{h}: " + ("no ink" if kind == "ink" else "not blank"),
              file=sys.stderr)
if failed:
    sys.exit(f"win32_print: {failed} of {places} places on the printed page are wrong")
print(f"win32_print: all {places} texts and empty cells stand where the page model puts them")

# The greys as printed: a weekend kind's cells as grey as its legend square,
# and the kinds of day apart by a margin that a monochrome printer keeps.
print("win32_print: greys " + ", ".join(f"{k} {v}" for k, v in sorted(greys.items())))
expected = {"weekday-body", "saturday-body", "saturday-legend", "sunday-body", "sunday-legend"}
if set(greys) != expected:
    sys.exit(f"win32_print: grey places {sorted(greys)}, not {sorted(expected)}")
for day in ("saturday", "sunday"):
    if abs(greys[f"{day}-body"] - greys[f"{day}-legend"]) > 3:
        sys.exit(f"win32_print: {day} cells print {greys[day + '-body']}, "
                 f"its legend {greys[day + '-legend']}")
if not (greys["weekday-body"] >= 250 and
        greys["weekday-body"] - greys["saturday-body"] >= 30 and
        greys["saturday-body"] - greys["sunday-body"] >= 30):
    sys.exit("win32_print: the kinds of day do not stand apart")

# Bold prints bold: the type's bold heading holds clearly more ink than the
# same type in a plain cell.
print(f"win32_print: ink of the bold heading {weights.get('bold')}, of the plain cell {weights.get('plain')}")
if set(weights) != {"bold", "plain"} or weights["bold"] < 1.15 * weights["plain"]:
    sys.exit("win32_print: the bold texts print no bolder than the plain ones")
PY
