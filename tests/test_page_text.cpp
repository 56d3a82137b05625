// The printed page's texts: their estimated widths and their shortening.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "print/page_text.h"

namespace rotab {
namespace {

std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

TEST(PageTextTest, WidthsCountFullAndHalfWidthCharacters) {
  EXPECT_DOUBLE_EQ(TextEms(Sjis("日勤")), 2.0);
  EXPECT_DOUBLE_EQ(TextEms(Sjis("ﾆｯｷﾝ")), 2.0);
  EXPECT_DOUBLE_EQ(TextEms("12"), 1.2);
  // A trail byte that looks like an ASCII character is part of its character.
  EXPECT_DOUBLE_EQ(TextEms(Sjis("ソ表")), 2.0);
}

TEST(PageTextTest, ALongTextEndsInAnEllipsisAtACharacterBoundary) {
  const struct {
    const char* text;
    double ems;
    const char* shortened;
  } cases[] = {
      {"寿限無寿限無五劫の擦り切れ", 13.0, "寿限無寿限無五劫の擦り切れ"},  // fits as it is
      {"寿限無寿限無五劫の擦り切れ", 5.0, "寿限無寿…"},
      {"寿限無寿限無五劫の擦り切れ", 5.5, "寿限無寿…"},  // half an em is no character
      {"ソ表ソ表ソ表", 3.5, "ソ表…"},                    // 0x5C trail bytes stay whole
      {"ﾔﾏﾀﾞ ﾀﾛｳ", 3.0, "ﾔﾏﾀﾞ…"},
      {"Yamada Taro", 4.2, "Yamad…"},
      {"山田 太郎", 0.5, "…"},  // not even one character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string shortened = ShortenedToEms(Sjis(c.text), c.ems);
    EXPECT_EQ(platform::Cp932ToUtf8(shortened), c.shortened);
    if (shortened != Sjis(c.text) && shortened != Sjis("…")) {
      EXPECT_LE(TextEms(shortened), c.ems);
      // What stays is the text's own beginning, byte for byte.
      const std::string kept = shortened.substr(0, shortened.size() - 2);
      EXPECT_EQ(Sjis(c.text).compare(0, kept.size(), kept), 0);
    }
  }
}

}  // namespace
}  // namespace rotab
