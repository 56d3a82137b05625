#include "session/session.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/day_headers.h"
#include "core/list_files.h"
#include "core/text.h"
#include "core/totals.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "storage/month_file.h"

namespace rotab {

namespace {

// An optional sign and decimal digits, as the settings and the closing-day box
// hold them; std::nullopt for anything else. Values beyond int saturate, which
// keeps "far too large" far too large.
std::optional<long long> ParseInteger(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = std::min<long long>(value * 10 + (text[i] - '0'), 1'000'000'000'000LL);
  }
  return text[0] == '-' ? -value : value;
}

std::string SettingsPath(const Roster& roster) { return roster.app_dir + kSettingsFile; }

// A list file as the start-up reads it. One that can't be read, or only in
// part, is told once and marks the roster as showing less than its month
// files hold; the start-up goes on without it.
std::vector<std::string> ReadListForStartUp(Roster& roster, const char* file_name,
                                            const char* what_is_missing, int max_lines,
                                            const char* what_is_beyond) {
  using platform::Utf8ToCp932;
  const std::string path = roster.app_dir + file_name;
  ListLines list;
  try {
    list = ReadListFile(path, max_lines);
  } catch (const Error& error) {
    roster.lists_read_partly = true;
    roster.notices.push_back(
        Utf8ToCp932(std::string(error.what()) + "\n" + what_is_missing + "\n" + kKeptOnSaveNote));
    return {};
  }
  if (list.cut_at_line > 0) {
    roster.lists_read_partly = true;
    roster.notices.push_back(Utf8ToCp932(
        std::string(kCutAtZeroByteText) + "\nファイル: " + platform::PathForMessages(path) + "\n" +
        std::to_string(list.cut_at_line) + " 行目で読み込みが止まりました。\n" + kKeptOnSaveNote));
  }
  if (list.unused_from_line > 0) {
    roster.notices.push_back(Utf8ToCp932(
        std::string(what_is_beyond) + "\nファイル: " + platform::PathForMessages(path) + "\n" +
        std::to_string(list.unused_from_line) + " 行目から後ろは読み込んでいません。"));
  }
  return std::move(list.lines);
}

// Tells a blank line or a name that an earlier line already gave (letter
// case ignored) among the types: the codes of its position would show as
// another type or none.
void TellDoubtfulTypeLines(Roster& roster, const std::vector<std::string>& names) {
  using platform::Utf8ToCp932;
  const std::string where =
      "\nファイル: " + platform::PathForMessages(roster.app_dir + kTypeListFile) + "\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string line = std::to_string(i + 1) + " 行目";
    if (names[i].empty()) {
      roster.notices.push_back(
          Utf8ToCp932("種別リストに空の行があります。" + where + line +
                      "は名前のない種別として数えます（後ろの種別の番号を変えないためです）。"
                      "この番号の種別のマスは、種別なしで表示されます。"));
      continue;
    }
    for (std::size_t earlier = 0; earlier < i; ++earlier) {
      if (!EqualsIgnoringLatinCase(names[earlier], names[i])) continue;
      roster.notices.push_back(
          Utf8ToCp932(
              "種別リストに同じ名前の種別が2つあります（英字の大文字と小文字は区別しません）。" +
              where + line + "の「") +
          names[i] +
          Utf8ToCp932("」は " + std::to_string(earlier + 1) +
                      " 行目と同じ名前です。この番号の種別のマスには、" +
                      std::to_string(earlier + 1) + " 行目の種別が表示されます。"));
      break;
    }
  }
}

// "sime" as the program writes it: "0" for the month end, or the closing-day
// box's text, one or two digits ("05" as typed; "00" reads as day 1, as the
// box makes it).
bool IsStoredClosingDay(const std::string& text) {
  if (text.empty() || text.size() > 2) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int ReadPosition(const Roster& roster, const char* key, int fallback) {
  const auto value = ParseInteger(platform::ReadProfileString(
      SettingsPath(roster), kSettingsSection, key, std::to_string(fallback)));
  // A position that is no integer (a hand-edited file) falls back to the default
  // rather than keeping the program from starting.
  if (!value || *value < -1'000'000 || *value > 1'000'000) return fallback;
  return static_cast<int>(*value);
}

}  // namespace

void SetUpDataDirectory(Roster& roster, const std::string& program_directory) {
  roster.app_dir = platform::ShortPathOf(program_directory);
}

WindowPosition ReadSettings(Roster& roster) {
  // Settings that can't be read keep nobody from starting: the defaults apply,
  // and the user is told why.
  const std::string path = SettingsPath(roster);
  if (platform::PathExists(path)) {
    try {
      platform::ReadWholeFile(path);
    } catch (const Error& error) {
      roster.notices.push_back(
          platform::Utf8ToCp932(std::string(error.what()) + "\n設定は既定の値を使います。"));
    }
  }
  std::string sime =
      platform::ReadProfileString(SettingsPath(roster), kSettingsSection, "sime", "0");
  // An empty "sime" is the closing-day rule with the box emptied (it becomes
  // "1"); any other text that is not a closing day as this program writes it
  // ("+5", "005", " 5") is refused, and the month end is used.
  if (!sime.empty() && !IsStoredClosingDay(sime)) {
    roster.notices.push_back(platform::Utf8ToCp932(
        "設定ファイルの \"sime\" の値「" + platform::Cp932ToUtf8(sime) +
        "」は締日（1 から 28 の日）ではありません。\nファイル: " + platform::PathForMessages(path) +
        "\n締日の規則は「末日」を使います。"));
    sime = "0";
  }
  if (sime == "0") {
    roster.closing_rule = ClosingRule::kMonthEnd;
  } else {
    roster.closing_rule = ClosingRule::kClosingDay;
    roster.closing_day = sime;
    NormaliseClosingDay(roster);
  }
  WindowPosition position;
  position.left = ReadPosition(roster, "Left", 30);
  position.top = ReadPosition(roster, "Top", 100);
  return position;
}

void ReadStaffList(Roster& roster) {
  const auto lines = ReadListForStartUp(
      roster, kStaffListFile, "職員リストを読めないため、職員の名前はありません。",
      RosterGrid::kMaxStaff,
      "職員は 20 名までです。職員リストの 21 行目から後ろの職員は、表に出ません。");
  if (lines.empty()) return;
  const int staff = std::min<int>(static_cast<int>(lines.size()), RosterGrid::kMaxStaff);
  roster.grid.SetRowCount(staff + 1);
  for (int row = 1; row <= staff; ++row)
    roster.grid.SetText(RosterGrid::kNameColumn, row, lines[row - 1]);
}

void ReadTypeList(Roster& roster) {
  const auto lines = ReadListForStartUp(
      roster, kTypeListFile, "種別リストを読めないため、種別はありません。", TypeList::kMaxTypes,
      "種別は 6 種類までです。種別リストの 7 行目から後ろの種別は使えません。");
  std::vector<std::string> names;
  for (std::size_t i = 0; i < lines.size() && i < TypeList::kMaxTypes; ++i) {
    names.push_back(TrimControl(lines[i]));
    roster.types.Add(names.back());
  }
  TellDoubtfulTypeLines(roster, names);
}

void WriteMarkCountHeader(Roster& roster) {
  roster.grid.SetText(RosterGrid::kMarkCountColumn, 0, std::string("\r\n") + sjis::kRequest);
}

void WriteTypeHeaders(Roster& roster) {
  for (int i = 0; i < TypeList::kMaxTypes; ++i) {
    roster.grid.SetText(RosterGrid::kFirstTypeCountColumn + i, 0, roster.types.TypeAt(i));
  }
}

void WriteTotalsLabels(Roster& roster) {
  for (int i = 0; i < TypeList::kMaxTypes; ++i)
    roster.totals.SetText(0, 1 + i, roster.types.TypeAt(i));
  roster.totals.SetText(0, 0, sjis::kRequest);
}

void SelectFirstType(Roster& roster) {
  roster.type_selector.selected = roster.types.Count() > 0 ? 0 : -1;
  roster.type_selector.shown_text = roster.types.TypeAt(0);
  TakeTypeSelectorText(roster, roster.type_selector.shown_text);
}

void RemoveStaleTemporaryFiles(const Roster& roster) {
  platform::RemoveStaleTemporaryFiles(roster.app_dir, "");
}

void AdoptSampleFile(Roster& roster) {
  const std::string month_file = roster.app_dir + FormatYearMonth(Today()) + ".txt";
  if (!platform::FileExists(month_file)) {
    // Without a sample file this does nothing, and that is fine.
    platform::RenameNoReplace(roster.app_dir + kSampleFile, month_file);
  }
}

Date StepMonth(const Date& target_month, MonthStep step, const Date& today) {
  switch (step) {
    case MonthStep::kPrevious: {
      const Date candidate = AddMonths(target_month, -1);
      return candidate > AddMonths(today, -2) ? candidate : target_month;
    }
    case MonthStep::kNext: {
      const Date candidate = AddMonths(target_month, 1);
      return AddMonths(today, 3) > candidate ? candidate : target_month;
    }
    case MonthStep::kNone:
      break;
  }
  return target_month;
}

void SwitchMonth(Roster& roster, MonthStep step) {
  roster.grid.ClearData();
  roster.totals.ClearData();
  // Until the load has read the new month whole, the grid shows less than its file.
  roster.month_read_whole.reset();
  roster.codes_beyond_period.clear();
  const Date today = Today();
  roster.target_month = roster.target_month ? StepMonth(*roster.target_month, step, today)
                                            : Date{today.year, today.month, 1};
  roster.month_label = FormatYearSlashMonth(*roster.target_month);
  roster.month_label_is_current = roster.month_label == FormatYearSlashMonth(today);
  // A box emptied or set to 0 while it had the focus holds day 1.
  if (roster.closing_rule == ClosingRule::kClosingDay) NormaliseClosingDay(roster);
  try {
    WriteDayHeaders(roster);
  } catch (const Error&) {
    roster.notices.push_back(platform::Utf8ToCp932(
        "この月のファイルは読み込んでいません。表は空のままです。\nファイル: " +
        platform::PathForMessages(MonthFilePath(roster)) + "\n" + kKeptOnSaveNote));
    throw;
  }
  LoadMonth(roster);
  // Also after a load that stopped part-way: what was read stays on screen,
  // and its totals must add up.
  RecountAll(roster);
}

std::string NormalisedClosingDay(const std::string& text) {
  const bool digits = !text.empty() && text.size() <= 2 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  // An empty box, a day of 0 and text that is no day all become "1": a
  // closing day of 0 would leave the month without a period.
  if (!digits) return "1";
  const int value = std::stoi(text);
  if (value < 1) return "1";
  if (value > 28) return "20";
  return text;
}

void NormaliseClosingDay(Roster& roster) {
  roster.closing_day = NormalisedClosingDay(roster.closing_day);
}

void EnterClosingDayBox(Roster& roster, RosterWindow& window) {
  if (roster.closing_rule != ClosingRule::kClosingDay)
    ChangeClosingRule(roster, window, ClosingRule::kClosingDay);
}

void LeaveClosingDayBox(Roster& roster) {
  // An emptied box, or a day of 0, becomes "1" only now: while the user
  // types, "" and "0" lead on to another day.
  NormaliseClosingDay(roster);
  WriteDayHeaders(roster);
}

void ChangeClosingRule(Roster& roster, RosterWindow& window, ClosingRule rule) {
  roster.closing_rule = rule;
  if (!window.IsShown()) return;
  NormaliseClosingDay(roster);
  SwitchMonth(roster, MonthStep::kNone);
  WriteDayHeaders(roster);
  if (window.IsForeground()) window.FocusRosterGrid();
}

void TakeTypeSelectorText(Roster& roster, const std::string& shown_text) {
  roster.current_type = TrimControl(shown_text);
}

void WriteSettingsAtClose(const Roster& roster, const WindowPosition& position) {
  const std::string path = SettingsPath(roster);
  // A box left empty or at 0 holds day 1: "0" would read as the month end.
  platform::WriteProfileString(path, kSettingsSection, "sime",
                               roster.closing_rule == ClosingRule::kMonthEnd
                                   ? "0"
                                   : NormalisedClosingDay(roster.closing_day));
  platform::WriteProfileString(path, kSettingsSection, "Left", std::to_string(position.left));
  platform::WriteProfileString(path, kSettingsSection, "Top", std::to_string(position.top));
}

WindowPosition RunStartupDataSteps(Roster& roster, const std::string& program_directory) {
  SetUpDataDirectory(roster, program_directory);
  RemoveStaleTemporaryFiles(roster);
  const WindowPosition position = ReadSettings(roster);
  ReadStaffList(roster);
  ReadTypeList(roster);
  WriteMarkCountHeader(roster);
  WriteTypeHeaders(roster);
  WriteTotalsLabels(roster);
  SelectFirstType(roster);
  AdoptSampleFile(roster);
  SwitchMonth(roster, MonthStep::kNone);
  return position;
}

}  // namespace rotab
