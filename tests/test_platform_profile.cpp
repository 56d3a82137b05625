#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files_testing.h"
#include "platform/profile.h"
#include "test_support/error_text.h"
#include "test_support/symbolic_link.h"
#include "test_support/temp_dir.h"

namespace rotab::platform {
namespace {

using rotab::testing::ErrorText;
using rotab::testing::SymbolicLinks;
using rotab::testing::TempDir;

TEST(ProfileTest, ReadsValuesAndFallsBack) {
  TempDir dir;
  dir.Write("init.ini",
            "Left=1\r\n"  // before any section: in none
            "[other]\r\n"
            "sime=9\r\n"
            "[ROTAB]\r\n"
            "; a comment\r\n"
            "SIME = 15 \r\n"
            "Top=\r\n"
            "Left=30=x\r\n"
            "Quoted=\" a \"\r\n"
            "sime=99\r\n"  // a second one is never read
            "\r\n"
            "[more]\r\n"
            "Width=5\r\n");
  const std::string ini = dir.File("init.ini");
  const struct {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"rotab", "sime", "15"},  // names without regard to case, value trimmed
      {"Rotab", "Top", ""},     // present and empty
      {"rotab", "left", "30=x"}, {"rotab", "quoted", " a "},
      {"rotab", "Width", "-"},  // belongs to the next section
      {"rotab", "missing", "-"}, {"missing", "sime", "-"},
      {"other", "sime", "9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadProfileString(ini, c.section, c.key, "-"), c.expected) << c.section << c.key;
  }
  EXPECT_EQ(ReadProfileString(dir.File("missing.ini"), "rotab", "sime", "0"), "0");
}

TEST(ProfileTest, ReadsQuotesLineEndsAndSectionsAsWindowsDoes) {
  TempDir dir;
  dir.Write("init.ini",
            "\xEF\xBB\xBF[rotab]\r"  // byte order mark, lone CR
            "double=\"12\"\r"
            "single='ab'\n"
            "inner=\"a\"b\"\r\n"
            "open=\"a\r\n"
            "[other\r\n"  // no section: no closing bracket
            "Top=7\r\n");
  const std::string ini = dir.File("init.ini");
  const struct {
    const char* key;
    const char* expected;
  } cases[] = {
      {"double", "12"}, {"single", "ab"}, {"inner", "a\"b"}, {"open", "\"a"}, {"Top", "7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadProfileString(ini, "rotab", c.key, "-"), c.expected) << c.key;
  }
  EXPECT_EQ(ReadProfileString(ini, "rotab", "missing", " \"30\"  "), " \"30\"");
  EXPECT_EQ(ReadProfileString(ini, "rotab", "missing", "\"30\"  "), "30");
}

TEST(ProfileTest, WritingCreatesTheFile) {
  TempDir dir;
  const std::string ini = dir.File("init.ini");
  WriteProfileString(ini, "rotab", "sime", "0");
  EXPECT_EQ(dir.Read("init.ini"), "[rotab]\r\nsime=0\r\n");
  WriteProfileString(ini, "rotab", "Left", "30");
  WriteProfileString(ini, "rotab", "Top", "100");
  EXPECT_EQ(dir.Read("init.ini"), "[rotab]\r\nsime=0\r\nLeft=30\r\nTop=100\r\n");
  EXPECT_EQ(ReadProfileString(ini, "rotab", "Top", ""), "100");
}

TEST(ProfileTest, WritingReplacesTheKeyInPlaceAndKeepsTheRest) {
  TempDir dir;
  const std::string ini = dir.File("init.ini");
  dir.Write("init.ini",
            "; settings\r\n"
            "[Rotab]\r\n"
            "Sime=5\r\n"
            "Left=12\r\n"
            "[other]\r\n"
            "sime=9\r\n");
  WriteProfileString(ini, "rotab", "sime", "20");
  WriteProfileString(ini, "rotab", "Top", "100");
  EXPECT_EQ(dir.Read("init.ini"),
            "; settings\r\n"
            "[Rotab]\r\n"
            "Sime=20\r\n"
            "Left=12\r\n"
            "Top=100\r\n"
            "[other]\r\n"
            "sime=9\r\n");
}

// Several keys in one write: those there change in place, the others join
// the section, and the file is replaced once.
TEST(ProfileTest, WritingSeveralKeysAtOnce) {
  TempDir dir;
  const std::string ini = dir.File("init.ini");
  dir.Write("init.ini", "[rotab]\r\nsime=5\r\nteam=old\r\n[other]\r\nteam=9\r\n");
  WriteProfileStrings(ini, "rotab", {{"team", "\"\x82\x60 \""}, {"stamps", "x"}});
  EXPECT_EQ(dir.Read("init.ini"),
            "[rotab]\r\nsime=5\r\nteam=\"\x82\x60 \"\r\nstamps=x\r\n[other]\r\nteam=9\r\n");
  EXPECT_EQ(ReadProfileString(ini, "rotab", "team", ""), "\x82\x60 ");
  WriteProfileStrings(dir.File("new.ini"), "rotab", {{"a", "1"}, {"b", "2"}});
  EXPECT_EQ(dir.Read("new.ini"), "[rotab]\r\na=1\r\nb=2\r\n");
}

TEST(ProfileTest, WritingAddsAMissingSection) {
  TempDir dir;
  const std::string ini = dir.File("init.ini");
  const std::string before = "[other]\r\nsime=9\r\n";
  dir.Write("init.ini", before);
  WriteProfileString(ini, "rotab", "sime", "0");
  const std::string after = dir.Read("init.ini");
  EXPECT_EQ(after.substr(0, before.size()), before);
  EXPECT_EQ(ReadProfileString(ini, "rotab", "sime", "-"), "0");
  EXPECT_EQ(ReadProfileString(ini, "other", "sime", "-"), "9");
}

// A file edited by hand keeps its line ends, and a blank line that separates
// sections stays between them.
TEST(ProfileTest, WritingKeepsTheFilesLayout) {
  TempDir dir;
  const std::string ini = dir.File("init.ini");
  dir.Write("init.ini", "[rotab]\nsime=0\n\n[x]\na=1");
  WriteProfileString(ini, "rotab", "Left", "30");
  WriteProfileString(ini, "x", "b", "2");
  WriteProfileString(ini, "new", "c", "3");
  EXPECT_EQ(dir.Read("init.ini"), "[rotab]\nsime=0\nLeft=30\n\n[x]\na=1\nb=2\n[new]\nc=3\n");
}

// Sections, keys and lines the program does not know stay byte for byte,
// whatever their spelling; only the written key's own line changes.
TEST(ProfileTest, WritingChangesOnlyTheKeysOwnLine) {
  TempDir dir;
  const std::string ini = dir.File("init.ini");
  const std::string head =
      "; \x90\xdd\x92\xe8 (settings)  \r\n"
      "[Other Tool]\r\n"
      "  Path = C:\\\x83\x5c\x83\x74\x83\x67\\x.exe\t\r\n"
      "no equals sign here\r\n"
      "\r\n"
      "[ROTAB]\r\n"
      "  Sime  =  5 \r\n";
  const std::string tail =
      "Unknown=\"quoted value\"\r\n"
      "Left=12\r\n"
      "\t\r\n"
      "[zzz]\r\n"
      "sime=99";
  dir.Write("init.ini", head + tail);
  WriteProfileString(ini, "rotab", "Unknown", "x");  // a key of the file's own
  WriteProfileString(ini, "rotab", "left", "30");
  EXPECT_EQ(dir.Read("init.ini"), head + "Unknown=x\r\nLeft=30\r\n\t\r\n[zzz]\r\nsime=99");
  EXPECT_EQ(ReadProfileString(ini, "other tool", "path", ""),
            "C:\\\x83\x5c\x83\x74\x83\x67\\x.exe");
}

// A full disk or a failing write leaves the file as it was, however long it
// is, and says so; nothing of the write is left behind.
TEST(ProfileTest, FailedWriteLeavesTheFileAsItWas) {
  TempDir dir;
  const std::string ini = dir.File("init.ini");
  std::string before = "[rotab]\r\nsime=20\r\nLeft=12\r\n[another program]\r\n";
  for (int i = 0; before.size() < 9000; ++i) before += "key" + std::to_string(i) + "=value\r\n";
  dir.Write("init.ini", before);
  for (std::size_t budget : {0, 1, 4096, 8192}) {
    ScopedWriteFailure full_disk(budget);
    EXPECT_EQ(ErrorText([&] { WriteProfileString(ini, "rotab", "sime", "0"); }),
              ini + " に書き込めません")
        << budget;
  }
  EXPECT_EQ(dir.Read("init.ini"), before);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"init.ini"});
}

// A settings file that is a link stays one.
TEST(ProfileTest, WritingThroughALinkKeepsTheLink) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("real"));
  dir.Write("real/settings.ini", "[rotab]\r\nsime=5\r\n");
  SymbolicLinks links;
  if (!links.Make("real/settings.ini", dir.File("init.ini"))) {
    GTEST_SKIP() << "this system lets the test make no symbolic link";
  }
  WriteProfileString(dir.File("init.ini"), "rotab", "sime", "20");
  EXPECT_EQ(dir.Read("real/settings.ini"), "[rotab]\r\nsime=20\r\n");
  dir.Write("real/settings.ini", "[rotab]\r\nsime=25\r\n");
  EXPECT_EQ(ReadProfileString(dir.File("init.ini"), "rotab", "sime", ""), "25");
}

TEST(ProfileTest, FailedWriteNamesTheFile) {
  TempDir dir;
  const std::string ini = dir.File("init.ini");
  std::filesystem::create_directory(ini);
  std::string text;
  try {
    WriteProfileString(ini, "rotab", "sime", "0");
  } catch (const Error& error) {
    text = error.what();
  }
  EXPECT_EQ(text, ini + " に書き込めません");
}

}  // namespace
}  // namespace rotab::platform
