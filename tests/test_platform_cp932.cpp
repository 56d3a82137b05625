#include <gtest/gtest.h>

#include <string>

#include "platform/cp932.h"

namespace rotab::platform {
namespace {

struct Pair {
  const char* cp932;
  const char* utf8;
};

// Characters that both directions must map onto each other, including the
// ones where CP932 differs from JIS Shift_JIS and the extension characters.
const Pair kRoundTrips[] = {
    {"", ""},
    {"Sato=1,,21\r\n", "Sato=1,,21\r\n"},
    {"\\~", "\\~"},  // ASCII, not yen sign and overline
    {"\x83\x8D\x83\x5E\x83\x75", "ロタブ"},
    {"\x83\x5C\x95\x5C", "ソ表"},              // a trail byte 0x5C is no backslash
    {"\x8A\xF3", "希"},                        // the mark column's header
    {"\x81\x60", "\xEF\xBD\x9E"},              // FULLWIDTH TILDE
    {"\x81\x7C", "\xEF\xBC\x8D"},              // FULLWIDTH HYPHEN-MINUS
    {"\x87\x40", "①"},                         // NEC special characters
    {"\x87\x8A", "\xE3\x88\xB1"},              // ㈱
    {"\xFA\x40", "\xE2\x85\xB0"},              // IBM extension: small roman one
    {"\xFB\xFC", "\xE9\xAB\x99"},              // IBM extension kanji
    {"\xB1\xDD", "\xEF\xBD\xB1\xEF\xBE\x9D"},  // half-width katakana
    {"\x81\x40", "\xE3\x80\x80"},              // ideographic space
    {"\x80", "\xC2\x80"},                      // a single byte Windows knows
};

TEST(Cp932Test, ConvertsBothWays) {
  for (const Pair& pair : kRoundTrips) {
    EXPECT_EQ(Cp932ToUtf8(pair.cp932), pair.utf8) << pair.utf8;
    EXPECT_EQ(Utf8ToCp932(pair.utf8), pair.cp932) << pair.utf8;
  }
}

TEST(Cp932Test, JisLookAlikesTakeTheCp932CharacterOfTheSameLook) {
  const Pair cases[] = {
      {"\x81\x60", "\xE3\x80\x9C"},  // WAVE DASH
      {"\x81\x61", "\xE2\x80\x96"},  // DOUBLE VERTICAL LINE
      {"\x81\x7C", "\xE2\x88\x92"},  // MINUS SIGN
      {"\x81\x5C", "\xE2\x80\x94"},  // EM DASH
      {"\x81\x91\x81\x92\x81\xCA", "\xC2\xA2\xC2\xA3\xC2\xAC"},
      {"\x5C\x7E", "\xC2\xA5\xE2\x80\xBE"},  // yen sign, overline
  };
  for (const Pair& c : cases) EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
}

TEST(Cp932Test, KeepsZeroBytes) {
  const std::string text("a\0b", 3);
  EXPECT_EQ(Cp932ToUtf8(text), text);
  EXPECT_EQ(Utf8ToCp932(text), text);
}

TEST(Cp932Test, InvalidBytesBecomeReplacementCharacters) {
  const std::string replacement = "\xEF\xBF\xBD";
  const Pair cases[] = {
      {"\xA0", ""},    // no character
      {"\xFD", ""},    // no character
      {"A\x81", "A"},  // lead byte at the end
  };
  for (const Pair& c : cases) {
    EXPECT_EQ(Cp932ToUtf8(c.cp932), std::string(c.utf8) + replacement) << c.cp932;
  }
  // A lead byte followed by no trail byte spoils only itself.
  EXPECT_EQ(Cp932ToUtf8("\x81 x\x82\xA0"), replacement + " xあ");
}

TEST(Cp932Test, WhatCp932CannotHoldBecomesQuestionMarks) {
  const Pair cases[] = {
      {"caf\xC3\xA9", "caf?"},      // é: not in CP932
      {"\xF0\x9F\x98\x80!", "?!"},  // outside the BMP: one mark per character
      {"a\xFF"
       "b",
       "a?b"},                                 // no UTF-8 at all
      {"\xC3\xA9\xC3", "??"},                  // cut short at the end
      {"\xED\xA0\x80", "???"},                 // an encoded surrogate is no character
      {"\xC0\xAF", "??"},                      // overlong form of "/"
      {"\xE3\x81\x82\xE3\x81", "\x82\xA0??"},  // あ then a cut sequence
  };
  for (const Pair& c : cases) {
    EXPECT_EQ(Utf8ToCp932(c.cp932), c.utf8) << c.cp932;
  }
}

}  // namespace
}  // namespace rotab::platform
