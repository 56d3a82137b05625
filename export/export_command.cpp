#include "export/export_command.h"

#include <charconv>
#include <cstdint>

#include "platform/cp932.h"
#include "platform/error.h"
#include "platform/files.h"

namespace rotab {
namespace {

// The sheet is made in memory and goes to the file in one write: a write
// per record would cost a system call for every few bytes.
class MemorySink : public ByteSink {
 public:
  std::size_t Write(const void* data, std::size_t size) override {
    bytes.append(static_cast<const char*>(data), size);
    return size;
  }
  std::string bytes;
};

// Sheet coordinates are 16-bit; the grids stay far below that.
std::uint16_t Coordinate(int value) { return static_cast<std::uint16_t>(value); }

// Count cells hold decimal text written by the totals; anything else is
// refused as the runtime refuses a text that is no integer.
std::int32_t CountValue(const std::string& text) {
  std::int32_t value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) {
    throw Error(FormatMessage("'%s' は整数ではありません", platform::Cp932ToUtf8(text)));
  }
  return value;
}

void WriteCountCell(ByteSink& out, int sheet_col, int sheet_row, const std::string& text) {
  if (text.empty()) {
    WriteLabelCell(out, Coordinate(sheet_col), Coordinate(sheet_row), "");
  } else {
    WriteRkCell(out, Coordinate(sheet_col), Coordinate(sheet_row), CountValue(text));
  }
}

std::string HeaderForSheet(std::string header) {
  // The day headers break the line between day and weekday for the grid; on
  // the sheet they stand on one line. Only the first break goes.
  const auto at = header.find("\r\n");
  if (at != std::string::npos) header.erase(at, 2);
  return header;
}

std::string DayCellForSheet(const std::string& text, RequestMark mark) {
  if (mark == 1) return text + " ";
  if (mark == 2) return text + "  ";
  return text;
}

}  // namespace

std::string ExportPath(const std::string& program_dir) { return program_dir + kExportFileName; }

std::string WorkbookPath(const std::string& program_dir) { return program_dir + kWorkbookFileName; }

void WriteGridsToSheet(const Roster& roster, ByteSink& out) {
  const RosterGrid& grid = roster.grid;
  const TotalsGrid& totals = roster.totals;
  const int rows = grid.RowCount();

  WriteBof(out, 0);
  for (int c = 0; c < RosterGrid::kColumns; ++c) {
    for (int r = 0; r < rows; ++r) {
      const std::string& text = grid.Text(c, r);
      const int sheet_col = c + 1;
      const int sheet_row = r + 1;
      if (c == RosterGrid::kNameColumn) {
        WriteLabelCell(out, Coordinate(sheet_col), Coordinate(sheet_row), text);
      } else if (r == 0) {
        WriteLabelCell(out, Coordinate(sheet_col), Coordinate(sheet_row), HeaderForSheet(text));
      } else if (c <= RosterGrid::kLastDayColumn) {
        WriteLabelCell(out, Coordinate(sheet_col), Coordinate(sheet_row),
                       DayCellForSheet(text, grid.Mark(c, r)));
      } else {
        WriteCountCell(out, sheet_col, sheet_row, text);
      }
    }
  }
  // One empty sheet row between the roster and its totals.
  const int first_totals_row = rows + 2;
  for (int c = 0; c < TotalsGrid::kColumns; ++c) {
    for (int r = 0; r < TotalsGrid::kRows; ++r) {
      const std::string& text = totals.Text(c, r);
      if (c == 0) {
        WriteLabelCell(out, Coordinate(c + 1), Coordinate(first_totals_row + r), text);
      } else {
        WriteCountCell(out, c + 1, first_totals_row + r, text);
      }
    }
  }
  WriteEof(out);
}

void ExportGridsToXls(const Roster& roster, const std::string& path) {
  MemorySink sheet;
  WriteGridsToSheet(roster, sheet);
  platform::WriteFileAtOnce(path, sheet.bytes);
}

ExportResult RunExport(const Roster& roster, const std::string& program_dir) {
  const std::string path = ExportPath(program_dir);
  // Another program may still take the file between this test and the
  // write; on Windows that shows as the write's error, elsewhere it keeps the
  // file it opened, and the new one takes the name.
  if (platform::IsFileInUse(path)) return ExportResult::kInUse;
  ExportGridsToXls(roster, path);
  return ExportResult::kWritten;
}

}  // namespace rotab
