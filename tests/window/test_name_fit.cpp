// Names shortened in their middle to fit a place, widths estimated from
// the characters.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "window/name_fit.h"

namespace rotab {
namespace {

std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

TEST(NameFit, ALongNameKeepsItsHeadAndItsLastCharacter) {
  const struct {
    const char* name;
    int width;  // in a 15-pixel font
    const char* shown;
  } cases[] = {
      {"日勤", 30, "日勤"},  // fits exactly
      {"夜勤明け早", 75, "夜勤明け早"},
      {"夜勤明け早", 74, "夜勤…早"},    // the head takes what is left
      {"夜勤明けの早出", 52, "夜…出"},  // one character of the head at least
      {"夜勤明けの早出", 10, "夜…出"},
      {"早番A", 20, "早番A"},           // three characters stay whole
      {"Night shift 1", 60, "Nigh…1"},  // single-byte characters: 11/20 em
      {"ﾅｲﾄｼﾌﾄ2", 60, "ﾅｲﾄｼﾌﾄ2"},       // half-width kana: as wide as ASCII
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::Cp932ToUtf8(NameToFit(Sjis(c.name), c.width, 15)), c.shown) << c.name;
  EXPECT_EQ(EstimatedWidth(Sjis("日曜・祝日"), 15), 75);
  EXPECT_EQ(EstimatedWidth(Sjis("ab"), 15), 17);
}

}  // namespace
}  // namespace rotab
