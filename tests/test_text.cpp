#include <gtest/gtest.h>

#include "core/text.h"

namespace rotab {
namespace {

TEST(TrimControl, RemovesControlBytesAndBlanksButNotTheIdeographicSpace) {
  EXPECT_EQ(TrimControl(std::string("\t \x01"
                                    "A\x00 ",
                                    7)),
            "A");
  EXPECT_EQ(TrimControl("\x81\x40"
                        "A"
                        "\x81\x40"),
            "\x81\x40"
            "A"
            "\x81\x40");
  EXPECT_EQ(TrimControl("  "), "");
}

TEST(EqualsIgnoringLatinCase, FoldsOnlySingleByteLatinLetters) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"abc", "ABC", true},
      {"ab", "abc", false},
      {"\x83\x41", "\x83\x61", false},  // ア and ヂ differ only in the trail byte's case bit
      {"\x83\x41x", "\x83\x41X", true},
      {"\x93\xFA\x8B\xCE", "\x93\xFA\x8B\xCE", true},  // 日勤
      {"[", "{", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EqualsIgnoringLatinCase(c.a, c.b), c.equal) << c.a << " " << c.b;
}

TEST(SplitLines, CutsAtEveryKindOfLineEndAndStopsAtZero) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\n\nb\r\n"), (Lines{"a", "", "b"}));
  EXPECT_EQ(SplitLines("\r\n\r"), (Lines{"", ""}));
  EXPECT_EQ(SplitLines(std::string("a\nb\0c\nd", 7)), (Lines{"a", "b"}));
  EXPECT_EQ(SplitLines(""), Lines{});
}

}  // namespace
}  // namespace rotab
