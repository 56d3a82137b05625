// A full month for the printing tests: 20 staff, 6 types, December 2026 as
// the start-up and a month switch leave it, every day cell filled in a
// pattern (some empty, some marked) and every total counted.
#pragma once

#include <string>
#include <vector>

#include "core/day_headers.h"
#include "core/roster_model.h"
#include "core/totals.h"
#include "platform/cp932.h"
#include "session/session.h"

namespace rotab::testing {

inline const std::vector<std::string>& PrintStaffNames() {
  static const std::vector<std::string> names = {
      "青木 一郎", "井上 花子", "上田 健", "江藤 美咲", "小野 大輔", "加藤 由美", "木村 翔",
      "工藤 恵",   "小林 誠",   "斎藤 彩", "佐々木 亮", "清水 愛",   "鈴木 拓也", "高橋 舞",
      "田中 蓮",   "中村 優子", "西田 悠", "長谷川 陸", "藤田 結衣", "山本 颯太"};
  return names;
}

inline const std::vector<std::string>& PrintTypeNames() {
  static const std::vector<std::string> types = {"日勤", "夜勤", "早", "遅", "休", "明"};
  return types;
}

// The type text of a day cell in the pattern: every seventh cell is empty.
inline std::string PrintCellType(int col, int row) {
  const int k = (col * 3 + row * 5) % 7;
  return k == 6 ? std::string() : platform::Utf8ToCp932(PrintTypeNames()[k]);
}

inline RequestMark PrintCellMark(int col, int row) {
  const int k = (col + row * 2) % 11;
  return k == 0 ? 1 : k == 5 ? 2 : 0;
}

inline Roster MakePrintRoster(int staff = 20, Date month = {2026, 12, 1}) {
  Roster roster;
  roster.grid.SetRowCount(1 + staff);
  for (int row = 1; row <= staff; ++row) {
    const std::string& name = PrintStaffNames()[(row - 1) % PrintStaffNames().size()];
    roster.grid.SetText(RosterGrid::kNameColumn, row, platform::Utf8ToCp932(name));
  }
  for (const std::string& type : PrintTypeNames()) roster.types.Add(platform::Utf8ToCp932(type));
  WriteMarkCountHeader(roster);
  WriteTypeHeaders(roster);
  WriteTotalsLabels(roster);
  roster.target_month = month;
  roster.closing_rule = ClosingRule::kMonthEnd;
  WriteDayHeaders(roster);
  for (int row = 1; row <= staff; ++row) {
    for (int col = 1; col <= roster.grid.PeriodLength(); ++col) {
      roster.grid.SetText(col, row, PrintCellType(col, row));
      roster.grid.SetMark(col, row, PrintCellMark(col, row));
    }
  }
  RecountAll(roster);
  return roster;
}

}  // namespace rotab::testing
