// The month file's text: the codes, the reading of lines and fields, and
// rows that share a name.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "platform/error.h"
#include "storage/month_file.h"
#include "test_support/error_text.h"
#include "test_support/month_lines.h"
#include "test_support/roster_builder.h"

namespace rotab {
namespace {

using testing::CellAt;
using testing::Commas;
using testing::DayCell;
using testing::ErrorText;
using testing::Line28;
using testing::MakeRoster;
using testing::PutCell;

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

TEST(MonthFileParse, KeepsFieldsBeyondThePeriodAsideUnshown) {
  Roster roster = MakeRoster({"x"}, {"A", "B"}, 28);
  MonthReadingNotes notes;
  EXPECT_FALSE(ParseMonthFile(roster, "x=" + Commas(27) + "2,11,,1\r\n", &notes));
  EXPECT_EQ(CellAt(roster, 28, 1), (DayCell{"B", 0}));
  for (int col = 29; col <= 31; ++col) EXPECT_EQ(CellAt(roster, col, 1), DayCell{}) << col;
  EXPECT_EQ(roster.codes_beyond_period[1], (std::array<int, 3>{11, 0, 1}));
  EXPECT_EQ(notes.first_line_beyond_period, 1);
  // A field there that is no number can't be kept: the reading stops.
  Roster other = MakeRoster({"x"}, {"A", "B"}, 28);
  const auto shortfall = ParseMonthFile(other, "x=" + Commas(27) + "2,abc,1,1\r\n");
  ASSERT_TRUE(shortfall);
  EXPECT_EQ(shortfall->reason, "'abc' は整数ではありません");
}

TEST(MonthFileParse, FindsNamesIgnoringLatinCaseOnly) {
  // ア is 83 41 and ヂ is 83 61: the trail bytes look like 'A' and 'a'.
  Roster roster = MakeRoster({"abc", "\x83\x41", "a=b", "nobody"}, {"A"}, 28);
  ParseMonthFile(roster, Line28("ABC=1") + Line28("\x83\x61=1") + Line28("a=b=1") +
                             Line28("nobody") + Line28("stranger=1"));
  EXPECT_EQ(CellAt(roster, 1, 1).text, "A");  // abc read ABC's line
  EXPECT_EQ(CellAt(roster, 1, 2).text, "");   // ア is not ヂ
  EXPECT_EQ(CellAt(roster, 1, 3).text, "A");  // a name ends at the last "="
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
      {"a line of no staff row", Line28("b=1") + Line28("zz=1"), Kind::kUnplacedLine, 2,
       std::nullopt, "職員リストにない名前「zz」の行です"},
      {"a line without a name", Line28("b=1") + "\r\njunk\r\n", Kind::kUnplacedLine, 3,
       std::nullopt, "「名前=記号」の形でない行です"},
      {"a code of no type", Line28("a=1") + Line28("b=13"), Kind::kUnplacedCode, 2, "b",
       "記号 13 の種別（種別リストの 3 番目）は、リストにないか、空の行か、それより前の種別と同じ"
       "名前のため、表示できません"},
      {"a code no save writes", Line28("a=1,35"), Kind::kUnplacedCode, 1, "a",
       "記号 35 の種別（種別リストの 15 番目）は、リストにないか、空の行か、それより前の種別と同じ"
       "名前のため、表示できません"},
      {"more fields than days", "a=1" + Commas(31) + "2\r\n", Kind::kFieldsBeyondLastDay, 1, "a",
       "32 番目から後ろの欄は、どの日にも当たりません"},
      {"lines of others without data, blank lines", Line28("zz=") + "\r\n \r\n" + Line28("b=1"),
       std::nullopt, 0, std::nullopt, ""},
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

}  // namespace
}  // namespace rotab
