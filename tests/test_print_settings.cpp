// The printed page's settings beside the program: read, written, and the
// stamp captions' text taken apart.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "platform/files_testing.h"
#include "session/print_settings.h"
#include "test_support/error_text.h"
#include "test_support/temp_dir.h"

namespace rotab {
namespace {

using testing::ErrorText;
using testing::TempDir;

std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

Roster RosterIn(const TempDir& dir) {
  Roster roster;
  roster.app_dir = dir.path();
  return roster;
}

TEST(PrintSettingsTest, CaptionsSplitAtTheMiddleDotOnly) {
  const struct {
    const char* text;
    std::vector<const char*> captions;
  } cases[] = {
      {"作成者・承認者", {"作成者", "承認者"}},
      {"　作成者 ・・ 師長　・", {"作成者", "師長"}},  // blanks and empty pieces go
      {"", {}},
      {"担当", {"担当"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> expected;
    for (const char* caption : c.captions) expected.push_back(Sjis(caption));
    EXPECT_EQ(SplitStampCaptions(Sjis(c.text)), expected);
  }
  // "・" is 0x81 0x45: a character ending in 0x81 before an "E" is no
  // separator, nor is a trail byte 0x40 a blank.
  EXPECT_EQ(SplitStampCaptions("\x94\x81"
                               "E"),
            std::vector<std::string>{"\x94\x81"
                                     "E"});
  EXPECT_EQ(SplitStampCaptions("A\x81\x40"), std::vector<std::string>{"A"});
  EXPECT_EQ(SplitStampCaptions("\x83\x40"), std::vector<std::string>{"\x83\x40"});  // ァ
  EXPECT_EQ(JoinStampCaptions({Sjis("作成者"), Sjis("承認者")}), Sjis("作成者・承認者"));
}

TEST(PrintSettingsTest, WrittenOnceAndReadBackBesideTheOtherSettings) {
  TempDir dir;
  const Roster roster = RosterIn(dir);
  EXPECT_EQ(ReadPrintOptions(roster), PrintOptions{});  // no file: no name, no boxes
  dir.Write("init.ini", "[rotab]\r\nsime=20\r\nLeft=5\r\n");
  PrintOptions options;
  options.team_name = Sjis(" 3階東病棟 ");
  options.stamp_captions = {Sjis("作成者"), Sjis("承認者")};
  WritePrintOptions(roster, options);
  EXPECT_EQ(dir.Read("init.ini"), "[rotab]\r\nsime=20\r\nLeft=5\r\nteam=\"" + options.team_name +
                                      "\"\r\nstamps=\"" + Sjis("作成者・承認者") + "\"\r\n");
  EXPECT_EQ(ReadPrintOptions(roster), options);
  WritePrintOptions(roster, {});
  EXPECT_EQ(ReadPrintOptions(roster), PrintOptions{});

  // A file edited by hand: no quotes, too many boxes.
  dir.Write("init.ini", Sjis("[rotab]\nteam=夜勤班\nstamps=一・二・三・四・五・六\n"));
  const PrintOptions read = ReadPrintOptions(roster);
  EXPECT_EQ(read.team_name, Sjis("夜勤班"));
  ASSERT_EQ(read.stamp_captions.size(), kMostStampBoxes);
  EXPECT_EQ(read.stamp_captions.back(), Sjis("五"));
}

TEST(PrintSettingsTest, AFailedWriteKeepsTheFileAsItWas) {
  TempDir dir;
  const Roster roster = RosterIn(dir);
  const std::string before = "[rotab]\r\nteam=\"A\"\r\nstamps=\"B\"\r\n";
  dir.Write("init.ini", before);
  PrintOptions options;
  options.team_name = "X";
  options.stamp_captions = {"Y"};
  {
    platform::ScopedWriteFailure full_disk(10);
    EXPECT_EQ(ErrorText([&] { WritePrintOptions(roster, options); }),
              dir.File("init.ini") + " に書き込めません");
  }
  EXPECT_EQ(dir.Read("init.ini"), before);
}

}  // namespace
}  // namespace rotab
