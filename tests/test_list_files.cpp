#include <gtest/gtest.h>

#include "core/list_files.h"
#include "test_support/temp_dir.h"

namespace rotab {
namespace {

using Lines = std::vector<std::string>;

TEST(ListFiles, ShiftJisLinesAreTakenAsTheyStand) {
  // 日勤 / 夜勤 in CP932, mixed line ends, a blank line.
  EXPECT_EQ(ListLinesFromBytes("\x93\xFA\x8B\xCE\r\n\r\x96\xE9\x8B\xCE\n"),
            (Lines{"\x93\xFA\x8B\xCE", "", "\x96\xE9\x8B\xCE"}));
}

TEST(ListFiles, Utf8FilesAreConvertedToShiftJis) {
  const Lines expected{"\x93\xFA\x8B\xCE", " A"};
  EXPECT_EQ(ListLinesFromBytes("\xEF\xBB\xBF\xE6\x97\xA5\xE5\x8B\xA4\r\n A"),
            expected);                                                        // with BOM
  EXPECT_EQ(ListLinesFromBytes("\xE6\x97\xA5\xE5\x8B\xA4\n A\n"), expected);  // without
  // A character Shift-JIS lacks (😀) becomes "?".
  EXPECT_EQ(ListLinesFromBytes("\xEF\xBB\xBF"
                               "a\xF0\x9F\x98\x80"),
            (Lines{"a?"}));
  // A byte-order mark alone, or plain ASCII, needs no conversion.
  EXPECT_EQ(ListLinesFromBytes("\xEF\xBB\xBF"), Lines{});
  EXPECT_EQ(ListLinesFromBytes("abc\r\n"), (Lines{"abc"}));
}

TEST(ListFiles, AZeroByteEndsTheText) {
  EXPECT_EQ(ListLinesFromBytes(std::string("a\r\nb\0c\r\n", 8)), (Lines{"a", "b"}));
}

TEST(ListFiles, AMissingFileHasNoLines) {
  testing::TempDir dir;
  EXPECT_EQ(ReadListFile(dir.File("list1.txt")), Lines{});
  dir.Write("list1.txt", "x\ny");
  EXPECT_EQ(ReadListFile(dir.File("list1.txt")), (Lines{"x", "y"}));
}

}  // namespace
}  // namespace rotab
