#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/files_testing.h"
#include "storage/month_file.h"
#include "test_support/roster_builder.h"
#include "test_support/run_in_child.h"
#include "test_support/temp_dir.h"

namespace rotab {
namespace {

using testing::CellAt;
using testing::DayCell;
using testing::MakeRoster;
using testing::PutCell;
using testing::TempDir;

std::string Commas(int n) { return std::string(n, ','); }

// A line of a 28-day file whose first field is the value given.
std::string Line28(const std::string& name_and_value) {
  return name_and_value + Commas(27) + "\r\n";
}

// The message of the Error that `action` raises, or "" when it raises none.
template <typename Action>
std::string ErrorText(Action action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "";
}

// --- Codes -----------------------------------------------------------------

struct EncodeCase {
  DayCell cell;
  std::string code;  // "" for code 0
};

TEST(MonthFileFormat, WritesTypePositionPlusTenTimesMark) {
  const std::vector<EncodeCase> cases = {
      {{"", 0}, ""},
      {{"A", 0}, "1"},
      {{"d", 0}, "4"},
      {{"F", 0}, "6"},
      {{"", 1}, "10"},
      {{"B", 1}, "12"},
      {{"F", 1}, "16"},
      {{"", 2}, "20"},
      {{"a", 2}, "21"},
      {{"D", 2}, "24"},
      {{"F", 2}, "26"},
      // A text that names no type is not saved; its mark is.
      {{"Z", 0}, ""},
      {{"Z", 1}, "10"},
  };
  for (const EncodeCase& c : cases) {
    Roster roster = MakeRoster({"x"}, {"A", "B", "C", "D", "E", "F"}, 28);
    PutCell(roster, 1, 1, c.cell);
    const std::string expected = c.code.empty() ? "" : "x=" + c.code + Commas(27) + "\r\n";
    EXPECT_EQ(FormatMonthFile(roster), expected)
        << "text " << c.cell.text << " mark " << c.cell.mark;
  }
}

struct DecodeCase {
  std::string field;
  DayCell cell;
};

TEST(MonthFileParse, DecodesEveryKindOfCode) {
  // Four types, so that codes 5 and 6 fall beyond the list.
  const std::vector<DecodeCase> cases = {
      {"1", {"A", 0}},
      {"4", {"D", 0}},
      {"5", {"", 0}},
      {"6", {"", 0}},
      {"7", {"", 0}},
      {"9", {"", 0}},
      {"10", {"", 1}},
      {"11", {"A", 1}},
      {"14", {"D", 1}},
      {"15", {"", 1}},
      {"17", {"", 1}},
      {"19", {"", 1}},
      {"20", {"", 2}},
      {"22", {"B", 2}},
      {"27", {"", 2}},
      {"29", {"", 2}},
      {"30", {"", 0}},
      {"31", {"", 0}},
      {"99", {"", 0}},
      {"-1", {"", 0}},
      {"-11", {"", 0}},
      {"-21", {"", 0}},
      {"+3", {"C", 0}},
      {"012", {"B", 1}},
      {"$B", {"A", 1}},
      {"\"13\"", {"C", 1}},
      {"2147483647", {"", 0}},
      {"-2147483648", {"", 0}},
      // "0" empties the text explicitly; an empty field leaves the cell alone.
      {"0", {"", 0}},
      {"", {"old", 0}},
  };
  for (const DecodeCase& c : cases) {
    Roster roster = MakeRoster({"x"}, {"A", "B", "C", "D"}, 28);
    roster.grid.SetText(1, 1, "old");
    ParseMonthFile(roster, "x=" + c.field + Commas(27) + "\r\n");
    EXPECT_EQ(CellAt(roster, 1, 1), c.cell) << "field " << c.field;
  }
}

TEST(MonthFileFormat, WritesTheWorkedExampleOfAThirtyDayPeriod) {
  Roster roster = MakeRoster({"x", "y"}, {"A", "B"}, 30);
  PutCell(roster, 1, 1, {"b", 0});
  PutCell(roster, 3, 1, {"A", 2});
  EXPECT_EQ(FormatMonthFile(roster), "x=2,,21" + Commas(27) + "\r\n");
}

TEST(MonthFileFormat, WritesOneFieldPerDayOfThePeriod) {
  for (int days : {28, 29, 30, 31}) {
    Roster roster = MakeRoster({"x"}, {"A"}, days);
    PutCell(roster, days, 1, {"A", 1});
    EXPECT_EQ(FormatMonthFile(roster), "x=" + Commas(days - 1) + "11\r\n") << days;
  }
}

TEST(MonthFileFormat, KeepsNamesByteForByte) {
  const std::string name = " \x93\x63\x92\x86 ";  // blanks around CP932 bytes
  Roster roster = MakeRoster({name}, {"A"}, 28);
  PutCell(roster, 1, 1, {"A", 0});
  EXPECT_EQ(FormatMonthFile(roster), name + "=1" + Commas(27) + "\r\n");
}

// --- Reading ---------------------------------------------------------------

TEST(MonthFileParse, LineOfAShorterPeriodLeavesTheAddedDaysEmpty) {
  Roster roster = MakeRoster({"x"}, {"A", "B"}, 31);
  ParseMonthFile(roster, "x=1" + Commas(26) + ",2\r\n");  // 28 fields
  EXPECT_EQ(CellAt(roster, 1, 1), (DayCell{"A", 0}));
  EXPECT_EQ(CellAt(roster, 28, 1), (DayCell{"B", 0}));
  for (int col = 29; col <= 31; ++col) EXPECT_EQ(CellAt(roster, col, 1), DayCell{}) << col;
}

TEST(MonthFileParse, IgnoresFieldsBeyondThePeriod) {
  Roster roster = MakeRoster({"x"}, {"A", "B"}, 28);
  ParseMonthFile(roster, "x=" + Commas(27) + "2,abc,1,1\r\n");
  EXPECT_EQ(CellAt(roster, 28, 1), (DayCell{"B", 0}));
  for (int col = 29; col <= 31; ++col) EXPECT_EQ(CellAt(roster, col, 1), DayCell{}) << col;
}

TEST(MonthFileParse, FindsNamesIgnoringLatinCaseOnly) {
  // ア is 83 41 and ヂ is 83 61: the trail bytes look like 'A' and 'a'.
  Roster roster = MakeRoster({"abc", "\x83\x41", "a=b", "nobody"}, {"A"}, 28);
  ParseMonthFile(roster, Line28("ABC=1") + Line28("\x83\x61=1") + Line28("a=b=1") +
                             Line28("nobody") + Line28("stranger=1"));
  EXPECT_EQ(CellAt(roster, 1, 1).text, "A");  // abc read ABC's line
  EXPECT_EQ(CellAt(roster, 1, 2).text, "");   // ア is not ヂ
  EXPECT_EQ(CellAt(roster, 1, 3).text, "");   // a name with "=" is never found
  EXPECT_EQ(CellAt(roster, 1, 4).text, "");   // a line without "=" never matches
}

TEST(MonthFileParse, AcceptsLineEndsOfEveryKindAndStopsAtAZeroByte) {
  Roster roster = MakeRoster({"a", "b", "c", "d"}, {"A", "B"}, 28);
  const std::string tail = Commas(27);
  const auto shortfall =
      ParseMonthFile(roster, "a=1" + tail + "\nb=2" + tail + "\rc=1" + tail + "\r\n" +
                                 std::string(1, '\0') + "d=2" + tail + "\r\n");
  EXPECT_EQ(CellAt(roster, 1, 1).text, "A");
  EXPECT_EQ(CellAt(roster, 1, 2).text, "B");
  EXPECT_EQ(CellAt(roster, 1, 3).text, "A");
  EXPECT_EQ(CellAt(roster, 1, 4).text, "");
  ASSERT_TRUE(shortfall);  // and says so
  EXPECT_EQ(shortfall->kind, LoadShortfall::Kind::kZeroByte);
  EXPECT_EQ(shortfall->line, 4);
}

TEST(MonthFileParse, HandEditedBlanksAndQuotes) {
  Roster roster = MakeRoster({"x"}, {"A", "B", "C"}, 28);
  ParseMonthFile(roster, "x= 1 ,\t\"12\", \"2\" 3" + Commas(24) + "\r\n");
  EXPECT_EQ(CellAt(roster, 1, 1), (DayCell{"A", 0}));
  EXPECT_EQ(CellAt(roster, 2, 1), (DayCell{"B", 1}));
  EXPECT_EQ(CellAt(roster, 3, 1), (DayCell{"B", 0}));  // "2" 3 is two fields
  EXPECT_EQ(CellAt(roster, 4, 1), (DayCell{"C", 0}));
}

TEST(MonthFileParse, NonIntegerFieldStopsTheLoadAfterWhatCameBefore) {
  Roster roster = MakeRoster({"a", "b", "c"}, {"A", "B", "C", "D"}, 28);
  const auto shortfall = ParseMonthFile(
      roster, "a=1,2" + Commas(26) + "\r\nb=3,abc,4" + Commas(25) + "\r\n" + Line28("c=1"));
  ASSERT_TRUE(shortfall);
  EXPECT_EQ(shortfall->reason, "'abc' は整数ではありません");
  EXPECT_EQ(CellAt(roster, 1, 1).text, "A");
  EXPECT_EQ(CellAt(roster, 2, 1).text, "B");
  EXPECT_EQ(CellAt(roster, 1, 2).text, "C");
  EXPECT_EQ(CellAt(roster, 3, 2).text, "");
  EXPECT_EQ(CellAt(roster, 1, 3).text, "");
}

TEST(MonthFileParse, ShortLineStopsAtTheFirstMissingField) {
  Roster roster = MakeRoster({"x"}, {"A", "B"}, 28);
  // Two fields and the four appended ones: index 6, day 7, is missing.
  const auto shortfall = ParseMonthFile(roster, "x=1,2\r\n");
  ASSERT_TRUE(shortfall);
  EXPECT_EQ(shortfall->reason, "リストのインデックスが範囲を超えています (6)");
  EXPECT_EQ(CellAt(roster, 2, 1).text, "B");
}

TEST(MonthFileParse, EmptyValueLeavesTheRowAlone) {
  Roster roster = MakeRoster({"x"}, {"A"}, 28);
  EXPECT_FALSE(ParseMonthFile(roster, "x=\r\n"));
}

// Every way a reading can leave a line of a staff name unread, and the file
// line and staff name it gives for it; the rows are a, b and A.
TEST(MonthFileParse, TellsWhereAndWhyItFellShortOfTheWholeFile) {
  using Kind = LoadShortfall::Kind;
  const std::string zero(1, '\0');
  const struct {
    const char* what;
    std::string content;
    std::optional<Kind> kind;  // none: everything was read
    int line;
    std::optional<std::string> staff_name;
    std::string reason;
  } cases[] = {
      {"bad field", Line28("a=1") + Line28("b=x"), Kind::kFailedField, 2, "b",
       "'x' は整数ではありません"},
      {"short line", "\r\n" + Line28("a=1") + "b=1,2\r\n", Kind::kFailedField, 3, "b",
       "リストのインデックスが範囲を超えています (6)"},
      {"zero byte in a staff line", Line28("a=1") + "b=2" + Commas(27) + zero + "c=1\r\n",
       Kind::kZeroByte, 2, "b", ""},
      {"zero byte at a line start", Line28("a=1") + zero + Line28("b=2"), Kind::kZeroByte, 2,
       std::nullopt, ""},
      {"zero byte in a stranger's line", Line28("zz=1" + zero + "\r\nb=2"), Kind::kZeroByte, 1,
       std::nullopt, ""},
      {"more lines of a name than rows",
       Line28("a=1") + Line28("x") + Line28("A=2") + Line28("a=1"), Kind::kSurplusLine, 4, "a", ""},
      {"zero bytes only at the end", Line28("a=1") + zero + zero, std::nullopt, 0, std::nullopt,
       ""},
      {"lines of others and no lines", Line28("zz=1") + Line28("b=1") + "junk\r\n", std::nullopt, 0,
       std::nullopt, ""},
      {"empty file", "", std::nullopt, 0, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Roster roster = MakeRoster({"a", "b", "A"}, {"A", "B"}, 28);
    const auto shortfall = ParseMonthFile(roster, c.content);
    ASSERT_EQ(shortfall.has_value(), c.kind.has_value());
    if (!shortfall) continue;
    EXPECT_EQ(shortfall->kind, *c.kind);
    EXPECT_EQ(shortfall->line, c.line);
    EXPECT_EQ(shortfall->staff_name, c.staff_name);
    EXPECT_EQ(shortfall->reason, c.reason);
  }
}

// --- Fields and numbers ----------------------------------------------------

struct SplitCase {
  std::string value;
  std::vector<std::string> fields;
};

TEST(SplitFields, SplitsAtCommasAndBlanksAndReadsQuotes) {
  const std::vector<SplitCase> cases = {
      {"", {}},
      {"1,2", {"1", "2"}},
      {"1,,2", {"1", "", "2"}},
      {",1", {"", "1"}},
      {"1,", {"1", ""}},
      {"1,2,,,,", {"1", "2", "", "", "", ""}},
      {"  1 ,  2  ", {"1", "2"}},
      {"1 2", {"1", "2"}},
      {"1\t2\x01,3", {"1", "2", "3"}},
      {"\"1 2\",3", {"1 2", "3"}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"\"\"", {""}},
      {"\"1\"2", {"1", "2"}},
      {"\"1,2", {"1,2"}},  // an unclosed quote runs to the end
      {"\x82\x50,2", {"\x82\x50", "2"}},
      {"\x81\x20"
       "1",
       {"\x81\x20"
        "1"}},  // a lead byte takes the next byte with it
      {std::string("1,\0,2", 5), {"1", ""}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(SplitFields(c.value), c.fields) << c.value;
}

TEST(FieldToInteger, ReadsDecimalAndDollarHexWithinThirtyTwoBits) {
  const std::vector<std::pair<std::string, int>> valid = {
      {"0", 0},
      {"21", 21},
      {"007", 7},
      {"+7", 7},
      {"-5", -5},
      {" 12", 12},
      {"$1A", 26},
      {"$1a", 26},
      {"-$10", -16},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"$7FFFFFFF", INT_MAX},
  };
  for (const auto& [field, value] : valid) EXPECT_EQ(FieldToInteger(field), value) << field;

  const std::vector<std::string> invalid = {"abc",
                                            "",
                                            "-",
                                            "$",
                                            "+-1",
                                            "1 ",
                                            "1.0",
                                            "0x10",
                                            "1e3",
                                            "2147483648",
                                            "-2147483649",
                                            "$80000000",
                                            "99999999999999999999"};
  for (const std::string& field : invalid) {
    EXPECT_EQ(ErrorText([&] { FieldToInteger(field); }), "'" + field + "' は整数ではありません");
  }
}

TEST(FieldToInteger, NamesTheFieldInUnicode) {
  EXPECT_EQ(ErrorText([] { FieldToInteger("\x82\x50"); }), "'１' は整数ではありません");
}

// --- Rows that share a name ------------------------------------------------

TEST(MonthFileSharedNames, UnnamedRowsKeepTheirOwnData) {
  Roster roster = MakeRoster({}, {"A", "B"}, 28);  // ten unnamed rows
  PutCell(roster, 1, 2, {"A", 0});
  PutCell(roster, 2, 5, {"B", 1});
  const std::string content = FormatMonthFile(roster);

  const std::string empty_line = "=" + Commas(27) + "\r\n";
  std::string expected;
  for (int row = 1; row <= 10; ++row) {
    expected += row == 2   ? "=1" + Commas(27) + "\r\n"
                : row == 5 ? "=," + std::string("12") + Commas(26) + "\r\n"
                           : empty_line;
  }
  EXPECT_EQ(content, expected);

  Roster loaded = MakeRoster({}, {"A", "B"}, 28);
  ParseMonthFile(loaded, content);
  for (int row = 1; row <= 10; ++row) {
    for (int col = 1; col <= 31; ++col)
      EXPECT_EQ(CellAt(loaded, col, row), CellAt(roster, col, row));
  }
}

TEST(MonthFileSharedNames, NamesEqualIgnoringCaseShareLinesInRowOrder) {
  Roster roster = MakeRoster({"sato", "kato", "SATO"}, {"A"}, 28);
  PutCell(roster, 1, 3, {"A", 0});
  const std::string content = FormatMonthFile(roster);
  EXPECT_EQ(content, "sato=" + Commas(27) + "\r\nSATO=1" + Commas(27) + "\r\n");

  Roster loaded = MakeRoster({"sato", "kato", "SATO"}, {"A"}, 28);
  ParseMonthFile(loaded, content);
  EXPECT_EQ(CellAt(loaded, 1, 1).text, "");
  EXPECT_EQ(CellAt(loaded, 1, 3).text, "A");
}

TEST(MonthFileSharedNames, EmptyRosterGivesZeroBytes) {
  EXPECT_EQ(FormatMonthFile(MakeRoster({}, {"A"}, 31)), "");
  EXPECT_EQ(FormatMonthFile(MakeRoster({"x", "x"}, {"A"}, 31)), "");
}

// --- Files on disk ---------------------------------------------------------

class MonthFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetNowForTesting(kSaveTime); }
  void TearDown() override { platform::SetNowForTesting(std::nullopt); }
  static constexpr platform::LocalTime kSaveTime{{2026, 12, 12}, 17, 45, 30};

  Roster MakeDiskRoster() {
    Roster roster = MakeRoster({"a", "b"}, {"A", "B"}, 31);
    roster.app_dir = dir_.path();
    return roster;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir dir_;
};

TEST_F(MonthFileOnDisk, NamesTheFileAfterTheTargetMonth) {
  Roster roster = MakeDiskRoster();
  roster.target_month = Date{2026, 1, 1};
  EXPECT_EQ(MonthFilePath(roster), dir_.path() + "202601.txt");
  EXPECT_EQ(MonthBackupPath(roster), dir_.path() + "202601.bak");
}

TEST_F(MonthFileOnDisk, EditedMonthSurvivesSaveAndReload) {
  Roster roster = MakeDiskRoster();
  PutCell(roster, 1, 1, {"A", 0});
  PutCell(roster, 31, 1, {"b", 2});
  PutCell(roster, 15, 2, {"", 1});
  SaveMonth(roster);
  EXPECT_EQ(dir_.Read("202503.txt"),
            "a=1" + Commas(29) + ",22\r\nb=" + Commas(14) + "10" + Commas(16) + "\r\n");

  Roster loaded = MakeDiskRoster();
  LoadMonth(loaded);
  EXPECT_EQ(CellAt(loaded, 1, 1), (DayCell{"A", 0}));
  EXPECT_EQ(CellAt(loaded, 31, 1), (DayCell{"B", 2}));  // the type's own spelling
  EXPECT_EQ(CellAt(loaded, 15, 2), (DayCell{"", 1}));
}

TEST_F(MonthFileOnDisk, EmptyRosterWritesAZeroByteFile) {
  dir_.Write("202503.txt", "a=1\r\n");
  SaveMonth(MakeDiskRoster());
  EXPECT_TRUE(platform::FileExists(dir_.File("202503.txt")));
  EXPECT_EQ(dir_.Read("202503.txt"), "");
}

TEST_F(MonthFileOnDisk, MissingFileLoadsNothing) {
  Roster roster = MakeDiskRoster();
  EXPECT_NO_THROW(LoadMonth(roster));
  EXPECT_EQ(CellAt(roster, 1, 1), DayCell{});
}

// The notices of a roster in UTF-8, for comparing.
std::vector<std::string> Notices(const Roster& roster) {
  std::vector<std::string> texts;
  for (const std::string& notice : roster.notices) texts.push_back(platform::Cp932ToUtf8(notice));
  return texts;
}

TEST_F(MonthFileOnDisk, ALoadThatStopsIsToldWithFileLineAndStaffName) {
  dir_.Write("202503.txt", "a=1" + Commas(30) + "\r\n\r\nb=1,x" + Commas(29) + "\r\n");
  Roster roster = MakeDiskRoster();
  LoadMonth(roster);
  EXPECT_TRUE(roster.month_read_partly);
  EXPECT_EQ(CellAt(roster, 1, 1).text, "A");
  EXPECT_EQ(Notices(roster), std::vector<std::string>{
                                 "'x' は整数ではありません\nファイル: " + dir_.File("202503.txt") +
                                 "\n3 行目（職員「b」）で読み込みが止まりました。\n"
                                 "この月は、ファイルの内容の一部だけが表示されています。"
                                 "保存するときは、置き換える前のファイルを別の名前で残します。"});

  // Only a load that reads everything ends the state; a missing file is one.
  dir_.Write("202503.txt", "a=2" + Commas(30) + "\r\n");
  roster.notices.clear();
  LoadMonth(roster);
  EXPECT_FALSE(roster.month_read_partly);
  EXPECT_TRUE(roster.notices.empty());
  roster.month_read_partly = true;
  roster.target_month = Date{2025, 4, 1};
  LoadMonth(roster);
  EXPECT_FALSE(roster.month_read_partly);
  EXPECT_TRUE(roster.notices.empty());
}

TEST_F(MonthFileOnDisk, AFileThatCantBeReadIsToldNamingIt) {
  std::filesystem::create_directory(dir_.File("202503.txt"));
  Roster roster = MakeDiskRoster();
  LoadMonth(roster);
  EXPECT_TRUE(roster.month_read_partly);
  EXPECT_EQ(
      Notices(roster),
      std::vector<std::string>{"ファイル " + dir_.File("202503.txt") +
                               " を開けません。フォルダーです\nこの月のデータは表示されていませ"
                               "ん。保存するときは、置き換える前のファイルを別の名前で残します。"});
}

#ifndef _WIN32
TEST_F(MonthFileOnDisk, PipesAndDevicesAreToldAtOnce) {
  for (const char* kind : {"pipe", "device", "socket"}) {
    SCOPED_TRACE(kind);
    testing::TempDir here;
    const std::string path = here.File("202503.txt");
    int socket_fd = -1;
    if (kind == std::string("pipe")) {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else if (kind == std::string("device")) {
      std::filesystem::create_symlink("/dev/zero", path);
    } else {
      // A socket exists as a file but can't be opened, not even by root.
      socket_fd = socket(AF_UNIX, SOCK_STREAM, 0);
      ASSERT_GE(socket_fd, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      ASSERT_LT(path.size(), sizeof address.sun_path);
      path.copy(address.sun_path, path.size());
      ASSERT_EQ(bind(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    const auto notices = testing::RunInChildWithin(20, [&] {
      Roster roster = MakeDiskRoster();
      roster.app_dir = here.path();
      LoadMonth(roster);
      return roster.month_read_partly && roster.notices.size() == 1
                 ? platform::Cp932ToUtf8(roster.notices[0])
                 : std::string("no notice");
    });
    if (socket_fd >= 0) close(socket_fd);
    ASSERT_TRUE(notices) << "the load did not end";
    EXPECT_EQ(notices->find("ファイル " + path + " を開けません。"), 0u) << *notices;
  }
}
#endif

TEST_F(MonthFileOnDisk, ASaveAfterAnIncompleteReadKeepsTheReplacedFile) {
  const std::string original =
      "a=1" + Commas(30) + "\r\nb=1,x" + Commas(29) + "\r\nc=2" + Commas(30) + "\r\n";
  const struct {
    const char* what;
    std::string content;
    bool list_unread;
  } cases[] = {
      {"bad field", original, false},
      {"zero byte",
       "a=1" + Commas(30) + "\r\n" + std::string(1, '\0') + "b=2" + Commas(30) + "\r\n", false},
      {"unreadable staff list", original, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir here;
    here.Write("202503.txt", c.content);
    Roster roster = MakeRoster(
        c.list_unread ? std::vector<std::string>{} : std::vector<std::string>{"a", "b", "c"},
        {"A", "B"}, 31);
    roster.app_dir = here.path();
    roster.lists_read_partly = c.list_unread;
    LoadMonth(roster);
    ASSERT_TRUE(ShowsLessThanItsFile(roster));

    const SaveOutcome first = SaveMonth(roster);
    const std::string kept = "202503-20261212-174530.txt";
    EXPECT_EQ(first.kept_copy_path, here.File(kept));
    EXPECT_EQ(here.Read(kept), c.content);
    EXPECT_EQ(here.Read("202503.bak"), c.content);  // the backup works as ever
    EXPECT_EQ(here.Read("202503.txt"), FormatMonthFile(roster));
    EXPECT_EQ(platform::Cp932ToUtf8(SaveOutcomeMessage(first)),
              "保存しました。\n表示されていなかったデータを失わないよう、置き換える前のファイルを"
              "次の名前で残しました:\n" +
                  here.File(kept));

    // A second save in the same second keeps its own copy, and never takes
    // the first one's name.
    const SaveOutcome second = SaveMonth(roster);
    EXPECT_EQ(second.kept_copy_path, here.File("202503-20261212-174530-2.txt"));
    EXPECT_EQ(here.Read(kept), c.content);
    EXPECT_EQ(here.Read("202503-20261212-174530-2.txt"), FormatMonthFile(roster));
  }
}

TEST_F(MonthFileOnDisk, ANormalSaveKeepsNoCopyAndSaysNothing) {
  dir_.Write("202503.txt", "a=1" + Commas(30) + "\r\n");
  Roster roster = MakeDiskRoster();
  LoadMonth(roster);
  ASSERT_FALSE(ShowsLessThanItsFile(roster));
  const SaveOutcome outcome = SaveMonth(roster);
  EXPECT_EQ(outcome.kept_copy_path, "");
  EXPECT_EQ(SaveOutcomeMessage(outcome), "");
  EXPECT_EQ(Names(), (std::vector<std::string>{"202503.bak", "202503.txt"}));
}

TEST_F(MonthFileOnDisk, AFailedSaveAfterAnIncompleteReadLeavesNoCopy) {
  dir_.Write("202503.txt", "old");
  Roster roster = MakeDiskRoster();
  roster.month_read_partly = true;
  PutCell(roster, 1, 1, {"A", 0});
  {
    platform::ScopedWriteFailure failure(0);
    EXPECT_EQ(ErrorText([&] { SaveMonth(roster); }), platform::IoErrorText(101));
  }
  EXPECT_EQ(dir_.Read("202503.txt"), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"202503.txt"});
}

TEST_F(MonthFileOnDisk, SaveRemovesTheMonthsStaleTemporaryFilesOnly) {
  const auto two_minutes_ago =
      std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const char* name : {"202503.txt.~rotab-abc123.tmp", "202503.bak.~rotab-abc123.tmp",
                           "202504.txt.~rotab-abc123.tmp", "202503.txt.mine.tmp"}) {
    dir_.Write(name, "partial");
    std::filesystem::last_write_time(dir_.File(name), two_minutes_ago);
  }
  dir_.Write("202503.txt.~rotab-run123.tmp", "a save running elsewhere");
  Roster roster = MakeDiskRoster();
  PutCell(roster, 1, 1, {"A", 0});
  SaveMonth(roster);
  EXPECT_EQ(Names(), (std::vector<std::string>{"202503.txt", "202503.txt.mine.tmp",
                                               "202503.txt.~rotab-run123.tmp",
                                               "202504.txt.~rotab-abc123.tmp"}));
}

#ifndef _WIN32
TEST_F(MonthFileOnDisk, AMonthFileThatIsALinkIsSavedThroughIt) {
  std::filesystem::create_directory(dir_.File("shared"));
  dir_.Write("shared/march.txt", "a=1" + Commas(30) + "\r\n");
  std::filesystem::create_symlink("shared/march.txt", dir_.File("202503.txt"));
  Roster roster = MakeDiskRoster();
  LoadMonth(roster);
  PutCell(roster, 1, 1, {"B", 0});
  SaveMonth(roster);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("202503.txt")));
  EXPECT_EQ(dir_.Read("shared/march.txt"), "a=2" + Commas(30) + "\r\n");
  EXPECT_FALSE(std::filesystem::is_symlink(dir_.File("shared/202503.bak")));
  EXPECT_EQ(dir_.Read("shared/202503.bak"), "a=1" + Commas(30) + "\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"202503.txt", "shared"}));

  // A copy kept after an incomplete read stands beside the file, too.
  roster.month_read_partly = true;
  const SaveOutcome outcome = SaveMonth(roster);
  EXPECT_EQ(outcome.kept_copy_path, dir_.File("shared/202503-20261212-174530.txt"));
}
#endif

TEST_F(MonthFileOnDisk, SaveKeepsThePreviousVersionAsBackup) {
  Roster roster = MakeDiskRoster();
  PutCell(roster, 1, 1, {"A", 0});
  SaveMonth(roster);
  EXPECT_EQ(Names(), std::vector<std::string>{"202503.txt"});

  PutCell(roster, 1, 1, {"B", 0});
  SaveMonth(roster);
  EXPECT_EQ(dir_.Read("202503.bak"), "a=1" + Commas(30) + "\r\n");
  EXPECT_EQ(dir_.Read("202503.txt"), "a=2" + Commas(30) + "\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"202503.bak", "202503.txt"}));
}

TEST_F(MonthFileOnDisk, WriteFailurePartWayLeavesEverythingAsItWas) {
  dir_.Write("202503.txt", "old");
  dir_.Write("202503.bak", "older");
  Roster roster = MakeDiskRoster();
  for (int col = 1; col <= 31; ++col) PutCell(roster, col, 1, {"A", 1});
  const std::string before = FormatMonthFile(roster);
  {
    platform::ScopedWriteFailure failure(10);
    EXPECT_EQ(ErrorText([&] { SaveMonth(roster); }), platform::IoErrorText(101));
  }
  EXPECT_EQ(dir_.Read("202503.txt"), "old");
  EXPECT_EQ(dir_.Read("202503.bak"), "older");
  EXPECT_EQ(Names(), (std::vector<std::string>{"202503.bak", "202503.txt"}));
  EXPECT_EQ(FormatMonthFile(roster), before);
}

TEST_F(MonthFileOnDisk, SaveIntoAMissingOrBlockedPlaceFailsWithoutTrace) {
  Roster roster = MakeDiskRoster();
  PutCell(roster, 1, 1, {"A", 0});

  roster.app_dir = dir_.File("missing/");
  EXPECT_NE(ErrorText([&] { SaveMonth(roster); }), "");
  EXPECT_TRUE(Names().empty());

  dir_.Write("file", "x");
  roster.app_dir = dir_.File("file/");
  EXPECT_NE(ErrorText([&] { SaveMonth(roster); }), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"file"});

  // The month file's place taken by a folder: it stays a folder, untouched.
  std::filesystem::create_directory(dir_.File("202503.txt"));
  dir_.Write("202503.txt/inside", "kept");
  roster.app_dir = dir_.path();
  EXPECT_NE(ErrorText([&] { SaveMonth(roster); }), "");
  EXPECT_EQ(dir_.Read("202503.txt/inside"), "kept");
  EXPECT_EQ(Names(), (std::vector<std::string>{"202503.txt", "file"}));
}

}  // namespace
}  // namespace rotab
