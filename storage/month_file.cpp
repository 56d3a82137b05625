#include "storage/month_file.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "core/list_files.h"
#include "core/text.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "platform/files.h"

namespace rotab {
namespace {

constexpr char kNotAnInteger[] = "'%s' は整数ではありません";
constexpr char kIndexOutOfRange[] = "リストのインデックスが範囲を超えています (%d)";
constexpr char kSurplusLineReason[] = "同じ名前の職員の数より、その名前の行が多くあります";
constexpr char kLineOfNoStaffReason[] = "職員リストにない名前「%s」の行です";
constexpr char kLineWithoutNameReason[] = "「名前=記号」の形でない行です";
constexpr char kBeyondLastDayReason[] = "32 番目から後ろの欄は、どの日にも当たりません";
constexpr char kUnplacedCodeReason[] =
    "記号 %s の種別（種別リストの %d 番目）は、リストにないか、空の行か、それより前の種別と同じ名前"
    "のため、表示できません";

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
  std::string_view name;   // before the last "="
  std::string_view value;  // after it
  int number;              // 1-based line of the file
};

std::vector<KeyedLine> KeyedLines(const std::vector<std::string>& lines) {
  std::vector<KeyedLine> keyed;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The name ends at the last "=": codes never hold one, and a name may.
    const auto equals = lines[i].rfind('=');
    if (equals == std::string::npos) continue;
    const std::string_view view(lines[i]);
    keyed.push_back({view.substr(0, equals), view.substr(equals + 1), static_cast<int>(i) + 1});
  }
  return keyed;
}

// The name of the first staff row that a line keyed `key` belongs to.
std::optional<std::string> StaffNameOf(const RosterGrid& grid, std::string_view key) {
  for (int row = 1; row <= grid.StaffCount(); ++row) {
    const std::string& name = grid.Text(RosterGrid::kNameColumn, row);
    if (EqualsIgnoringLatinCase(name, key)) return name;
  }
  return std::nullopt;
}

const KeyedLine* FindLine(const std::vector<KeyedLine>& keyed, const std::string& name,
                          int occurrence) {
  for (const KeyedLine& line : keyed) {
    if (EqualsIgnoringLatinCase(line.name, name) && occurrence-- == 0) return &line;
  }
  return nullptr;
}

// What reading a line's value found besides the cells it set.
struct RowReading {
  int unplaced_code_col = 0;  // the first day whose code the cell can't hold; 0 for none
  int unplaced_code = 0;
  bool beyond_period = false;    // codes for days beyond the period were kept aside
  bool beyond_last_day = false;  // fields after the 31st hold something
};

RowReading LoadRow(Roster& roster, int row, std::string_view value) {
  std::string text(value);
  text += kAppendedFields;
  const std::vector<std::string> fields = SplitFields(text);
  RowReading reading;
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
    const std::size_t index = col - 1;
    if (SkipsColumn(roster.grid, col)) {
      // A line written for a longer period: its last days are kept, unseen.
      if (index >= fields.size() || fields[index].empty()) continue;
      const int code = FieldToInteger(fields[index]);
      if (code == 0) continue;
      roster.codes_beyond_period.resize(roster.grid.RowCount());
      roster.codes_beyond_period[row][col - (kAlwaysInPeriod + 1)] = code;
      reading.beyond_period = true;
      continue;
    }
    if (index >= fields.size()) throw Error(FormatMessage(kIndexOutOfRange, std::to_string(index)));
    if (fields[index].empty()) continue;
    const int code = FieldToInteger(fields[index]);
    PutDayCode(roster, col, row, code);
    // A code the cell can't hold (a type the list lacks, a blank or repeated
    // type line, a code no save writes) would be saved as another.
    if (DayCode(roster, col, row) != code && reading.unplaced_code_col == 0) {
      reading.unplaced_code_col = col;
      reading.unplaced_code = code;
    }
  }
  for (std::size_t index = RosterGrid::kLastDayColumn; index < fields.size(); ++index) {
    if (!fields[index].empty()) reading.beyond_last_day = true;
  }
  return reading;
}

// True when a line's value holds anything but separators: its loss would lose data.
bool HoldsData(std::string_view value) {
  for (const char c : value) {
    if (static_cast<unsigned char>(c) > ' ' && c != ',') return true;
  }
  return false;
}

// The type number of a code, as a load reads it.
int TypeNumberOf(int code) { return code > 19 ? code - 20 : code >= 10 ? code - 10 : code; }

std::string ShortfallNotice(const std::string& path, const LoadShortfall& shortfall) {
  using platform::Utf8ToCp932;
  using Kind = LoadShortfall::Kind;
  std::string notice =
      Utf8ToCp932(ShortfallReason(shortfall) + "\nファイル: " + platform::PathForMessages(path) +
                  "\n" + std::to_string(shortfall.line) + " 行目");
  if (shortfall.staff_name) {
    notice += shortfall.staff_name->empty()
                  ? Utf8ToCp932("（名前のない職員の行）")
                  : Utf8ToCp932("（職員「") + *shortfall.staff_name + Utf8ToCp932("」）");
  }
  const char* what_was_done = "で読み込みが止まりました。";
  if (shortfall.kind == Kind::kSurplusLine || shortfall.kind == Kind::kUnplacedLine) {
    what_was_done = "は読み込んでいません。";
  } else if (shortfall.kind == Kind::kUnplacedCode) {
    what_was_done = "の、その日のマスは種別なしで表示しています。";
  } else if (shortfall.kind == Kind::kFieldsBeyondLastDay) {
    what_was_done = "は、31 日目までを読み込みました。";
  }
  notice +=
      Utf8ToCp932(std::string(what_was_done) +
                  "\nこの月は、ファイルの内容の一部だけが表示されています。" + kKeptOnSaveNote);
  return notice;
}

}  // namespace

std::string ShortfallReason(const LoadShortfall& shortfall) {
  using Kind = LoadShortfall::Kind;
  return shortfall.kind == Kind::kZeroByte      ? kCutAtZeroByteText
         : shortfall.kind == Kind::kSurplusLine ? kSurplusLineReason
                                                : shortfall.reason;
}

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
    // Days beyond the period that the file held stay where they were.
    int last_col = days;
    std::array<int, 3> beyond{0, 0, 0};
    if (static_cast<std::size_t>(row) < roster.codes_beyond_period.size()) {
      beyond = roster.codes_beyond_period[row];
      for (int col = days + 1; col <= RosterGrid::kLastDayColumn; ++col) {
        if (beyond[col - (kAlwaysInPeriod + 1)] != 0) last_col = col;
      }
    }
    for (int col = RosterGrid::kFirstDayColumn; col <= last_col; ++col) {
      if (col > RosterGrid::kFirstDayColumn) value += ',';
      const int code =
          col <= days ? DayCode(roster, col, row) : beyond[col - (kAlwaysInPeriod + 1)];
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

std::optional<LoadShortfall> ParseMonthFile(Roster& roster, const std::string& content,
                                            MonthReadingNotes* notes) {
  // The text ends at a zero byte. A month file saved as UTF-8 is read as one
  // in CP932; its lines stay where they were.
  const std::string_view before_zero = std::string_view(content).substr(0, content.find('\0'));
  const std::string text = DataTextAsCp932(before_zero);
  const std::vector<std::string> lines = SplitLines(text);
  const std::vector<KeyedLine> keyed = KeyedLines(lines);
  std::vector<bool> taken(keyed.size(), false);
  roster.codes_beyond_period.assign(roster.grid.RowCount(), {0, 0, 0});
  std::optional<LoadShortfall> unplaced_code;
  for (int row = 1; row <= roster.grid.StaffCount(); ++row) {
    const std::string& name = roster.grid.Text(RosterGrid::kNameColumn, row);
    const KeyedLine* line = FindLine(keyed, name, OccurrenceOfName(roster.grid, row));
    if (line == nullptr) continue;
    taken[static_cast<std::size_t>(line - keyed.data())] = true;
    if (line->value.empty()) continue;
    RowReading reading;
    try {
      reading = LoadRow(roster, row, line->value);
    } catch (const Error& error) {
      return LoadShortfall{LoadShortfall::Kind::kFailedField, line->number, name, error.what()};
    }
    if (reading.unplaced_code_col != 0 && !unplaced_code) {
      unplaced_code = LoadShortfall{
          LoadShortfall::Kind::kUnplacedCode, line->number, name,
          FormatMessage(FormatMessage(kUnplacedCodeReason, std::to_string(reading.unplaced_code)),
                        std::to_string(TypeNumberOf(reading.unplaced_code)))};
    }
    if (reading.beyond_last_day && !unplaced_code) {
      unplaced_code = LoadShortfall{LoadShortfall::Kind::kFieldsBeyondLastDay, line->number, name,
                                    kBeyondLastDayReason};
    }
    if (reading.beyond_period && notes != nullptr && notes->first_line_beyond_period == 0) {
      notes->first_line_beyond_period = line->number;
      notes->staff_name_beyond_period = name;
    }
  }

  // Only zero bytes after the text lose nothing.
  const auto zero = content.find('\0');
  if (zero != std::string::npos && content.find_first_not_of('\0', zero) != std::string::npos) {
    const auto line_end = text.find_last_of("\r\n");
    const std::string_view cut_line =
        std::string_view(text).substr(line_end == std::string::npos ? 0 : line_end + 1);
    const auto equals = cut_line.rfind('=');
    return LoadShortfall{LoadShortfall::Kind::kZeroByte, LineNumberAt(content, zero),
                         equals == std::string_view::npos
                             ? std::nullopt
                             : StaffNameOf(roster.grid, cut_line.substr(0, equals)),
                         ""};
  }

  for (std::size_t i = 0; i < keyed.size(); ++i) {
    if (taken[i]) continue;
    if (auto name = StaffNameOf(roster.grid, keyed[i].name)) {
      return LoadShortfall{LoadShortfall::Kind::kSurplusLine, keyed[i].number, std::move(name), ""};
    }
  }
  // A line no row takes (a name no longer or not yet in the staff list, a
  // staff member past the twentieth) would be gone after a save.
  std::size_t next_keyed = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (next_keyed < keyed.size() && keyed[next_keyed].number == number) {
      const KeyedLine& line = keyed[next_keyed++];
      if (taken[next_keyed - 1] || !HoldsData(line.value)) continue;
      return LoadShortfall{
          LoadShortfall::Kind::kUnplacedLine, number, std::nullopt,
          FormatMessage(kLineOfNoStaffReason, platform::Cp932ToUtf8(std::string(line.name)))};
    }
    if (HoldsData(lines[i])) {
      return LoadShortfall{LoadShortfall::Kind::kUnplacedLine, number, std::nullopt,
                           kLineWithoutNameReason};
    }
  }
  return unplaced_code;
}

SaveOutcome SaveMonth(Roster& roster) {
  const std::string path = MonthFilePath(roster);
  return ReplaceKeepingAside(path, FormatMonthFile(roster), MonthBackupPath(roster),
                             FormatYearMonth(roster.target_month.value()),
                             "この月のデータは保存されていません。", roster.month_read_whole);
}

std::string SaveOutcomeMessage(const SaveOutcome& outcome) {
  const std::string text = WriteOutcomeText(
      outcome, "この月のファイルは、読み込んだ後にほかのプログラムで変更されていました。",
      "この月は、ファイルの内容の一部だけが表示されていました。");
  if (text.empty()) return "";
  return platform::Utf8ToCp932("保存しました。\n" + text);
}

void LoadMonth(Roster& roster) {
  const std::string path = MonthFilePath(roster);
  roster.month_read_whole.reset();
  roster.codes_beyond_period.clear();
  if (!platform::PathExists(path)) {
    roster.month_read_whole = Roster::MonthFileAsRead{};
    return;
  }
  std::string content;
  try {
    content = platform::ReadWholeFile(path);
  } catch (const Error& error) {
    roster.notices.push_back(platform::Utf8ToCp932(
        std::string(error.what()) + "\nこの月のデータは表示されていません。" + kKeptOnSaveNote));
    return;
  }
  MonthReadingNotes notes;
  if (const auto shortfall = ParseMonthFile(roster, content, &notes)) {
    roster.notices.push_back(ShortfallNotice(path, *shortfall));
  } else if (!roster.lists_read_partly) {
    // Without all the staff rows or types, what the grid shows may be less
    // than the file, though every line found a place.
    roster.month_read_whole = Roster::MonthFileAsRead{true, std::move(content)};
  }
  // Told once a run for each file: the days stay in it, save after save.
  auto& told = roster.files_told_days_beyond_period;
  if (notes.first_line_beyond_period != 0 &&
      std::find(told.begin(), told.end(), path) == told.end()) {
    told.push_back(path);
    using platform::Utf8ToCp932;
    roster.notices.push_back(
        Utf8ToCp932("この月のファイルには、表示している期間より後ろの日（" +
                    std::to_string(roster.grid.PeriodLength() + 1) +
                    " 列目から）のデータがあります（期間の長いときに保存されたデータです）。"
                    "\nファイル: " +
                    platform::PathForMessages(path) + "\n" +
                    std::to_string(notes.first_line_beyond_period) + " 行目") +
        (notes.staff_name_beyond_period.empty()
             ? Utf8ToCp932("（名前のない職員の行）")
             : Utf8ToCp932("（職員「") + notes.staff_name_beyond_period + Utf8ToCp932("」）")) +
        Utf8ToCp932("ほか\nその日は表示していませんが、保存するときはファイルの同じ位置に"
                    "そのまま残します。"));
  }
}

}  // namespace rotab
