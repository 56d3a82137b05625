// Fills a full-size roster (20 staff, 6 shift types, a 31-day period, marks
// of both levels, counts) and exports it to <dir>/tmp.xls; the grids as they
// stood go to <dir>/grids.txt for an independent reader to compare with:
//   grid <col> <row> <mark> <hex of the cell text>
//   totals <col> <row> <hex of the cell text>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/roster_model.h"
#include "core/text.h"
#include "export/export_command.h"

namespace {

using rotab::Roster;
using rotab::RosterGrid;
using rotab::TotalsGrid;

const char* const kStaff[20] = {
    "\x8D\xB2\x93\xA1",                  // 佐藤
    "\x97\xE9\x96\xD8",                  // 鈴木
    "\x8D\x82\x8B\xB4",                  // 高橋
    "\x93\x63\x92\x86",                  // 田中
    "\x88\xC9\x93\xA1",                  // 伊藤
    "\x93\x6E\x95\xD3",                  // 渡辺
    "\x8E\x52\x96\x7B",                  // 山本
    "\x92\x86\x91\xBA",                  // 中村
    "\x8F\xAC\x97\xD1",                  // 小林
    "\x89\xC1\x93\xA1",                  // 加藤
    "\x8B\x67\x93\x63",                  // 吉田
    "\x8E\x52\x93\x63\x81\x40\x89\xD4",  // 山田　花 (ideographic space)
    "\x8D\xB2\x81\x58\x96\xD8",          // 佐々木
    "\x8E\x52\x8C\xFB",                  // 山口
    "\x8F\xBC\x96\x7B",                  // 松本
    "\x88\xE4\x8F\xE3",                  // 井上
    "\x96\xD8\x91\xBA",                  // 木村
    "\x97\xD1 ",                         // 林, with the trailing blank of its list line
    "\xBB\xC4\xB3",                      // ｻﾄｳ, half-width
    "\x95\x5C\x90\xB4\x90\x85",          // 表清水: a trail byte 0x5C
};

const char* const kTypes[6] = {
    "\x93\xFA\x8B\xCE",  // 日勤
    "\x91\x81\x94\xD4",  // 早番
    "\x92\x78\x94\xD4",  // 遅番
    "\x96\xE9\x8B\xCE",  // 夜勤
    "\x96\xBE\x82\xAF",  // 明け
    "\xD6\xBA",          // ﾖｺ
};

// Day headers of a period from the 21st of a 31-day month to the 20th of the
// next, the first day a Thursday.
void WriteHeaders(Roster& roster) {
  RosterGrid& grid = roster.grid;
  for (int c = 1; c <= 31; ++c) {
    const int day = c <= 11 ? 20 + c : c - 11;
    grid.SetText(c, 0, std::to_string(day) + "\r\n" + rotab::sjis::kWeekdays[(c + 3) % 7]);
  }
  grid.SetText(RosterGrid::kMarkCountColumn, 0, std::string("\r\n") + rotab::sjis::kRequest);
  roster.totals.SetText(0, 0, rotab::sjis::kRequest);
  for (int i = 0; i < 6; ++i) {
    roster.types.Add(kTypes[i]);
    grid.SetText(RosterGrid::kFirstTypeCountColumn + i, 0, kTypes[i]);
    roster.totals.SetText(0, 1 + i, kTypes[i]);
  }
}

void FillDays(Roster& roster) {
  std::uint32_t state = 12345;
  auto next = [&state](int range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(range));
  };
  for (int r = 1; r <= 20; ++r) {
    for (int c = 1; c <= 31; ++c) {
      const int pick = next(8);  // 6 types, two chances of a free day
      roster.grid.SetText(c, r, pick < 6 ? kTypes[pick] : "");
      const int mark = next(10);
      roster.grid.SetMark(c, r, mark == 0 ? 1 : mark == 1 ? 2 : 0);
    }
  }
  // A whole staff row left free shows the empty counts.
  for (int c = 1; c <= 31; ++c) {
    roster.grid.SetText(c, 20, "");
    roster.grid.SetMark(c, 20, 0);
  }
}

void Count(Roster& roster) {
  int day_marks[32] = {};
  int day_types[32][6] = {};
  for (int r = 1; r <= 20; ++r) {
    int marks = 0;
    int types[6] = {};
    for (int c = 1; c <= 31; ++c) {
      if (roster.grid.Mark(c, r) != 0) {
        ++marks;
        ++day_marks[c];
      }
      for (int t = 0; t < 6; ++t) {
        if (roster.grid.Text(c, r) == kTypes[t]) {
          ++types[t];
          ++day_types[c][t];
        }
      }
    }
    roster.grid.SetText(RosterGrid::kMarkCountColumn, r, rotab::CountText(marks));
    for (int t = 0; t < 6; ++t) {
      roster.grid.SetText(RosterGrid::kFirstTypeCountColumn + t, r, rotab::CountText(types[t]));
    }
  }
  for (int c = 1; c <= 31; ++c) {
    roster.totals.SetText(c, 0, rotab::CountText(day_marks[c]));
    for (int t = 0; t < 6; ++t) roster.totals.SetText(c, 1 + t, rotab::CountText(day_types[c][t]));
  }
}

std::string Hex(const std::string& bytes) {
  std::string hex;
  char digits[3];
  for (unsigned char b : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    hex += digits;
  }
  return hex.empty() ? "-" : hex;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  if (dir.back() != '/') dir += '/';

  Roster roster;
  roster.grid.SetRowCount(21);
  for (int r = 1; r <= 20; ++r) roster.grid.SetText(0, r, kStaff[r - 1]);
  WriteHeaders(roster);
  FillDays(roster);
  Count(roster);

  if (rotab::RunExport(roster, dir) != rotab::ExportResult::kWritten) {
    std::fprintf(stderr, "tmp.xls is in use\n");
    return 1;
  }
  std::ofstream dump(dir + "grids.txt");
  for (int c = 0; c < RosterGrid::kColumns; ++c)
    for (int r = 0; r < roster.grid.RowCount(); ++r)
      dump << "grid " << c << ' ' << r << ' ' << roster.grid.Mark(c, r) << ' '
           << Hex(roster.grid.Text(c, r)) << '\n';
  for (int c = 0; c < TotalsGrid::kColumns; ++c)
    for (int r = 0; r < TotalsGrid::kRows; ++r)
      dump << "totals " << c << ' ' << r << ' ' << Hex(roster.totals.Text(c, r)) << '\n';
  return dump ? 0 : 1;
}
