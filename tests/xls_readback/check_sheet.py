#!/usr/bin/python3
"""Reads tmp.xls back with xlrd and compares it cell by cell with the grids
it was written from.

usage: check_sheet.py <writer program> <work directory>

The writer exports a full roster to <work directory>/tmp.xls and dumps the
grids to grids.txt. This script places every grid cell on the sheet by the
export's layout rules, worked out here on its own, and checks that the sheet
holds exactly those cells: texts as text cells (CP932), counts as numbers,
empty counts as empty text cells, and nothing else anywhere.
"""
import os
import subprocess
import sys

try:
    import xlrd
except ImportError:
    sys.exit("xlrd is missing: install Debian's python3-xlrd and run this with /usr/bin/python3")


def load_grids(path):
    grid, marks, totals = {}, {}, {}
    with open(path, encoding="ascii") as dump:
        for line in dump:
            fields = line.split()
            text = b"" if fields[-1] == "-" else bytes.fromhex(fields[-1])
            col, row = int(fields[1]), int(fields[2])
            if fields[0] == "grid":
                grid[col, row] = text.decode("cp932")
                marks[col, row] = int(fields[3])
            else:
                totals[col, row] = text.decode("cp932")
    return grid, marks, totals


def expected_sheet(grid, marks, totals):
    """(sheet row, sheet column) -> (xlrd cell type, value)."""
    rows = 1 + max(r for (_, r) in grid)
    cells = {}

    def count(text):
        return (xlrd.XL_CELL_TEXT, "") if text == "" else (xlrd.XL_CELL_NUMBER, float(int(text)))

    for (c, r), text in grid.items():
        if c == 0:
            value = (xlrd.XL_CELL_TEXT, text)
        elif r == 0:
            value = (xlrd.XL_CELL_TEXT, text.replace("\r\n", "", 1))
        elif c <= 31:
            value = (xlrd.XL_CELL_TEXT, text + " " * {1: 1, 2: 2}.get(marks[c, r], 0))
        else:
            value = count(text)
        cells[r + 1, c + 1] = value
    for (c, r), text in totals.items():
        cells[rows + 2 + r, c + 1] = (xlrd.XL_CELL_TEXT, text) if c == 0 else count(text)
    return cells


def main():
    writer, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    for name in ("tmp.xls", "grids.txt"):
        if os.path.exists(os.path.join(work, name)):
            os.remove(os.path.join(work, name))
    subprocess.run([writer, work], check=True)

    grid, marks, totals = load_grids(os.path.join(work, "grids.txt"))
    if len(grid) != 39 * 21 or len(totals) != 32 * 7:
        sys.exit("unexpected grid dump: %d roster cells, %d totals cells" % (len(grid), len(totals)))
    want = expected_sheet(grid, marks, totals)

    book = xlrd.open_workbook(os.path.join(work, "tmp.xls"), encoding_override="cp932")
    if book.nsheets != 1:
        sys.exit("expected one sheet, found %d" % book.nsheets)
    sheet = book.sheet_by_index(0)

    faults = []
    rows = max(r for (r, _) in want) + 1
    cols = max(c for (_, c) in want) + 1
    if (sheet.nrows, sheet.ncols) != (rows, cols):
        faults.append("sheet is %d x %d, expected %d x %d" % (sheet.nrows, sheet.ncols, rows, cols))
    for r in range(max(rows, sheet.nrows)):
        for c in range(max(cols, sheet.ncols)):
            got = None
            if r < sheet.nrows and c < sheet.ncols:
                cell = sheet.cell(r, c)
                got = None if cell.ctype == xlrd.XL_CELL_EMPTY else (cell.ctype, cell.value)
            if got != want.get((r, c)):
                faults.append("sheet row %d column %d: got %r, expected %r" % (r, c, got, want.get((r, c))))

    numbers = sum(1 for kind, _ in want.values() if kind == xlrd.XL_CELL_NUMBER)
    marked = sum(1 for (c, r), m in marks.items() if m and 1 <= c <= 31 and r >= 1)
    if numbers < 100 or marked < 20:
        faults.append("roster too thin to prove much: %d counts, %d marks" % (numbers, marked))

    for fault in faults[:40]:
        print(fault)
    if faults:
        sys.exit("%d cells differ" % len(faults))
    print("tmp.xls matches the grids: %d cells, %d of them counts, %d marked days"
          % (len(want), numbers, marked))


if __name__ == "__main__":
    main()
