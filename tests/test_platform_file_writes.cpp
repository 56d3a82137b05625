// Writing files: the replacement in one rename with its backup, the write at
// once, the copy that never replaces, the clean-up of our temporary files,
// and saving through links.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/files_internal.h"
#include "platform/files_testing.h"
#include "test_support/error_text.h"
#include "test_support/symbolic_link.h"
#include "test_support/temp_dir.h"

namespace rotab::platform {
namespace {

using rotab::testing::ErrorText;
using rotab::testing::SymbolicLinks;
using rotab::testing::TempDir;
namespace fs = std::filesystem;

TEST(FilesTest, ReplaceFileContentCreatesAndReplaces) {
  TempDir dir;
  const std::string path = dir.File("202506.txt");
  ReplaceFileContent(path, "first\r\n", dir.File("202506.bak"));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"202506.txt"});  // nothing to back up yet
  EXPECT_EQ(dir.Read("202506.txt"), "first\r\n");

  ReplaceFileContent(path, "", "");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"202506.txt"});
  EXPECT_EQ(dir.Read("202506.txt"), "");
}

TEST(FilesTest, ReplaceFileContentKeepsOneGenerationOfBackup) {
  TempDir dir;
  const std::string path = dir.File("202506.txt");
  const std::string backup = dir.File("202506.bak");
  dir.Write("202506.txt", "one");
  EXPECT_TRUE(ReplaceFileContent(path, "two", backup));
  EXPECT_TRUE(ReplaceFileContent(path, "three", backup));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"202506.bak", "202506.txt"}));
  EXPECT_EQ(dir.Read("202506.txt"), "three");
  EXPECT_EQ(dir.Read("202506.bak"), "two");
}

#ifndef _WIN32
TEST(FilesTest, ReplaceFileContentKeepsTheFilesPermissions) {
  TempDir dir;
  dir.Write("202506.txt", "old");
  const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(dir.File("202506.txt"), mode);
  ReplaceFileContent(dir.File("202506.txt"), "new", "");
  EXPECT_EQ(fs::status(dir.File("202506.txt")).permissions(), mode);
}
#endif

TEST(FilesTest, ReadOnlyFilesAreNotReplaced) {
  TempDir dir;
  const std::string path = dir.File("202506.txt");
  const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  dir.Write("202506.txt", "old");
  fs::permissions(path, read_only);
  EXPECT_EQ(ErrorText([&] { ReplaceFileContent(path, "new", dir.File("202506.bak")); }),
            IoErrorText(5));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"202506.txt"});
  EXPECT_EQ(dir.Read("202506.txt"), "old");

  // A read-only backup stays as it is; the content is saved all the same.
  fs::permissions(path, fs::perms::owner_all);
  dir.Write("202506.bak", "older");
  fs::permissions(dir.File("202506.bak"), read_only);
  EXPECT_FALSE(ReplaceFileContent(path, "new", dir.File("202506.bak"))) << "no backup kept";
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"202506.bak", "202506.txt"}));
  EXPECT_EQ(dir.Read("202506.txt"), "new");
  EXPECT_EQ(dir.Read("202506.bak"), "older");
  fs::permissions(dir.File("202506.bak"), fs::perms::owner_all);
}

TEST(FilesTest, BackupThatCannotTakeItsNameLeavesTheSaveDone) {
  TempDir dir;
  const std::string path = dir.File("202506.txt");
  dir.Write("202506.txt", "old");
  fs::create_directory(dir.File("202506.bak"));
  EXPECT_FALSE(ReplaceFileContent(path, "new", dir.File("202506.bak"))) << "no backup kept";
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"202506.bak", "202506.txt"}));
  EXPECT_EQ(dir.Read("202506.txt"), "new");
  EXPECT_TRUE(fs::is_directory(dir.File("202506.bak")));
}

TEST(FilesTest, FailedWriteLeavesFileAndBackupAsTheyWere) {
  TempDir dir;
  const std::string path = dir.File("202506.txt");
  const std::string old_content("a=1,,2\r\nb=,10\r\n", 15);
  dir.Write("202506.txt", old_content);
  dir.Write("202506.bak", "older");
  for (std::size_t budget : {0, 1, 7}) {
    ScopedWriteFailure failure(budget);
    const std::string text =
        ErrorText([&] { ReplaceFileContent(path, "c=1,2,3\r\n", dir.File("202506.bak")); });
    EXPECT_EQ(text, IoErrorText(101)) << budget;
  }
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"202506.bak", "202506.txt"}));
  EXPECT_EQ(dir.Read("202506.txt"), old_content);
  EXPECT_EQ(dir.Read("202506.bak"), "older");

  ReplaceFileContent(path, "saved", "");  // the failure ends with its scope
  EXPECT_EQ(dir.Read("202506.txt"), "saved");
}

TEST(FilesTest, ReplaceFileContentReportsTheSystemsError) {
  TempDir dir;
  fs::create_directory(dir.File("202506.txt"));
  dir.Write("file", "");
  const struct {
    std::string path;
    int number;
  } cases[] = {
      {dir.File("missing") + "/202506.txt", 3},  // the directory is missing
      {dir.File("202506.txt"), 5},               // a directory stands in the way
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorText([&] { ReplaceFileContent(c.path, "x", ""); }), IoErrorText(c.number))
        << c.path;
  }
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"202506.txt", "file"}));
  EXPECT_TRUE(fs::is_empty(dir.File("202506.txt")));
}

TEST(FilesTest, WriteFileAtOnceReplacesTheWholeFile) {
  TempDir dir;
  dir.Write("tmp.xls", "an older and longer export");
  WriteFileAtOnce(dir.File("tmp.xls"),
                  "\x09\x08"
                  "abc");
  EXPECT_EQ(dir.Read("tmp.xls"),
            "\x09\x08"
            "abc");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"tmp.xls"});
}

TEST(FilesTest, WriteFileAtOnceOnAFullDiskLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  const std::string old_export(9033, 'x');
  dir.Write("tmp.xls", old_export);
  for (std::size_t budget : {0, 1, 4096}) {
    ScopedWriteFailure full_disk(budget);
    EXPECT_EQ(ErrorText([&] { WriteFileAtOnce(dir.File("tmp.xls"), std::string(12288, 'y')); }),
              IoErrorText(101))
        << budget;
  }
  EXPECT_EQ(dir.Read("tmp.xls"), old_export);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"tmp.xls"});
}

TEST(FilesTest, WriteFileAtOnceNamesThePathWhenItCantCreate) {
  TempDir dir;
  fs::create_directory(dir.File("tmp.xls"));
  for (const std::string& path : {dir.File("tmp.xls"), dir.File("missing") + "/tmp.xls"}) {
    const std::string text = ErrorText([&] { WriteFileAtOnce(path, "x"); });
    const std::string start = "ファイル \"" + path + "\". ";
    EXPECT_EQ(text.substr(0, start.size()), start) << text;
    const std::string end = " を作成できません";
    ASSERT_GT(text.size(), start.size() + end.size()) << text;  // the reason stands between
    EXPECT_EQ(text.substr(text.size() - end.size()), end) << text;
  }
  EXPECT_TRUE(fs::is_empty(dir.File("tmp.xls")));
}

TEST(FilesTest, KeepCopyNeverReplaces) {
  TempDir dir;
  dir.Write("202506.txt", "old");
  EXPECT_TRUE(KeepCopy(dir.File("202506.txt"), dir.File("kept.txt")));
  EXPECT_EQ(dir.Read("kept.txt"), "old");
  dir.Write("202506.txt", "new");  // a copy, not a name for the same file
  EXPECT_EQ(dir.Read("kept.txt"), "old");

  dir.Write("202506.txt", "newer");
  EXPECT_FALSE(KeepCopy(dir.File("202506.txt"), dir.File("kept.txt")));
  EXPECT_EQ(dir.Read("kept.txt"), "old");

  fs::create_directory(dir.File("folder.txt"));
  EXPECT_EQ(ErrorText([&] { KeepCopy(dir.File("folder.txt"), dir.File("k2.txt")); }),
            IoErrorText(5));
  EXPECT_NE(ErrorText([&] { KeepCopy(dir.File("missing.txt"), dir.File("k3.txt")); }), "");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"202506.txt", "folder.txt", "kept.txt"}));
}

// A file as an interrupted write leaves it, last changed two minutes ago.
void WriteStale(const TempDir& dir, const std::string& name) {
  dir.Write(name, "partial");
  fs::last_write_time(dir.File(name), fs::file_time_type::clock::now() - std::chrono::minutes(2));
}

TEST(FilesTest, StaleTemporaryFilesOfOurOwnPatternAreRemoved) {
  TempDir dir;
  const std::vector<std::string> removed = {"202506.txt.~rotab-a1b2c3.tmp",
                                            "202506.bak.~rotab-zzzzzz.tmp"};
  const std::vector<std::string> kept = {
      "202507.txt.~rotab-a1b2c3.tmp",  // another month
      "202506.txt.~rotab-ABCDEF.tmp",  // not a name we make
      "202506.txt.~rotab-a1b2.tmp",    //
      "202506.txt.a1b2c3.tmp",         //
      "202506.txt.~rotab-a1b2c3.tmp.txt",
      "202506.txt",
  };
  for (const auto& name : removed) WriteStale(dir, name);
  for (const auto& name : kept) WriteStale(dir, name);
  dir.Write("202506.txt.~rotab-fresh1.tmp", "a write still running");

  RemoveStaleTemporaryFiles(dir.path(), "202506");
  std::vector<std::string> expected = kept;
  expected.push_back("202506.txt.~rotab-fresh1.tmp");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.Names(), expected);

  RemoveStaleTemporaryFiles(dir.File(""), "");
  expected.erase(std::find(expected.begin(), expected.end(), "202507.txt.~rotab-a1b2c3.tmp"));
  EXPECT_EQ(dir.Names(), expected);
}

TEST(FilesTest, TheCleanUpKnowsTheNamesOfOurTemporaryFiles) {
  TempDir dir;
  for (int i = 0; i < 100; ++i) {
    const std::string name =
        internal::TemporaryNameFor(dir.File("202506.txt")).substr(dir.path().size());
    EXPECT_TRUE(internal::IsTemporaryName(name, "202506")) << name;
    EXPECT_FALSE(internal::IsTemporaryName(name, "202507")) << name;
  }
}

#ifndef _WIN32
TEST(FilesTest, ResolveLinksFollowsChainsAndStopsAtCircles) {
  TempDir dir;
  fs::create_directory(dir.File("real"));
  dir.Write("real/data.txt", "");
  fs::create_symlink("real/data.txt", dir.File("relative.txt"));
  fs::create_symlink(dir.File("relative.txt"), dir.File("chain.txt"));
  fs::create_symlink("real/later.txt", dir.File("dangling.txt"));
  fs::create_symlink("circle2.txt", dir.File("circle1.txt"));
  fs::create_symlink("circle1.txt", dir.File("circle2.txt"));
  EXPECT_EQ(ResolveLinks(dir.File("real/data.txt")), dir.File("real/data.txt"));
  EXPECT_EQ(ResolveLinks(dir.File("relative.txt")), dir.File("real/data.txt"));
  EXPECT_EQ(ResolveLinks(dir.File("chain.txt")), dir.File("real/data.txt"));
  EXPECT_EQ(ResolveLinks(dir.File("dangling.txt")), dir.File("real/later.txt"));
  EXPECT_EQ(ResolveLinks(dir.File("circle1.txt")), dir.File("circle1.txt"));
  EXPECT_EQ(ResolveLinks(dir.File("missing.txt")), dir.File("missing.txt"));
  EXPECT_TRUE(PathExists(dir.File("dangling.txt")));
}

// A link that leads to no file yet makes it. Windows can't open such a link,
// and Wine does not show it at all.
TEST(FilesTest, ReplaceFileContentMakesTheFileALinkLeadsTo) {
  TempDir dir;
  fs::create_directory(dir.File("real"));
  fs::create_symlink("real/later.txt", dir.File("202507.txt"));
  ReplaceFileContent(dir.File("202507.txt"), "first", dir.File("202507.bak"));
  EXPECT_TRUE(fs::is_symlink(dir.File("202507.txt")));
  EXPECT_EQ(dir.Read("real/later.txt"), "first");
}
#endif

// A month file or "tmp.xls" that is a symbolic link (made on the Linux side of
// Wine when the test runs there) stays a link, and the file it leads to takes
// the new content. The backup stays beside the link as a file of its own; a
// file of its name beside the file the link leads to is another one's, and so
// is the file that a link in the backup's place leads to.
TEST(FilesTest, SavingThroughALinkReplacesTheFileItLeadsTo) {
  TempDir dir;
  fs::create_directory(dir.File("real"));
  dir.Write("real/data.txt", "old");
  dir.Write("real/202506.bak", "unrelated");
  dir.Write("real/other.txt", "another file");
  dir.Write("real/sheet.xls", "old sheet");
  SymbolicLinks links;
  if (!links.Make("real/data.txt", dir.File("202506.txt")) ||
      !links.Make("real/other.txt", dir.File("202507.bak")) ||
      !links.Make("real/sheet.xls", dir.File("tmp.xls"))) {
    GTEST_SKIP() << "this system lets the test make no symbolic link";
  }
  const std::string plain = dir.File("plain.txt");
  dir.Write("plain.txt", "");
  EXPECT_EQ(ResolveLinks(plain), plain);  // as the caller spelled it, also in short names
  EXPECT_EQ(ResolveLinks(ShortPathOf(plain)), ShortPathOf(plain));

  ReplaceFileContent(dir.File("202506.txt"), "new", dir.File("202506.bak"));
  EXPECT_EQ(dir.Read("real/data.txt"), "new");
  EXPECT_EQ(dir.Read("202506.bak"), "old");
  EXPECT_EQ(dir.Read("real/202506.bak"), "unrelated");
  ReplaceFileContent(dir.File("202506.txt"), "newer", dir.File("202506.bak"));
  EXPECT_EQ(dir.Read("202506.bak"), "new");

  // A backup whose name is a link replaces the link, not the file it leads to.
  ReplaceFileContent(dir.File("202506.txt"), "newest", dir.File("202507.bak"));
  EXPECT_EQ(dir.Read("202507.bak"), "newer");
  EXPECT_EQ(dir.Read("real/other.txt"), "another file");

  WriteFileAtOnce(dir.File("tmp.xls"), "new sheet");
  EXPECT_EQ(dir.Read("real/sheet.xls"), "new sheet");

  // The links still lead to their files, and the backup is none of them.
  dir.Write("real/data.txt", "changed later");
  dir.Write("real/sheet.xls", "changed later");
  EXPECT_EQ(dir.Read("202506.txt"), "changed later");
  EXPECT_EQ(dir.Read("tmp.xls"), "changed later");
  EXPECT_EQ(dir.Read("202506.bak"), "new");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"202506.bak", "202506.txt", "202507.bak",
                                                   "plain.txt", "real", "tmp.xls"}));
  std::vector<std::string> real;
  for (const auto& entry : fs::directory_iterator(dir.File("real"))) {
    real.push_back(entry.path().filename().string());
  }
  std::sort(real.begin(), real.end());
  EXPECT_EQ(real, (std::vector<std::string>{"202506.bak", "data.txt", "other.txt", "sheet.xls"}));
}

}  // namespace
}  // namespace rotab::platform
