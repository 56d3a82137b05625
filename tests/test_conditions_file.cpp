// The work conditions file "need.txt": its text, the round trip of any type
// name, a hand-edited file, damaged lines, and the file on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/text.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/files_testing.h"
#include "storage/conditions_file.h"
#include "test_support/error_text.h"
#include "test_support/temp_dir.h"

namespace rotab {
namespace {

using platform::Cp932ToUtf8;
using platform::Utf8ToCp932;
using testing::ErrorText;
using testing::TempDir;

std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8); }

// A file's text without its comment lines, in UTF-8 with "\n" line ends.
std::string BodyOf(const std::string& file) {
  std::string body;
  for (const std::string& line : SplitLines(file)) {
    if (!line.starts_with(";")) body += Cp932ToUtf8(line) + "\n";
  }
  return body;
}

void ExpectSame(const WorkConditions& got, const WorkConditions& want) {
  EXPECT_EQ(got.run_limit, want.run_limit);
  EXPECT_EQ(got.days_off, want.days_off);
  ASSERT_EQ(got.types.size(), want.types.size());
  for (std::size_t i = 0; i < want.types.size(); ++i) {
    SCOPED_TRACE(Cp932ToUtf8(want.types[i].name));
    EXPECT_EQ(got.types[i].name, want.types[i].name);
    EXPECT_EQ(got.types[i].kind, want.types[i].kind);
    if (want.types[i].kind == TypeKind::kWork) {
      EXPECT_EQ(got.types[i].need, want.types[i].need);
      EXPECT_EQ(got.types[i].not_next_day, want.types[i].not_next_day);
    }
  }
}

TEST(ConditionsFile, IsTextAPersonCanReadAndEdit) {
  WorkConditions conditions;
  conditions.run_limit = 6;
  TypeConditions& night = conditions.Entry(Sjis("夜"));
  night.need = {1, 1, 2};
  night.not_next_day = {Sjis("日"), Sjis("早")};
  conditions.Entry(Sjis("休"));
  const std::string file = FormatConditionsFile(conditions);
  EXPECT_EQ(BodyOf(file),
            "連続勤務の上限=6\n"
            "公休数=\n"
            "\n"
            "種別=\"夜\"\n"
            "  区分=勤務\n"
            "  平日=1\n"
            "  土曜=1\n"
            "  日曜・祝日=2\n"
            "  翌日不可=\"日\",\"早\"\n"
            "\n"
            "種別=\"休\"\n"
            "  区分=休み\n");
  EXPECT_NE(file.find("\r\n"), std::string::npos);
  EXPECT_EQ(file.find("\n\n"), std::string::npos);  // CR LF only
  EXPECT_TRUE(file.starts_with(Sjis("; ロタブの勤務条件")));
}

TEST(ConditionsFile, EveryTypeNameComesBackAsItWas) {
  // Names a type list can hold: signs of the file's own syntax, blanks inside,
  // full-width characters, a trail byte that is "\" (表 is 0x95 0x5C), the
  // ideographic space at either end, a name that looks like a comment.
  const std::vector<std::string> names = {"a=b",         "x,y",
                                          "say \"hi\"",  "\"",
                                          "日 勤",       "夜\xE3\x80\x80勤",
                                          "表",          "\xE3\x80\x80早",
                                          "; note",      "# 1",
                                          "種別=\"夜\"", "Ａ＝Ｂ，Ｃ"};
  WorkConditions conditions;
  conditions.days_off = 0;
  conditions.run_limit = 31;
  // Bytes no editor would write but a list file may hold: a lead byte before
  // a quote, before a comma, at the end.
  const std::vector<std::string> odd = {"&\x91\"", "x\x91,y", "z\x91"};
  for (const std::string& name : odd) conditions.Entry(name).not_next_day = odd;
  for (std::size_t i = 0; i < names.size(); ++i) {
    TypeConditions& entry = conditions.Entry(Sjis(names[i]));
    entry.kind = TypeKind::kWork;
    entry.need = {static_cast<int>(i), 20, 0};
    entry.not_next_day = {Sjis(names[(i + 1) % names.size()]), Sjis(names[(i + 5) % names.size()])};
  }
  const ParsedConditions parsed = ParseConditionsFile(FormatConditionsFile(conditions));
  EXPECT_TRUE(parsed.problems.empty());
  ExpectSame(parsed.conditions, conditions);
}

TEST(ConditionsFile, ReadsWhatAPersonTypesInNotepad) {
  // Bare names, blanks around everything, full-width digits, comments, a
  // bare list with an empty place, an empty 公休数 and keys out of order.
  const std::string text =
      "# my needs\r\n"
      "\r\n"
      "種別 = 日 勤 \r\n"
      "平日 = ３\r\n"
      "\t土曜=1\r\n"
      "翌日不可 = 夜, ,早 \r\n"
      "種別=公休\r\n"
      "公休数=９\r\n"
      "公休数=\r\n"
      "連続勤務の上限= 4\r\n";
  for (const std::string& bytes : {Sjis(text), "\xEF\xBB\xBF" + text, text}) {
    const ParsedConditions parsed = ParseConditionsFile(bytes);
    EXPECT_TRUE(parsed.problems.empty());
    WorkConditions want;
    want.run_limit = 4;
    TypeConditions& day = want.Entry(Sjis("日 勤"));
    day.need = {3, 1, 0};
    day.not_next_day = {Sjis("夜"), Sjis("早")};
    want.Entry(Sjis("公休"));  // a day off by its name
    ExpectSame(parsed.conditions, want);
  }
}

TEST(ConditionsFile, ADamagedLineKeepsItsDefaultsAndIsToldByNumber) {
  const std::string text =
      "連続勤務の上限=0\r\n"     // 1: out of 1–31
      "公休数=32\r\n"            // 2: out of 0–31
      "平日=1\r\n"               // 3: no type yet
      "種別=\"夜\r\n"            // 4: unclosed: its block is passed over
      "平日=2\r\n"               // 5: (passed over)
      "種別=\"日\"x\r\n"         // 6: text after the closing quote
      "種別=\"早\"\r\n"          // 7
      "平日=21\r\n"              // 8: over 20
      "土曜=-1\r\n"              // 9: no whole number of the range
      "日曜・祝日=2\r\n"         // 10
      "区分=仕事\r\n"            // 11: no kind
      "夜勤=1\r\n"               // 12: no such key
      "翌日不可\r\n"             // 13: no "="
      "種別=\"早\"\r\n"          // 14: the same type again
      "平日=5\r\n"               // 15: (passed over)
      "種別=\"遅\"\r\n"          // 16
      "区分=休み\r\n"            // 17
      "平日=3\r\n"               // 18: read, and unused for a day off
      "翌日不可=\"a\",\"b\r\n";  // 19: unclosed in a list
  const ParsedConditions parsed = ParseConditionsFile(Sjis(text));
  std::vector<int> lines;
  for (const ConditionsLineProblem& problem : parsed.problems) lines.push_back(problem.line);
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4, 6, 8, 9, 11, 12, 13, 14, 19}));
  EXPECT_EQ(parsed.problems[0].reason, "1～31 の範囲にありません");
  EXPECT_EQ(parsed.problems[5].reason, "0～20 の範囲にありません");
  EXPECT_EQ(parsed.problems[8].reason, "「夜勤」という項目はありません");

  WorkConditions want;
  TypeConditions& early = want.Entry(Sjis("早"));
  early.need = {0, 0, 2};
  want.Entry(Sjis("遅")).kind = TypeKind::kDayOff;
  ExpectSame(parsed.conditions, want);
}

TEST(ConditionsFile, AZeroByteEndsTheTextAndIsTold) {
  const ParsedConditions parsed =
      ParseConditionsFile(Sjis("連続勤務の上限=3\r\n種別=\"日\"\r\n平日=2") + '\0' + "x\r\n");
  ASSERT_EQ(parsed.problems.size(), 1u);
  EXPECT_EQ(parsed.problems[0].line, 3);
  EXPECT_EQ(parsed.conditions.run_limit, 3);
  EXPECT_EQ(parsed.conditions.types.at(0).need[0], 2);
}

// A small ward's rules: a part-timer, a new member, a leader, 明 after 夜 and
// an event day.
WorkConditions WardRules() {
  WorkConditions conditions;
  TypeConditions& day = conditions.Entry(Sjis("日"));
  day.need = {3, 2, 2};
  TypeConditions& night = conditions.Entry(Sjis("夜"));
  night.need = {1, 1, 1};
  night.not_next_day = {Sjis("日")};
  night.required_next_day = Sjis("明");
  night.skill_needs = {{Sjis("リーダー"), {1, 1, 1}}};
  conditions.Entry(Sjis("明"));
  StaffConditions part_timer;
  part_timer.name = Sjis("佐藤");
  part_timer.barred_types = {Sjis("夜")};
  part_timer.type_counts = {{Sjis("日"), {std::nullopt, 12}}};
  part_timer.work_days = {8, 12};
  part_timer.days_off = 19;
  StaffConditions leader;
  leader.name = Sjis("\"鈴木\"");
  leader.type_counts = {{Sjis("夜"), {4, 8}}, {Sjis("日"), {2, 2}}};
  leader.run_limit = 4;
  leader.max_weekends = 2;
  leader.min_days_off_run = 2;
  leader.skills = {Sjis("リーダー"), Sjis("a,b")};
  conditions.staff = {part_timer, leader};
  conditions.special_days = {{{2026, 12, 24}, {{Sjis("日"), 4}, {Sjis("夜"), 2}}}};
  return conditions;
}

TEST(ConditionsFile, TeamRulesAreTextAPersonCanReadAndComeBackAsTheyWere) {
  const WorkConditions conditions = WardRules();
  const std::string file = FormatConditionsFile(conditions);
  EXPECT_EQ(BodyOf(file),
            "連続勤務の上限=5\n公休数=\n"
            "\n種別=\"日\"\n  区分=勤務\n  平日=3\n  土曜=2\n  日曜・祝日=2\n  翌日不可=\n"
            "\n種別=\"夜\"\n  区分=勤務\n  平日=1\n  土曜=1\n  日曜・祝日=1\n  翌日不可=\"日\"\n"
            "  翌日必須=\"明\"\n  技能人数=\"リーダー\",1,1,1\n"
            "\n種別=\"明\"\n  区分=勤務\n  平日=0\n  土曜=0\n  日曜・祝日=0\n  翌日不可=\n"
            "\n職員=\"佐藤\"\n  入らない種別=\"夜\"\n  回数=\"日\",～12\n  勤務日数=8～12\n"
            "  個人の公休数=19\n"
            "\n職員=\"\"\"鈴木\"\"\"\n  回数=\"夜\",4～8\n  回数=\"日\",2\n"
            "  個人の連続勤務の上限=4\n  週末勤務の上限=2\n  連休の最少日数=2\n"
            "  技能=\"リーダー\",\"a,b\"\n"
            "\n特別な日=2026/12/24\n  人数=\"日\",4\n  人数=\"夜\",2\n");
  EXPECT_NE(file.find(Sjis("; 職員= のブロック")), std::string::npos);
  const ParsedConditions parsed = ParseConditionsFile(file);
  EXPECT_TRUE(parsed.problems.empty());
  EXPECT_EQ(parsed.conditions.staff, conditions.staff);
  EXPECT_EQ(parsed.conditions.special_days, conditions.special_days);
  EXPECT_EQ(parsed.conditions.types.at(1).skill_needs, conditions.types.at(1).skill_needs);
  EXPECT_EQ(parsed.conditions.types.at(1).required_next_day, Sjis("明"));
  EXPECT_EQ(FormatConditionsFile(parsed.conditions), file);
}

TEST(ConditionsFile, AFileWithoutTeamRulesIsWrittenBackAsItWas) {
  WorkConditions conditions;
  conditions.run_limit = 4;
  conditions.days_off = 9;
  conditions.Entry(Sjis("夜")).not_next_day = {Sjis("日")};
  conditions.Entry(Sjis("休"));
  const std::string file = FormatConditionsFile(conditions);
  EXPECT_EQ(file.find(Sjis("職員")), std::string::npos);
  EXPECT_EQ(file.find(Sjis("翌日必須")), std::string::npos);
  const ParsedConditions parsed = ParseConditionsFile(file);
  EXPECT_TRUE(parsed.problems.empty());
  EXPECT_TRUE(parsed.conditions.staff.empty());
  EXPECT_TRUE(parsed.conditions.special_days.empty());
  EXPECT_EQ(FormatConditionsFile(parsed.conditions), file);
}

TEST(ConditionsFile, ReadsHandTypedTeamRulesAndTellsDamagedOnes) {
  const std::string text =
      "種別=夜\r\n"
      "翌日必須=明\r\n"                  // 2
      "技能人数=リーダー, 1, ０, 1\r\n"  // 3
      "技能人数=リーダー,1\r\n"          // 4: too few numbers
      "職員=佐藤\r\n"                    // 5
      "回数=夜, 4~8\r\n"                 // 6
      "回数=日,-12\r\n"                  // 7
      "回数=早,8～4\r\n"                 // 8: the least above the most
      "回数=夜,1\r\n"                    // 9: 夜 again
      "勤務日数=～40\r\n"                // 10: out of 0–31
      "平日=2\r\n"                       // 11: a type's line in a staff block
      "週末勤務の上限=\r\n"              // 12: empty: no rule
      "技能=リーダー,主任\r\n"           // 13
      "職員=佐藤\r\n"                    // 14: the same name again
      "技能=x\r\n"                       // 15: (passed over)
      "特別な日=2026/2/30\r\n"           // 16: no such date
      "人数=日,4\r\n"                    // 17: (passed over)
      "特別な日=2026/12/24\r\n"          // 18
      "人数=日,4\r\n"                    // 19
      "人数=夜,21\r\n";                  // 20: over 20
  const ParsedConditions parsed = ParseConditionsFile(Sjis(text));
  std::vector<int> lines;
  for (const ConditionsLineProblem& problem : parsed.problems) lines.push_back(problem.line);
  EXPECT_EQ(lines, (std::vector<int>{4, 8, 9, 10, 11, 14, 16, 20}));
  EXPECT_EQ(parsed.problems[1].reason, "回数の範囲の下限が上限より大きくなっています");
  EXPECT_EQ(parsed.problems[4].reason, "この行は 種別= のブロックの中に書きます");

  const TypeConditions& night = parsed.conditions.types.at(0);
  EXPECT_EQ(night.required_next_day, Sjis("明"));
  EXPECT_EQ(night.skill_needs, (std::vector<SkillNeed>{{Sjis("リーダー"), {1, 0, 1}}}));
  ASSERT_EQ(parsed.conditions.staff.size(), 1u);
  const StaffConditions& sato = parsed.conditions.staff[0];
  EXPECT_EQ(sato.type_counts,
            (std::vector<TypeCountRule>{{Sjis("夜"), {4, 8}}, {Sjis("日"), {std::nullopt, 12}}}));
  EXPECT_TRUE(sato.work_days.Empty());
  EXPECT_FALSE(sato.max_weekends);
  EXPECT_EQ(sato.skills, (std::vector<std::string>{Sjis("リーダー"), Sjis("主任")}));
  ASSERT_EQ(parsed.conditions.special_days.size(), 1u);
  EXPECT_EQ(parsed.conditions.special_days[0].needs,
            (std::vector<SpecialDay::TypeNeed>{{Sjis("日"), 4}}));
}

// A file far from what the program writes is read up to limits that no file
// it writes comes near; what lies beyond is told, and the reading stays one
// pass over the bytes (bench/bench_conditions.cpp times it).
TEST(ConditionsFile, AFileFarFromWhatTheProgramWritesIsReadUpToLimits) {
  std::string no_equals, many_types, barred = Sjis("種別=\"夜\"\r\n翌日不可=");
  for (int i = 0; i < 20000; ++i) no_equals += "x\r\n";
  for (int i = 1; i <= 150; ++i) many_types += Sjis("種別=\"t") + std::to_string(i) + "\"\r\n";
  for (int i = 1; i <= 25; ++i) barred += (i > 1 ? "," : "") + std::to_string(i);
  const struct {
    const char* what;
    std::string content;
    std::size_t types;
    int first_line;
    std::string first_reason;
    std::size_t problems;  // kept and counted
  } cases[] = {
      {"lines without \"=\"", no_equals, 0, 1, "\"=\" がありません", kMaxConditionsLines + 1},
      {"more types than any list", many_types, kMaxConditionsTypes, 101,
       "種別が多すぎます（100 まで）。この種別の行は使いません", 50},
      {"a line longer than a line can be",
       Sjis("種別=\"夜\"\r\n") + std::string(kMaxConditionsLineBytes + 1, 'a'), 1, 2,
       "行が長すぎます（16384 バイトまで）", 1},
      {"a name no type list can hold",
       Sjis("種別=\"") + std::string(kMaxListLineBytes + 1, 'a') + "\"\r\n", 0, 1,
       "名前が長すぎます（255 バイトまで）", 1},
      {"more barred names than types", barred + "\r\n", 1, 2,
       "翌日不可に並べられる種別は 20 までです。それより後ろは使いません", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ParsedConditions parsed = ParseConditionsFile(c.content);
    EXPECT_EQ(parsed.conditions.types.size(), c.types);
    ASSERT_FALSE(parsed.problems.empty());
    EXPECT_LE(parsed.problems.size(), kMaxProblemsKept);
    EXPECT_EQ(parsed.problems.size() + parsed.more_problems, c.problems);
    EXPECT_EQ(parsed.problems[0].line, c.first_line);
    EXPECT_EQ(parsed.problems[0].reason, c.first_reason);
  }
  const ParsedConditions barred_read = ParseConditionsFile(barred);
  EXPECT_EQ(barred_read.conditions.types.at(0).not_next_day.size(), kMaxBarredNames);

  // What the program writes stays within the limits, the longest names
  // made of quotes included, and reads back whole.
  WorkConditions longest;
  for (std::size_t i = 0; i < kMaxConditionsTypes; ++i) {
    TypeConditions& entry =
        longest.Entry(std::string(kMaxListLineBytes - 3, '"') + std::to_string(100 + i));
    for (std::size_t k = 0; k < kMaxBarredNames; ++k) {
      entry.not_next_day.push_back(std::string(kMaxListLineBytes - 3, '"') +
                                   std::to_string(100 + k));
    }
  }
  const ParsedConditions again = ParseConditionsFile(FormatConditionsFile(longest));
  EXPECT_TRUE(again.problems.empty());
  ExpectSame(again.conditions, longest);
  EXPECT_EQ(ParseConditionsFile(many_types).problems.back().line, 150);
}

class ConditionsOnDisk : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetNowForTesting(kSaveTime); }
  void TearDown() override { platform::SetNowForTesting(std::nullopt); }
  static constexpr platform::LocalTime kSaveTime{{2026, 12, 13}, 9, 5, 7};
  static constexpr char kKept[] = "need-20261213-090507.txt";

  std::vector<std::string> Load() {
    notices_.clear();
    loaded_ = LoadConditions(dir_.path(), notices_, &as_read_);
    std::vector<std::string> texts;
    for (const std::string& notice : notices_) texts.push_back(Cp932ToUtf8(notice));
    return texts;
  }
  WriteOutcome Save(const WorkConditions& conditions) {
    return SaveConditions(dir_.path(), conditions, as_read_);
  }
  TempDir dir_;
  std::vector<std::string> notices_;
  WorkConditions loaded_;
  std::optional<FileAsRead> as_read_;
};

TEST_F(ConditionsOnDisk, AMissingFileGivesTheDefaultsWithoutAWord) {
  EXPECT_TRUE(Load().empty());
  EXPECT_TRUE(loaded_.types.empty());
  EXPECT_EQ(loaded_.run_limit, kDefaultRunLimit);
  EXPECT_EQ(ConditionsFilePath(dir_.path()), dir_.path() + "need.txt");
}

TEST_F(ConditionsOnDisk, SavesAllOrNothingAndKeepsThePreviousVersion) {
  Load();
  WorkConditions first;
  first.Entry(Sjis("夜")).need = {1, 1, 1};
  EXPECT_EQ(Save(first).kept_copy_path, "");
  EXPECT_TRUE(Load().empty());
  ExpectSame(loaded_, first);

  WorkConditions second = first;
  second.run_limit = 3;
  const WriteOutcome outcome = Save(second);
  EXPECT_EQ(ConditionsSavedMessage(outcome), "") << "nothing to tell";
  EXPECT_EQ(dir_.Read("need.bak"), FormatConditionsFile(first));
  EXPECT_EQ(dir_.Read("need.txt"), FormatConditionsFile(second));

  {
    platform::ScopedWriteFailure full_disk(10);
    EXPECT_EQ(ErrorText([&] { Save(first); }),
              platform::IoErrorText(101) + "\nファイル: " + dir_.File("need.txt") +
                  "\n勤務条件は保存されていません（ファイルは前のままです）。");
  }
  EXPECT_EQ(dir_.Read("need.txt"), FormatConditionsFile(second));
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"need.bak", "need.txt"}));
}

// What the program did not read whole, or what another program wrote since,
// is kept aside before OK writes over it, and the user is told where; the
// write after that has nothing to keep.
TEST_F(ConditionsOnDisk, AWriteKeepsAsideWhatWasNotReadWholeOrChangedOnDisk) {
  const std::string plain = Sjis("種別=\"夜\"\r\n平日=1\r\n");
  const std::string edited = Sjis("種別=\"夜\"\r\n平日=3\r\n");  // in Notepad, while running
  const std::string damaged = Sjis("種別=\"夜\r\n平日=2\r\n種別=\"日\"\r\n");
  const struct {
    const char* what;
    std::string at_start;  // "": no file
    std::string before_ok;
    const char* told;  // the first line after 勤務条件を保存しました。
  } cases[] = {
      {"edited in Notepad while the program runs", plain, edited,
       "勤務条件のファイルは、読み込んだ後にほかのプログラムで変更されていました。"},
      {"made while the program runs", "", edited,
       "勤務条件のファイルは、読み込んだ後にほかのプログラムで変更されていました。"},
      {"a block that could not be read", damaged, damaged,
       "勤務条件のファイルには、読めなかった行がありました。"},
      {"more lines than are read", plain + std::string(kMaxConditionsLines, '\n') + "x",
       plain + std::string(kMaxConditionsLines, '\n') + "x",
       "勤務条件のファイルには、読めなかった行がありました。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : dir_.Names()) std::filesystem::remove(dir_.File(name));
    if (!c.at_start.empty()) dir_.Write("need.txt", c.at_start);
    Load();
    dir_.Write("need.txt", c.before_ok);
    WorkConditions accepted = loaded_;
    accepted.run_limit = 4;

    const WriteOutcome first = Save(accepted);
    EXPECT_EQ(first.kept_copy_path, dir_.File(kKept));
    EXPECT_EQ(dir_.Read(kKept), c.before_ok);
    EXPECT_EQ(dir_.Read("need.txt"), FormatConditionsFile(accepted));
    EXPECT_EQ(Cp932ToUtf8(ConditionsSavedMessage(first)),
              std::string("勤務条件を保存しました。\n") + c.told +
                  "\nその内容を失わないよう、置き換える前のファイルを次の名前で残しました:\n" +
                  dir_.File(kKept));

    const WriteOutcome second = Save(accepted);
    EXPECT_EQ(second.kept_copy_path, "");
    EXPECT_EQ(ConditionsSavedMessage(second), "");
    EXPECT_EQ(dir_.Read(kKept), c.before_ok) << "the copy stays as it was";
  }
}

TEST_F(ConditionsOnDisk, AFileOrBackupThatCantBeWrittenIsToldWithItsName) {
  Load();
  WorkConditions conditions;
  conditions.run_limit = 7;
  // need.bak is a folder: the conditions are saved, and the user learns that
  // there is no backup of the version replaced.
  dir_.Write("need.txt", FormatConditionsFile({}));
  Load();
  std::filesystem::create_directory(dir_.File("need.bak"));
  const WriteOutcome outcome = Save(conditions);
  EXPECT_TRUE(outcome.backup_missed);
  EXPECT_EQ(dir_.Read("need.txt"), FormatConditionsFile(conditions));
  EXPECT_EQ(
      Cp932ToUtf8(ConditionsSavedMessage(outcome)),
      "勤務条件を保存しました。\n置き換える前のファイルを " + dir_.File("need.bak") +
          " として残せませんでした（同じ名前のフォルダーか、読み取り専用のファイルがあります）。"
          "そこにあるのは、それより前の版です。");

  // need.txt is a folder: nothing is saved, and the message says which file
  // and that the conditions were not saved.
  std::filesystem::remove(dir_.File("need.txt"));
  std::filesystem::create_directory(dir_.File("need.txt"));
  const std::string error = ErrorText([&] { Save(conditions); });
  EXPECT_NE(error.find("\nファイル: " + dir_.File("need.txt") +
                       "\n勤務条件は保存されていません（ファイルは前のままです）。"),
            std::string::npos)
      << error;
}

TEST_F(ConditionsOnDisk, ADamagedFileIsToldWithTheFileAndTheLines) {
  std::string text = Sjis("種別=\"夜\"\r\n平日=x\r\n");
  for (int i = 0; i < 11; ++i) text += Sjis("土曜=99\r\n");
  dir_.Write("need.txt", text);
  std::string lines;
  for (int line = 3; line <= 11; ++line)
    lines += "\n" + std::to_string(line) + " 行目: 0～20 の範囲にありません";
  EXPECT_EQ(Load(), std::vector<std::string>{
                        "勤務条件のファイルに読めない行がありました。その行の条件は既定の値を"
                        "使います。勤務条件を保存するときは、置き換える前のファイルを別の名前で"
                        "残します。\nファイル: " +
                        dir_.File("need.txt") + "\n2 行目: 0～20 の整数ではありません" + lines +
                        "\nほか 2件"});
  EXPECT_FALSE(as_read_.has_value());
  ASSERT_EQ(loaded_.types.size(), 1u);
  EXPECT_EQ(loaded_.types[0].need, (DayClassNeeds{0, 0, 0}));
}

TEST_F(ConditionsOnDisk, AFileThatCantBeReadGivesTheDefaultsAndIsTold) {
  std::filesystem::create_directory(dir_.File("need.txt"));
  EXPECT_EQ(Load(),
            std::vector<std::string>{"ファイル " + dir_.File("need.txt") +
                                     " を開けません。フォルダーです\n"
                                     "勤務条件は既定の値を使います。勤務条件を保存するときは、"
                                     "置き換える前のファイルを別の名前で残します。"});
  EXPECT_TRUE(loaded_.types.empty());
}

TEST(MissingNamesNotice, NamesWhatTheTypeListLacks) {
  WorkConditions conditions;
  conditions.Entry(Sjis("夜")).not_next_day = {Sjis("明")};
  conditions.Entry(Sjis("夕"));
  TypeList types;
  types.Add(Sjis("夜"));
  EXPECT_EQ(Cp932ToUtf8(MissingNamesNotice(conditions, types).value()),
            "勤務条件のファイル need.txt にある次の種別は、種別リストにないため使いません:\n"
            "「夕」「明」\n種別リストに戻せば、その条件がまた使われます。");
  types.Add(Sjis("夕"));
  types.Add(Sjis("明"));
  EXPECT_FALSE(MissingNamesNotice(conditions, types).has_value());
}

TEST(MissingNamesNotice, NamesTheStaffTheStaffListLacks) {
  WorkConditions conditions = WardRules();
  RosterGrid grid;
  grid.SetRowCount(3);
  grid.SetText(RosterGrid::kNameColumn, 1, Sjis("佐藤"));
  EXPECT_EQ(Cp932ToUtf8(MissingStaffNotice(conditions, grid).value()),
            "勤務条件のファイル need.txt にある次の職員の条件は、職員リストにないため使いません:\n"
            "「\"鈴木\"」\n職員リストに戻せば、その条件がまた使われます。");
  grid.SetText(RosterGrid::kNameColumn, 2, Sjis("\"鈴木\""));
  EXPECT_FALSE(MissingStaffNotice(conditions, grid).has_value());
}

TEST(MissingNamesNotice, NamesAtMostTenAndCountsTheRest) {
  WorkConditions conditions;
  for (int i = 1; i <= 3000; ++i) conditions.Entry("t" + std::to_string(i));
  conditions.types[1].name = std::string(200, 'x');
  std::string shown;
  for (int i = 1; i <= 10; ++i) {
    shown += "「" + (i == 2 ? std::string(24, 'x') + "…" : "t" + std::to_string(i)) + "」";
  }
  EXPECT_EQ(Cp932ToUtf8(MissingNamesNotice(conditions, TypeList{}).value()),
            "勤務条件のファイル need.txt にある次の種別は、種別リストにないため使いません:\n" +
                shown + "ほか 2990件\n種別リストに戻せば、その条件がまた使われます。");
}

}  // namespace
}  // namespace rotab
