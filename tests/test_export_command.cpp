#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "export/export_command.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/files_testing.h"
#include "test_support/biff_records.h"
#include "test_support/byte_sinks.h"
#include "test_support/held_file.h"
#include "test_support/temp_dir.h"

namespace rotab {
namespace {

using testing::BiffRecord;
using testing::kBof;
using testing::kEof;
using testing::kLabel;
using testing::kRk;
using testing::ParseBiff;
using testing::StringSink;

// A roster of `staff` rows with the fixed headers in place and all data
// cells empty, as right after a month switch to a month without data.
Roster EmptyRoster(int staff) {
  Roster roster;
  roster.grid.SetRowCount(1 + staff);
  roster.grid.SetText(RosterGrid::kMarkCountColumn, 0, std::string("\r\n") + sjis::kRequest);
  roster.totals.SetText(0, 0, sjis::kRequest);
  return roster;
}

std::vector<BiffRecord> Export(const Roster& roster) {
  StringSink sink;
  WriteGridsToSheet(roster, sink);
  return ParseBiff(sink.bytes);
}

const BiffRecord& CellAt(const std::vector<BiffRecord>& records, int sheet_col, int sheet_row) {
  for (const auto& record : records) {
    if ((record.type == kLabel || record.type == kRk) && record.col == sheet_col &&
        record.row == sheet_row) {
      return record;
    }
  }
  throw std::runtime_error("no cell at " + std::to_string(sheet_col) + "," +
                           std::to_string(sheet_row));
}

// Every cell of both grids gives one record, column by column, roster first;
// one sheet row stays empty between the blocks.
class SheetLayout : public ::testing::TestWithParam<int> {};

TEST_P(SheetLayout, EveryCellOnceColumnMajor) {
  const int staff = GetParam();
  const int rows = 1 + staff;
  const auto records = Export(EmptyRoster(staff));

  std::vector<std::pair<int, int>> expected;
  for (int c = 0; c < 39; ++c)
    for (int r = 0; r < rows; ++r) expected.emplace_back(c + 1, r + 1);
  for (int c = 0; c < 32; ++c)
    for (int r = 0; r < 7; ++r) expected.emplace_back(c + 1, rows + 2 + r);

  ASSERT_EQ(records.size(), expected.size() + 2);
  EXPECT_EQ(records.front().type, kBof);
  EXPECT_EQ(records.front().build, 0);
  EXPECT_EQ(records.back().type, kEof);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const BiffRecord& record = records[i + 1];
    ASSERT_EQ(std::make_pair(int{record.col}, int{record.row}), expected[i]) << "record " << i;
  }
}

// 1 staff: 78 + 224 = 302 cells; 3 staff: totals on sheet rows 6-12; 20 staff:
// the largest roster.
INSTANTIATE_TEST_SUITE_P(ExportCommand, SheetLayout, ::testing::Values(1, 3, 20));

TEST(ExportCommand, OneStaffCellContents) {
  Roster roster = EmptyRoster(1);
  RosterGrid& grid = roster.grid;
  grid.SetText(0, 1, "\x8E\x52\x93\x63");  // 山田
  grid.SetText(1, 0, std::string("1\r\n") + sjis::kWeekdays[1]);
  grid.SetText(2, 0, "a\r\nb\r\nc");  // only the first break goes
  grid.SetText(33, 0, "\x91\x81");    // 早, a type header without a break
  grid.SetText(1, 1, "\x91\x81");
  grid.SetMark(1, 1, 2);
  grid.SetMark(2, 1, 1);
  grid.SetText(3, 1, "\x91\x81");
  grid.SetMark(3, 1, 1);
  grid.SetText(4, 1, "x");  // a mark outside 0-2 adds nothing
  grid.SetMark(4, 1, 3);
  grid.SetText(32, 1, "3");
  grid.SetText(33, 1, "31");
  roster.totals.SetText(0, 1, "\x91\x81");
  roster.totals.SetText(1, 0, "1");
  roster.totals.SetText(1, 1, "20");

  const auto records = Export(roster);
  struct Expected {
    int col, row;
    std::uint16_t type;
    std::string text;
    int value;
  };
  const Expected cases[] = {
      {1, 1, kLabel, "", 0},                                     // the corner
      {1, 2, kLabel, "\x8E\x52\x93\x63", 0},                     // staff name
      {2, 1, kLabel, std::string("1") + sjis::kWeekdays[1], 0},  // day header
      {3, 1, kLabel, "ab\r\nc", 0},                              // second break kept
      {33, 1, kLabel, sjis::kRequest, 0},                        // mark count header
      {34, 1, kLabel, "\x91\x81", 0},                            // type header
      {35, 1, kLabel, "", 0},                                    // no such type
      {2, 2, kLabel, "\x91\x81  ", 0},                           // type with mark 2
      {3, 2, kLabel, " ", 0},                                    // mark 1, no type
      {4, 2, kLabel, "\x91\x81 ", 0},                            // type with mark 1
      {5, 2, kLabel, "x", 0},                                    // unknown mark
      {32, 2, kLabel, "", 0},                                    // outside the period
      {33, 2, kRk, "", 3},                                       // mark count
      {34, 2, kRk, "", 31},                                      // type count
      {35, 2, kLabel, "", 0},                                    // zero: empty, no RK 0
      {39, 2, kLabel, "", 0},                                    //
      {1, 4, kLabel, sjis::kRequest, 0},                         // totals labels
      {1, 5, kLabel, "\x91\x81", 0},                             //
      {2, 4, kRk, "", 1},                                        // day totals
      {2, 5, kRk, "", 20},                                       //
      {2, 6, kLabel, "", 0},                                     //
      {32, 10, kLabel, "", 0},                                   // last totals cell
  };
  for (const auto& want : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::make_pair(want.col, want.row)));
    const BiffRecord& got = CellAt(records, want.col, want.row);
    EXPECT_EQ(got.type, want.type);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.value, want.value);
  }
}

TEST(ExportCommand, CountThatIsNoIntegerStopsTheSheet) {
  Roster roster = EmptyRoster(1);
  roster.grid.SetText(32, 1, "3a");
  StringSink sink;
  try {
    WriteGridsToSheet(roster, sink);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "'3a' は整数ではありません");
  }
  // Everything before that cell is written: BOF and 32 columns of 2 rows, plus
  // the header of column 32.
  EXPECT_EQ(ParseBiff(sink.bytes).size(), 1u + 32 * 2 + 1);
}

TEST(ExportCommand, PathsLieInTheProgramDirectory) {
  EXPECT_EQ(ExportPath("/opt/rotab/"), "/opt/rotab/tmp.xls");
  EXPECT_EQ(WorkbookPath("/opt/rotab/"), "/opt/rotab/frm.xls");
  EXPECT_EQ(std::string(kInUseMessage), "保存できません" + std::string(10, ' '));
}

TEST(ExportCommand, ExportReplacesTheWholeFile) {
  testing::TempDir dir;
  dir.Write("tmp.xls", std::string(10000, 'z'));
  Roster roster = EmptyRoster(2);
  roster.grid.SetText(0, 1, "a");

  EXPECT_EQ(RunExport(roster, dir.path()), ExportResult::kWritten);
  StringSink expected;
  WriteGridsToSheet(roster, expected);
  EXPECT_EQ(dir.Read("tmp.xls"), expected.bytes);

  roster.grid.SetText(0, 1, "b");
  EXPECT_EQ(RunExport(roster, dir.path()), ExportResult::kWritten);
  EXPECT_EQ(ParseBiff(dir.Read("tmp.xls"))[2].text, "b");
}

TEST(ExportCommand, FileHeldByAnotherWriterIsLeftAlone) {
  testing::TempDir dir;
  dir.Write("tmp.xls", "old");
  {
    testing::HeldByAnotherWriter other(dir.File("tmp.xls"));
    ASSERT_TRUE(other.held());
    EXPECT_EQ(RunExport(EmptyRoster(1), dir.path()), ExportResult::kInUse);
  }
  EXPECT_EQ(dir.Read("tmp.xls"), "old");
}

#ifndef _WIN32
// Office suites here take no lock on the file itself; their lock file beside
// it is what says the sheet is open.
TEST(ExportCommand, FileOpenInAnOfficeSuiteIsLeftAlone) {
  testing::TempDir dir;
  const std::string lock = "someone,host,/home/someone,01.01.2027 10:00;";
  dir.Write("tmp.xls", "old");
  dir.Write(".~lock.tmp.xls#", lock);

  EXPECT_EQ(RunExport(EmptyRoster(1), dir.path()), ExportResult::kInUse);
  EXPECT_EQ(dir.Read("tmp.xls"), "old");
  EXPECT_EQ(dir.Read(".~lock.tmp.xls#"), lock);
}
#endif

TEST(ExportCommand, FileThatCannotBeCreatedRaisesTheCreationError) {
  testing::TempDir dir;
  std::vector<std::string> program_dirs = {dir.File("missing/")};
#ifndef _WIN32
  // Where a directory stands in the file's place (on Windows that already
  // fails the lock test).
  std::filesystem::create_directory(dir.File("tmp.xls"));
  program_dirs.push_back(dir.path());
#endif
  for (const std::string& program_dir : program_dirs) {
    const std::string path = ExportPath(program_dir);
    try {
      RunExport(EmptyRoster(1), program_dir);
      ADD_FAILURE() << "no error for " << path;
    } catch (const Error& e) {
      const std::string text = e.what();
      const std::string head = "ファイル \"" + path + "\". ";
      const std::string tail = " を作成できません";
      EXPECT_EQ(text.substr(0, head.size()), head) << text;
      ASSERT_GT(text.size(), head.size() + tail.size()) << "the system's reason is missing";
      EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    }
  }
#ifndef _WIN32
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("tmp.xls")));
#endif
}

// A disk that fills up part-way: the error says so, and the previous export
// stays as it was, without a temporary file beside it.
TEST(ExportCommand, FullDiskLeavesThePreviousExport) {
  testing::TempDir dir;
  Roster previous = EmptyRoster(20);
  RunExport(previous, dir.path());
  const std::string before = dir.Read("tmp.xls");
  Roster roster = EmptyRoster(20);
  roster.grid.SetText(0, 1, "a");
  for (std::size_t budget : {0, 100, 4096}) {
    platform::ScopedWriteFailure full_disk(budget);
    try {
      RunExport(roster, dir.path());
      ADD_FAILURE() << "no error with " << budget << " bytes of room";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), platform::IoErrorText(101));
    }
  }
  EXPECT_EQ(dir.Read("tmp.xls"), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(ExportCommand, CountThatIsNoIntegerLeavesThePreviousExport) {
  testing::TempDir dir;
  dir.Write("tmp.xls", "old");
  Roster roster = EmptyRoster(1);
  roster.grid.SetText(32, 1, "3a");
  EXPECT_THROW(RunExport(roster, dir.path()), Error);
  EXPECT_EQ(dir.Read("tmp.xls"), "old");
}

// The sheet goes to the disk in one write, not in one per record.
TEST(ExportCommand, WritesTheWholeFileAtOnce) {
  testing::TempDir dir;
  const std::size_t before = platform::WriteCallCount();
  EXPECT_EQ(RunExport(EmptyRoster(20), dir.path()), ExportResult::kWritten);
  EXPECT_EQ(platform::WriteCallCount() - before, 1u);
}

}  // namespace
}  // namespace rotab
