#include "storage/month_file.h"

#include <climits>
#include <cstdint>

#include "core/text.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "platform/files.h"

namespace rotab {
namespace {

constexpr char kNotAnInteger[] = "'%s' は整数ではありません";
constexpr char kIndexOutOfRange[] = "リストのインデックスが範囲を超えています (%d)";

// A line written for a period up to three days shorter still reaches the
// columns a longer period adds.
constexpr char kAppendedFields[] = ",,,,";

constexpr int kAlwaysInPeriod = 28;

bool SkipsColumn(const RosterGrid& grid, int col) {
  return col > kAlwaysInPeriod && !grid.InPeriod(col);
}

int DayCode(const Roster& roster, int col, int row) {
  const int type_number = roster.types.TypeIndexOf(roster.grid.Text(col, row)) + 1;
  return type_number + 10 * roster.grid.Mark(col, row);
}

void PutDayCode(Roster& roster, int col, int row, int code) {
  if (code >= 10 && code <= 19) {
    roster.grid.SetMark(col, row, 1);
  } else if (code >= 20 && code <= 29) {
    roster.grid.SetMark(col, row, 2);
  }
  const int type_number = code > 19 ? code - 20 : code >= 10 ? code - 10 : code;
  const bool known = type_number >= 1 && type_number <= roster.types.Count();
  roster.grid.SetText(col, row, known ? roster.types.TypeAt(type_number - 1) : std::string());
}

bool IsBlank(unsigned char byte) { return byte >= 1 && byte <= ' '; }

// How many rows above `row` carry its name: the row owns the line of that
// name that comes after as many others.
int OccurrenceOfName(const RosterGrid& grid, int row) {
  int occurrence = 0;
  for (int earlier = 1; earlier < row; ++earlier) {
    if (EqualsIgnoringLatinCase(grid.Text(RosterGrid::kNameColumn, earlier),
                                grid.Text(RosterGrid::kNameColumn, row))) {
      ++occurrence;
    }
  }
  return occurrence;
}

struct KeyedLine {
  std::string_view name;   // before the first "="
  std::string_view value;  // after it
};

std::vector<KeyedLine> KeyedLines(const std::vector<std::string>& lines) {
  std::vector<KeyedLine> keyed;
  for (const std::string& line : lines) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string_view view(line);
    keyed.push_back({view.substr(0, equals), view.substr(equals + 1)});
  }
  return keyed;
}

const KeyedLine* FindLine(const std::vector<KeyedLine>& keyed, const std::string& name,
                          int occurrence) {
  for (const KeyedLine& line : keyed) {
    if (EqualsIgnoringLatinCase(line.name, name) && occurrence-- == 0) return &line;
  }
  return nullptr;
}

void LoadRow(Roster& roster, int row, std::string_view value) {
  std::string text(value);
  text += kAppendedFields;
  const std::vector<std::string> fields = SplitFields(text);
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
    if (SkipsColumn(roster.grid, col)) continue;
    const std::size_t index = col - 1;
    if (index >= fields.size()) throw Error(FormatMessage(kIndexOutOfRange, std::to_string(index)));
    if (fields[index].empty()) continue;
    PutDayCode(roster, col, row, FieldToInteger(fields[index]));
  }
}

}  // namespace

std::string MonthFilePath(const Roster& roster) {
  return roster.app_dir + FormatYearMonth(roster.target_month.value()) + ".txt";
}

std::string MonthBackupPath(const Roster& roster) {
  return roster.app_dir + FormatYearMonth(roster.target_month.value()) + ".bak";
}

std::vector<std::string> SplitFields(std::string_view value) {
  value = value.substr(0, value.find('\0'));
  const std::size_t size = value.size();
  auto at = [&](std::size_t i) -> unsigned char { return i < size ? value[i] : 0; };
  // A lead byte and the byte after it are one character: it neither ends a
  // field nor is taken apart.
  auto next = [&](std::size_t i) { return IsLeadByte(at(i)) && at(i + 1) != 0 ? i + 2 : i + 1; };

  std::vector<std::string> fields;
  std::size_t p = 0;
  while (IsBlank(at(p))) ++p;
  while (at(p) != 0) {
    std::string field;
    if (at(p) == '"') {
      ++p;
      while (at(p) != 0) {
        if (at(p) == '"') {
          if (at(p + 1) != '"') {
            ++p;
            break;
          }
          ++p;
        }
        field += value[p++];
      }
    } else {
      const std::size_t start = p;
      while (at(p) > ' ' && at(p) != ',') p = next(p);
      field.assign(value.substr(start, p - start));
    }
    fields.push_back(std::move(field));
    while (IsBlank(at(p))) ++p;
    if (at(p) == ',') {
      if (at(p + 1) == 0) fields.emplace_back();
      do {
        ++p;
      } while (IsBlank(at(p)));
    }
  }
  return fields;
}

int FieldToInteger(const std::string& field) {
  auto fail = [&]() -> int {
    throw Error(FormatMessage(kNotAnInteger, platform::Cp932ToUtf8(field)));
  };
  std::size_t p = 0;
  while (p < field.size() && field[p] == ' ') ++p;
  bool negative = false;
  if (p < field.size() && (field[p] == '+' || field[p] == '-')) negative = field[p++] == '-';
  int base = 10;
  if (p < field.size() && field[p] == '$') {
    base = 16;
    ++p;
  }
  if (p == field.size()) return fail();
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
  std::int64_t magnitude = 0;
  for (; p < field.size(); ++p) {
    const char c = field[p];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return fail();
    }
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return fail();
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

std::string FormatMonthFile(const Roster& roster) {
  const RosterGrid& grid = roster.grid;
  const int staff = grid.StaffCount();
  const int days = grid.PeriodLength();

  std::vector<std::string> values(staff + 1);
  std::vector<bool> has_data(staff + 1, false);
  for (int row = 1; row <= staff; ++row) {
    std::string& value = values[row];
    for (int col = RosterGrid::kFirstDayColumn; col <= days; ++col) {
      if (col > RosterGrid::kFirstDayColumn) value += ',';
      const int code = DayCode(roster, col, row);
      if (code == 0) continue;
      value += std::to_string(code);
      has_data[row] = true;
    }
  }

  // A row without data is written all the same when another row of its name
  // has data: it holds the place that keeps the later rows' lines theirs.
  auto group_has_data = [&](int row) {
    for (int other = 1; other <= staff; ++other) {
      if (has_data[other] && EqualsIgnoringLatinCase(grid.Text(RosterGrid::kNameColumn, other),
                                                     grid.Text(RosterGrid::kNameColumn, row))) {
        return true;
      }
    }
    return false;
  };

  std::string content;
  for (int row = 1; row <= staff; ++row) {
    if (!has_data[row] && !group_has_data(row)) continue;
    content += grid.Text(RosterGrid::kNameColumn, row);
    content += '=';
    content += values[row];
    content += "\r\n";
  }
  return content;
}

void ParseMonthFile(Roster& roster, const std::string& content) {
  const std::vector<std::string> lines = SplitLines(content);
  const std::vector<KeyedLine> keyed = KeyedLines(lines);
  for (int row = 1; row <= roster.grid.StaffCount(); ++row) {
    const KeyedLine* line = FindLine(keyed, roster.grid.Text(RosterGrid::kNameColumn, row),
                                     OccurrenceOfName(roster.grid, row));
    if (line == nullptr || line->value.empty()) continue;
    LoadRow(roster, row, line->value);
  }
}

void SaveMonth(const Roster& roster) {
  platform::ReplaceFileContent(MonthFilePath(roster), FormatMonthFile(roster),
                               MonthBackupPath(roster));
}

void LoadMonth(Roster& roster) {
  const std::string path = MonthFilePath(roster);
  if (!platform::FileExists(path)) return;
  ParseMonthFile(roster, platform::ReadWholeFile(path));
}

}  // namespace rotab
