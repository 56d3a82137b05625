#include <gtest/gtest.h>

#include <filesystem>

#include "core/list_files.h"
#include "platform/error.h"
#include "test_support/temp_dir.h"

namespace rotab {
namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(const std::string& bytes) { return ListLinesFromBytes(bytes).lines; }

TEST(ListFiles, ShiftJisLinesAreTakenAsTheyStand) {
  // 日勤 / 夜勤 in CP932, mixed line ends, a blank line.
  EXPECT_EQ(LinesOf("\x93\xFA\x8B\xCE\r\n\r\x96\xE9\x8B\xCE\n"),
            (Lines{"\x93\xFA\x8B\xCE", "", "\x96\xE9\x8B\xCE"}));
}

TEST(ListFiles, Utf8FilesAreConvertedToShiftJis) {
  const Lines expected{"\x93\xFA\x8B\xCE", " A"};
  EXPECT_EQ(LinesOf("\xEF\xBB\xBF\xE6\x97\xA5\xE5\x8B\xA4\r\n A"), expected);  // with BOM
  EXPECT_EQ(LinesOf("\xE6\x97\xA5\xE5\x8B\xA4\n A\n"), expected);              // without
  // A character Shift-JIS lacks (😀) becomes "?".
  EXPECT_EQ(LinesOf("\xEF\xBB\xBF"
                    "a\xF0\x9F\x98\x80"),
            (Lines{"a?"}));
  // A byte-order mark alone, or plain ASCII, needs no conversion.
  EXPECT_EQ(LinesOf("\xEF\xBB\xBF"), Lines{});
  EXPECT_EQ(LinesOf("abc\r\n"), (Lines{"abc"}));
}

TEST(ListFiles, AZeroByteEndsTheTextAndIsToldWhenMoreFollows) {
  const struct {
    std::string bytes;
    Lines lines;
    int cut_at_line;
  } cases[] = {
      {std::string("a\r\nb\0c\r\n", 8), {"a", "b"}, 2},
      {std::string("a\r\n\0b", 5), {"a"}, 2},
      {std::string("a\rb\nc\0\r\n", 8), {"a", "b", "c"}, 3},
      {std::string("\0a", 2), {}, 1},
      // Zero bytes alone at the end cut nothing off.
      {std::string("a\r\nb\0\0\0", 7), {"a", "b"}, 0},
      {"a\r\nb", {"a", "b"}, 0},
  };
  for (const auto& c : cases) {
    const ListLines list = ListLinesFromBytes(c.bytes);
    EXPECT_EQ(list.lines, c.lines) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(list.cut_at_line, c.cut_at_line) << ::testing::PrintToString(c.bytes);
  }
}

// Only the lines that can count are taken apart; text beyond them is told
// by the number of its first line.
TEST(ListFiles, LinesBeyondTheLimitAreOnlyLookedAt) {
  const struct {
    std::string bytes;
    Lines lines;
    int unused_from_line;
  } cases[] = {
      {"a\r\nb\r\nc\r\n", {"a", "b"}, 3},
      {"a\r\nb\r\n", {"a", "b"}, 0},
      {"a\r\nb", {"a", "b"}, 0},
      {"a\rb\n\r\n\n\r\r\n", {"a", "b"}, 0},  // blank lines beyond lose nothing
      {"a\n\n\n\r\n\n c", {"a", ""}, 6},
      {"\xEF\xBB\xBF\xE6\x97\xA5\r\n\xE5\x8B\xA4\r\nx", {"\x93\xFA", "\x8B\xCE"}, 3},
      {std::string("a\r\nb\r\n\0c", 9), {"a", "b"}, 0},
  };
  for (const auto& c : cases) {
    const ListLines list = ListLinesFromBytes(c.bytes, 2);
    EXPECT_EQ(list.lines, c.lines) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(list.unused_from_line, c.unused_from_line) << ::testing::PrintToString(c.bytes);
  }
  // A file of nothing but line ends is no list, and no burden.
  const ListLines line_ends = ListLinesFromBytes(std::string(16 * 1024 * 1024, '\n'), 20);
  EXPECT_EQ(line_ends.lines, Lines(20, ""));
  EXPECT_EQ(line_ends.unused_from_line, 0);
}

TEST(ListFiles, LinesKeepAtMostTheLongestNameWithoutSplittingACharacter) {
  const std::string ten_megabytes(10 * 1024 * 1024, 'x');
  EXPECT_EQ(LinesOf(ten_megabytes + "\r\nb\r\n"), (Lines{std::string(255, 'x'), "b"}));
  // A two-byte character (ア) that would end at byte 256 goes as a whole.
  std::string kana;
  for (int i = 0; i < 200; ++i) kana += "\x83\x41";
  EXPECT_EQ(LinesOf("x" + kana), (Lines{"x" + kana.substr(0, 254)}));
  EXPECT_EQ(LinesOf(kana), (Lines{kana.substr(0, 254)}));
  // A UTF-8 list is cut after its conversion, by the bytes it has in CP932.
  std::string utf8_kana;
  for (int i = 0; i < 200; ++i) utf8_kana += "\xE3\x82\xA2";
  EXPECT_EQ(LinesOf(utf8_kana), (Lines{kana.substr(0, 254)}));
  EXPECT_EQ(LinesOf(std::string(255, 'y')), (Lines{std::string(255, 'y')}));
}

TEST(ListFiles, AMissingFileHasNoLinesAndOneThatCantBeReadRaises) {
  testing::TempDir dir;
  EXPECT_EQ(ReadListFile(dir.File("list1.txt")).lines, Lines{});
  dir.Write("list1.txt", "x\ny");
  EXPECT_EQ(ReadListFile(dir.File("list1.txt")).lines, (Lines{"x", "y"}));

  std::filesystem::create_directory(dir.File("list2.txt"));
  try {
    ReadListFile(dir.File("list2.txt"));
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.what()).find(dir.File("list2.txt") + " を開けません"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace rotab
