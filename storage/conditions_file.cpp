#include "storage/conditions_file.h"

#include "core/list_files.h"
#include "core/text.h"
#include "core/whole_number.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "platform/files.h"
#include "storage/conditions_text.h"
#include "storage/keep_aside.h"

namespace rotab {
namespace {

using namespace conditions_text;
using platform::Utf8ToCp932;

constexpr char kHeader[] =
    "; ロタブの勤務条件。メモ帳で編集できます（ロタブの「勤務条件」ボタンでも編集できます）。\n"
    "; 種別の名前は \"\" で囲みます。名前の中の \" は \"\" と2つ重ねて書きます。\n"
    "; 区分は 勤務 か 休み です。平日・土曜・日曜・祝日 は、その日に要る人数（0～20）です。\n"
    "; 翌日不可には、その種別の翌日に入れてはいけない種別を \",\" で区切って並べます。\n"
    "; 公休数を空けておくと、期間の土曜・日曜・祝日の数になります。\n";

// Told only in a file that uses them, so that a file without them is written
// back as it was.
constexpr char kTeamRulesHeader[] =
    "; 翌日必須は、その種別の翌日に必ず入れる種別です（夜勤の翌日の 明 など）。\n"
    "; 技能人数は「技能の名前, 平日, 土曜, 日曜・祝日」: "
    "その種別に入る人のうち、その技能を持つ人の数です。\n"
    "; 職員= のブロックはその人だけの条件です。回数・勤務日数は 4～8、～12、2～ "
    "のように書きます。\n"
    "; 特別な日= "
    "のブロックは、その日だけ種別の人数を置き換えます（書かない種別はいつもの人数）。\n";

// A notice lists so many lines and then how many more.
constexpr std::size_t kProblemsShown = 10;
// A name or key quoted in a notice is cut here, so that the box fits the screen.
constexpr std::size_t kQuotedCharacters = 24;

class Parser {
  struct SkippedBlock {};

 public:
  // One pass over the lines, none of them copied: the time and the memory
  // stay those of the file's bytes, whatever they hold.
  ParsedConditions Run(const std::string& content) {
    std::string_view bytes = content;
    const std::size_t zero = bytes.find('\0');
    const bool cut = zero != std::string_view::npos &&
                     bytes.find_first_not_of('\0', zero) != std::string_view::npos;
    // CP932 as it stands; only text in UTF-8 is converted, into a copy.
    std::string converted;
    std::string_view all = bytes.substr(0, zero);
    if (IsUtf8DataText(all)) {
      converted = DataTextAsCp932(all);
      all = converted;
    }
    std::size_t start = 0;
    line_ = 0;
    while (start < all.size()) {
      ++line_;
      const std::size_t end = std::min(all.find_first_of("\r\n", start), all.size());
      const std::string_view line = all.substr(start, end - start);
      start = end +
              (end < all.size() && all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n'
                   ? 2
                   : 1);
      if (line_ > kMaxConditionsLines) {
        if (all.find_first_not_of(" \t\r\n", end - line.size()) != std::string_view::npos) {
          Problem("ファイルが長すぎます。" + std::to_string(kMaxConditionsLines) +
                  " 行目より後ろは読んでいません");
        }
        break;
      }
      try {
        if (line.size() > kMaxConditionsLineBytes) {
          throw BadValue{"行が長すぎます（" + std::to_string(kMaxConditionsLineBytes) +
                         " バイトまで）"};
        }
        ReadLine(TrimBlanks(line));
      } catch (const BadValue& bad) {
        Problem(bad.reason);
      } catch (const SkippedBlock&) {
        // A line of a block whose opening line was told already.
      }
    }
    if (cut) {
      line_ = LineNumberAt(bytes, zero);
      Problem(kCutAtZeroByteText);
    }
    return std::move(parsed_);
  }

 private:
  void Problem(const std::string& reason) {
    // Only the first are kept; the rest are counted.
    if (parsed_.problems.size() < kMaxProblemsKept) {
      parsed_.problems.push_back({line_, reason});
    } else {
      ++parsed_.more_problems;
    }
  }

  void ReadLine(std::string_view line) {
    if (line.empty() || line.front() == ';' || line.front() == '#') return;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) throw BadValue{"\"=\" がありません"};
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    const std::string_view value = TrimBlanks(line.substr(equals + 1));
    const Words& words = FileWords();
    WorkConditions& conditions = parsed_.conditions;

    if (key == words.run_limit) {
      conditions.run_limit = ReadNumber(value, kMinRunLimit, kMaxRunLimit);
    } else if (key == words.days_off) {
      conditions.days_off.reset();
      if (!value.empty()) conditions.days_off = ReadNumber(value, 0, kMaxDaysOff);
    } else if (key == words.type) {
      OpenType(value);
    } else if (key == words.staff) {
      OpenStaff(value);
    } else if (key == words.special_day) {
      OpenSpecialDay(value);
    } else if (key == words.kind) {
      const bool work = value == words.work;
      if (!work && value != words.day_off) throw BadValue{"区分は 勤務 か 休み です"};
      CurrentType().kind = work ? TypeKind::kWork : TypeKind::kDayOff;
    } else if (key == words.not_next_day) {
      TypeConditions& entry = CurrentType();
      entry.not_next_day.clear();
      for (std::string& name : ReadNames(value, true)) {
        bool known = false;
        for (const std::string& listed : entry.not_next_day) {
          known = known || EqualsIgnoringLatinCase(listed, name);
        }
        if (known) continue;
        if (entry.not_next_day.size() == kMaxBarredNames) {
          throw BadValue{"翌日不可に並べられる種別は " + std::to_string(kMaxBarredNames) +
                         " までです。それより後ろは使いません"};
        }
        entry.not_next_day.push_back(std::move(name));
      }
    } else if (key == words.required_next_day) {
      TypeConditions& entry = CurrentType();
      const std::vector<std::string> names = ReadNames(value, false);
      if (names.size() > 1) throw BadValue{"翌日必須に書ける種別は1つです"};
      entry.required_next_day = names.empty() ? std::string() : names[0];
    } else if (key == words.skill_need) {
      TypeConditions& entry = CurrentType();
      const std::vector<std::string> parts =
          ReadNameAndValues(value, kDayClassCount, "技能人数=\"リーダー\",1,1,1");
      if (entry.skill_needs.size() == kMaxBarredNames)
        throw BadValue{"技能人数の行は1つの種別に " + std::to_string(kMaxBarredNames) +
                       " までです"};
      SkillNeed need{parts[0], {}};
      for (int k = 0; k < kDayClassCount; ++k) need.need[k] = ReadNumber(parts[k + 1], 0, kMaxNeed);
      entry.skill_needs.push_back(std::move(need));
    } else if (!ReadStaffLine(key, value) && !ReadSpecialDayLine(key, value)) {
      for (int k = 0; k < kDayClassCount; ++k) {
        if (key != words.need[k]) continue;
        CurrentType().need[k] = ReadNumber(value, 0, kMaxNeed);
        return;
      }
      throw BadValue{"「" + platform::Cp932ToUtf8(Shortened(key, kQuotedCharacters)) +
                     "」という項目はありません"};
    }
  }

  // A line of a staff block; false for a key that is none of a staff block's.
  bool ReadStaffLine(std::string_view key, std::string_view value) {
    const Words& words = FileWords();
    auto optional_number = [&](int low, int high) {
      return value.empty() ? std::optional<int>() : ReadNumber(value, low, high);
    };
    if (key == words.barred_types) {
      StaffConditions& entry = CurrentStaff();
      entry.barred_types.clear();
      for (std::string& name : ReadNames(value, true)) AddNameOnce(entry.barred_types, name);
      if (entry.barred_types.size() > kMaxBarredNames) entry.barred_types.resize(kMaxBarredNames);
    } else if (key == words.type_count) {
      StaffConditions& entry = CurrentStaff();
      const std::vector<std::string> parts = ReadNameAndValues(value, 1, "回数=\"夜\",4～8");
      if (entry.CountOf(parts[0]) != nullptr) throw BadValue{"この種別の回数はもう書かれています"};
      if (entry.type_counts.size() == kMaxConditionsTypes)
        throw BadValue{"回数の行が多すぎます（" + std::to_string(kMaxConditionsTypes) + " まで）"};
      entry.type_counts.push_back({parts[0], ReadRange(parts[1])});
    } else if (key == words.work_days) {
      CurrentStaff().work_days = value.empty() ? CountRange{} : ReadRange(value);
    } else if (key == words.own_days_off) {
      CurrentStaff().days_off = optional_number(0, kMaxDaysOff);
    } else if (key == words.own_run_limit) {
      CurrentStaff().run_limit = optional_number(kMinRunLimit, kMaxRunLimit);
    } else if (key == words.weekends) {
      CurrentStaff().max_weekends = optional_number(0, 6);
    } else if (key == words.days_off_run) {
      CurrentStaff().min_days_off_run = optional_number(1, kMaxDaysOff);
    } else if (key == words.skills) {
      StaffConditions& entry = CurrentStaff();
      entry.skills.clear();
      for (std::string& name : ReadNames(value, true)) AddNameOnce(entry.skills, name);
      if (entry.skills.size() > kMaxBarredNames) entry.skills.resize(kMaxBarredNames);
    } else {
      return false;
    }
    return true;
  }

  bool ReadSpecialDayLine(std::string_view key, std::string_view value) {
    if (key != FileWords().special_need) return false;
    SpecialDay& day = CurrentSpecialDay();
    const std::vector<std::string> parts = ReadNameAndValues(value, 1, "人数=\"日\",4");
    for (const SpecialDay::TypeNeed& need : day.needs) {
      if (EqualsIgnoringLatinCase(need.type, parts[0]))
        throw BadValue{"この種別の人数はもう書かれています"};
    }
    if (day.needs.size() == kMaxConditionsTypes)
      throw BadValue{"人数の行が多すぎます（" + std::to_string(kMaxConditionsTypes) + " まで）"};
    day.needs.push_back({parts[0], ReadNumber(parts[1], 0, kMaxNeed)});
    return true;
  }

  enum class Block { kNone, kType, kStaff, kSpecialDay };

  // Opens a block; `Name` gives its name or raises why it can't be read.
  template <typename Open>
  void OpenBlock(Block block, Open open) {
    block_ = Block::kNone;
    skipping_block_ = true;
    open();
    skipping_block_ = false;
    block_ = block;
  }

  void OpenType(std::string_view value) {
    OpenBlock(Block::kType, [&] {
      const std::vector<std::string> names = ReadNames(value, false);
      if (names.size() != 1) throw BadValue{"種別の名前がありません"};
      if (parsed_.conditions.Find(names[0]) != nullptr) {
        throw BadValue{"同じ種別がもう一度出てきました。この種別の2度目の行は使いません"};
      }
      if (parsed_.conditions.types.size() == kMaxConditionsTypes) {
        throw BadValue{"種別が多すぎます（" + std::to_string(kMaxConditionsTypes) +
                       " まで）。この種別の行は使いません"};
      }
      parsed_.conditions.types.push_back(DefaultTypeConditions(names[0]));
    });
  }

  void OpenStaff(std::string_view value) {
    OpenBlock(Block::kStaff, [&] {
      const std::vector<std::string> names = ReadNames(value, false);
      if (names.size() != 1) throw BadValue{"職員の名前がありません"};
      if (FindStaff(parsed_.conditions.staff, names[0]) != nullptr) {
        throw BadValue{"同じ職員がもう一度出てきました。この職員の2度目の行は使いません"};
      }
      if (parsed_.conditions.staff.size() == kMaxConditionsTypes) {
        throw BadValue{"職員が多すぎます（" + std::to_string(kMaxConditionsTypes) +
                       " まで）。この職員の行は使いません"};
      }
      StaffConditions entry;
      entry.name = names[0];
      parsed_.conditions.staff.push_back(std::move(entry));
    });
  }

  void OpenSpecialDay(std::string_view value) {
    OpenBlock(Block::kSpecialDay, [&] {
      const Date date = ReadDate(value);
      for (const SpecialDay& day : parsed_.conditions.special_days) {
        if (day.date == date)
          throw BadValue{"同じ日がもう一度出てきました。この日の2度目の行は使いません"};
      }
      if (parsed_.conditions.special_days.size() == kMaxConditionsTypes) {
        throw BadValue{"特別な日が多すぎます（" + std::to_string(kMaxConditionsTypes) +
                       " まで）。この日の行は使いません"};
      }
      parsed_.conditions.special_days.push_back({date, {}});
    });
  }

  // The block the line belongs to. Lines of a block whose opening line could
  // not be read are passed over: that line was told already.
  void ExpectBlock(Block block, const char* opening) {
    if (block_ == block) return;
    if (skipping_block_) throw SkippedBlock{};
    if (block_ == Block::kNone && block == Block::kType)
      throw BadValue{"どの種別の行か分かりません（前に 種別= の行がありません）"};
    throw BadValue{std::string("この行は ") + opening + "= のブロックの中に書きます"};
  }
  TypeConditions& CurrentType() {
    ExpectBlock(Block::kType, "種別");
    return parsed_.conditions.types.back();
  }
  StaffConditions& CurrentStaff() {
    ExpectBlock(Block::kStaff, "職員");
    return parsed_.conditions.staff.back();
  }
  SpecialDay& CurrentSpecialDay() {
    ExpectBlock(Block::kSpecialDay, "特別な日");
    return parsed_.conditions.special_days.back();
  }

 private:
  ParsedConditions parsed_;
  Block block_ = Block::kNone;
  bool skipping_block_ = false;
  int line_ = 0;
};

std::string ProblemsNotice(const std::string& path, const ParsedConditions& parsed) {
  std::string text =
      "勤務条件のファイルに読めない行がありました。その行の条件は既定の値を使います。"
      "勤務条件を保存するときは、置き換える前のファイルを別の名前で残します。\n"
      "ファイル: " +
      platform::PathForMessages(path);
  const std::vector<ConditionsLineProblem>& problems = parsed.problems;
  const std::size_t shown = std::min(problems.size(), kProblemsShown);
  for (std::size_t i = 0; i < shown; ++i) {
    text += "\n" + std::to_string(problems[i].line) + " 行目: " + problems[i].reason;
  }
  const std::size_t more = problems.size() - shown + parsed.more_problems;
  if (more > 0) text += "\nほか " + std::to_string(more) + "件";
  return Utf8ToCp932(text);
}

}  // namespace

std::string ConditionsFilePath(const std::string& app_dir) { return app_dir + kConditionsFile; }
std::string ConditionsBackupPath(const std::string& app_dir) {
  return app_dir + kConditionsBackupFile;
}

namespace {

bool UsesTeamRules(const WorkConditions& conditions) {
  if (!conditions.staff.empty() || !conditions.special_days.empty()) return true;
  for (const TypeConditions& entry : conditions.types) {
    if (!entry.required_next_day.empty() || !entry.skill_needs.empty()) return true;
  }
  return false;
}

std::string FormatStaff(const StaffConditions& staff) {
  const Words& words = FileWords();
  std::string content = Line("") + Line(words.staff + "=" + Quoted(staff.name));
  auto number = [&](const std::string& key, const std::optional<int>& value) {
    if (value) content += Line("  " + key + "=" + std::to_string(*value));
  };
  if (!staff.barred_types.empty())
    content += Line("  " + words.barred_types + "=" + QuotedList(staff.barred_types));
  for (const TypeCountRule& count : staff.type_counts) {
    if (!count.range.Empty())
      content +=
          Line("  " + words.type_count + "=" + Quoted(count.type) + "," + RangeText(count.range));
  }
  if (!staff.work_days.Empty())
    content += Line("  " + words.work_days + "=" + RangeText(staff.work_days));
  number(words.own_days_off, staff.days_off);
  number(words.own_run_limit, staff.run_limit);
  number(words.weekends, staff.max_weekends);
  number(words.days_off_run, staff.min_days_off_run);
  if (!staff.skills.empty()) content += Line("  " + words.skills + "=" + QuotedList(staff.skills));
  return content;
}

std::string FormatSpecialDay(const SpecialDay& day) {
  const Words& words = FileWords();
  std::string content = Line("") + Line(words.special_day + "=" + DateText(day.date));
  for (const SpecialDay::TypeNeed& need : day.needs)
    content +=
        Line("  " + words.special_need + "=" + Quoted(need.type) + "," + std::to_string(need.need));
  return content;
}

}  // namespace

std::string FormatConditionsFile(const WorkConditions& conditions) {
  const Words& words = FileWords();
  const auto line = Line;
  std::string header = Utf8ToCp932(kHeader);
  if (UsesTeamRules(conditions)) header += Utf8ToCp932(kTeamRulesHeader);
  std::string content;
  for (const std::string& comment : SplitLines(header)) content += line(comment);
  content += line(words.run_limit + "=" + std::to_string(conditions.run_limit));
  content += line(words.days_off + "=" +
                  (conditions.days_off ? std::to_string(*conditions.days_off) : std::string()));
  for (const TypeConditions& entry : conditions.types) {
    content += line("");
    content += line(words.type + "=" + Quoted(entry.name));
    const bool work = entry.kind == TypeKind::kWork;
    content += line("  " + words.kind + "=" + (work ? words.work : words.day_off));
    if (work) {
      for (int k = 0; k < kDayClassCount; ++k) {
        content += line("  " + words.need[k] + "=" + std::to_string(entry.need[k]));
      }
      content += line("  " + words.not_next_day + "=" + QuotedList(entry.not_next_day));
      if (!entry.required_next_day.empty())
        content += line("  " + words.required_next_day + "=" + Quoted(entry.required_next_day));
      for (const SkillNeed& need : entry.skill_needs) {
        std::string numbers;
        for (int k = 0; k < kDayClassCount; ++k) numbers += "," + std::to_string(need.need[k]);
        content += line("  " + words.skill_need + "=" + Quoted(need.skill) + numbers);
      }
    }
  }
  for (const StaffConditions& staff : conditions.staff) content += FormatStaff(staff);
  for (const SpecialDay& day : conditions.special_days) content += FormatSpecialDay(day);
  return content;
}

ParsedConditions ParseConditionsFile(const std::string& content) { return Parser().Run(content); }

WorkConditions LoadConditions(const std::string& app_dir, std::vector<std::string>& notices,
                              std::optional<FileAsRead>* as_read) {
  const std::string path = ConditionsFilePath(app_dir);
  if (as_read != nullptr) as_read->reset();
  if (!platform::PathExists(path)) {
    if (as_read != nullptr) *as_read = FileAsRead{};
    return {};
  }
  std::string content;
  try {
    content = platform::ReadWholeFile(path);
  } catch (const Error& error) {
    notices.push_back(Utf8ToCp932(std::string(error.what()) +
                                  "\n勤務条件は既定の値を使います。勤務条件を保存するときは、"
                                  "置き換える前のファイルを別の名前で残します。"));
    return {};
  }
  ParsedConditions parsed = ParseConditionsFile(content);
  if (!parsed.problems.empty()) {
    notices.push_back(ProblemsNotice(path, parsed));
  } else if (as_read != nullptr) {
    *as_read = FileAsRead{true, std::move(content)};
  }
  return std::move(parsed.conditions);
}

WriteOutcome SaveConditions(const std::string& app_dir, const WorkConditions& conditions,
                            std::optional<FileAsRead>& as_read) {
  return ReplaceKeepingAside(ConditionsFilePath(app_dir), FormatConditionsFile(conditions),
                             ConditionsBackupPath(app_dir), kConditionsStem,
                             "勤務条件は保存されていません（ファイルは前のままです）。", as_read);
}

std::string ConditionsSavedMessage(const WriteOutcome& outcome) {
  const std::string text = WriteOutcomeText(
      outcome, "勤務条件のファイルは、読み込んだ後にほかのプログラムで変更されていました。",
      "勤務条件のファイルには、読めなかった行がありました。");
  return text.empty() ? "" : Utf8ToCp932("勤務条件を保存しました。\n" + text);
}

std::optional<std::string> MissingNamesNotice(const WorkConditions& conditions,
                                              const TypeList& types) {
  const std::vector<std::string> missing = NamesMissingFromList(conditions, types);
  if (missing.empty()) return std::nullopt;
  std::string notice = Utf8ToCp932("勤務条件のファイル " + std::string(kConditionsFile) +
                                   " にある次の種別は、種別リストにないため使いません:\n");
  const std::size_t shown = std::min(missing.size(), kProblemsShown);
  for (std::size_t i = 0; i < shown; ++i) {
    notice += Utf8ToCp932("「") + Shortened(missing[i], kQuotedCharacters) + Utf8ToCp932("」");
  }
  if (missing.size() > shown) {
    notice += Utf8ToCp932("ほか " + std::to_string(missing.size() - shown) + "件");
  }
  notice += Utf8ToCp932("\n種別リストに戻せば、その条件がまた使われます。");
  return notice;
}

std::optional<std::string> MissingStaffNotice(const WorkConditions& conditions,
                                              const RosterGrid& grid) {
  const std::vector<std::string> missing = StaffNamesMissingFromList(conditions, grid);
  if (missing.empty()) return std::nullopt;
  std::string notice = Utf8ToCp932("勤務条件のファイル " + std::string(kConditionsFile) +
                                   " にある次の職員の条件は、職員リストにないため使いません:\n");
  for (const std::string& name : missing) {
    notice += Utf8ToCp932("「") + name + Utf8ToCp932("」");
  }
  notice += Utf8ToCp932("\n職員リストに戻せば、その条件がまた使われます。");
  return notice;
}

}  // namespace rotab
