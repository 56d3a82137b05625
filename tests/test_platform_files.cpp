// The file layer's paths and reading, what counts as a file in use, and
// files another program holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp932.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/files_internal.h"
#include "platform/files_testing.h"
#include "test_support/child_process.h"
#include "test_support/error_text.h"
#include "test_support/run_in_child.h"
#include "test_support/temp_dir.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#include "platform/win32/windows_api.h"
#endif

namespace rotab::platform {
namespace {

using rotab::testing::ErrorText;
using rotab::testing::TempDir;
namespace fs = std::filesystem;

bool EndsWithSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

TEST(FilesTest, ProgramDirectoryIsAnExistingDirectoryWithSeparator) {
  const std::string directory = ProgramDirectory();
  EXPECT_TRUE(EndsWithSeparator(directory)) << directory;
  EXPECT_TRUE(fs::path(directory).is_absolute()) << directory;
  EXPECT_TRUE(fs::is_directory(directory)) << directory;
}

TEST(FilesTest, ShortPathNamesTheSameFileOrIsThePathUnchanged) {
  TempDir dir;
  dir.Write("a long file name.txt", "x");
  const std::string existing = dir.File("a long file name.txt");
  EXPECT_TRUE(fs::equivalent(ShortPathOf(existing), existing));
  const std::string missing = dir.File("no such directory") + "/file.txt";
  EXPECT_EQ(ShortPathOf(missing), missing);
}

TEST(FilesTest, FileExistsForFilesOnly) {
  TempDir dir;
  dir.Write("empty.txt", "");
  dir.Write("data.txt", "1");
  fs::create_directory(dir.File("folder.txt"));
  EXPECT_TRUE(FileExists(dir.File("empty.txt")));
  EXPECT_TRUE(FileExists(dir.File("data.txt")));
  EXPECT_FALSE(FileExists(dir.File("missing.txt")));
  EXPECT_FALSE(FileExists(dir.File("folder.txt")));
}

TEST(FilesTest, RenameNoReplaceMovesTheFile) {
  TempDir dir;
  dir.Write("smpl.dat", "x=1\r\n");
  EXPECT_TRUE(RenameNoReplace(dir.File("smpl.dat"), dir.File("202506.txt")));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"202506.txt"});
  EXPECT_EQ(dir.Read("202506.txt"), "x=1\r\n");
}

TEST(FilesTest, RenameNoReplaceNeverReplacesAndFailsWithoutSource) {
  TempDir dir;
  dir.Write("smpl.dat", "sample");
  dir.Write("202506.txt", "mine");
  EXPECT_FALSE(RenameNoReplace(dir.File("smpl.dat"), dir.File("202506.txt")));
  EXPECT_EQ(dir.Read("smpl.dat"), "sample");
  EXPECT_EQ(dir.Read("202506.txt"), "mine");
  EXPECT_FALSE(RenameNoReplace(dir.File("missing.dat"), dir.File("202507.txt")));
  EXPECT_FALSE(fs::exists(dir.File("202507.txt")));
}

TEST(FilesTest, ReadWholeFileGivesEveryByte) {
  TempDir dir;
  const std::string bytes("a=1\r\nb\0c\x1A\r\x83\x8D", 12);
  dir.Write("202506.txt", bytes);
  EXPECT_EQ(ReadWholeFile(dir.File("202506.txt")), bytes);
  dir.Write("empty.txt", "");
  EXPECT_EQ(ReadWholeFile(dir.File("empty.txt")), "");
}

TEST(FilesTest, ReadWholeFileNamesThePathWhenItCantOpen) {
  TempDir dir;
  fs::create_directory(dir.File("folder.txt"));
  for (const char* name : {"missing.txt", "folder.txt"}) {
    const std::string text = ErrorText([&] { ReadWholeFile(dir.File(name)); });
    EXPECT_NE(text.find(dir.File(name)), std::string::npos) << text;
    EXPECT_NE(text.find("を開けません"), std::string::npos) << text;
  }
}

// A Japanese file name, in the platform's narrow encoding for paths.
std::string JapaneseFileName() {
#ifdef _WIN32
  return Utf8ToCp932("勤務表") + ".txt";
#else
  return "勤務表.txt";
#endif
}

TEST(FilesTest, JapaneseNamesWorkAndMessagesShowThemInUtf8) {
#ifdef _WIN32
  if (GetACP() != 932) GTEST_SKIP() << "needs a Japanese system (code page 932)";
#endif
  TempDir dir;
  const std::string path = dir.File(JapaneseFileName());
  ReplaceFileContent(path, "a=1\r\n", "");
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(ReadWholeFile(path), "a=1\r\n");
  const std::string missing = dir.File("x" + JapaneseFileName());
  const std::string text = ErrorText([&] { ReadWholeFile(missing); });
  EXPECT_NE(text.find("x勤務表.txt を開けません"), std::string::npos) << text;
}

TEST(FilesTest, IoErrorTexts) {
  const struct {
    int number;
    const char* text;
  } cases[] = {
      {2, "ファイルが見つかりません"},
      {3, "ファイル名の指定が間違っています"},
      {4, "オープンしたファイルが多すぎます"},
      {5, "ファイルへのアクセスが拒否されました"},
      {101, "ディスクがいっぱいです"},
      {32, "I/O エラー (32)"},
      {100, "I/O エラー (100)"},
  };
  for (const auto& c : cases) EXPECT_EQ(IoErrorText(c.number), c.text);
}

TEST(FilesTest, FilesNobodyHoldsAreNotInUse) {
  TempDir dir;
  dir.Write("tmp.xls", "x");
  fs::create_directory(dir.File("folder.xls"));
  EXPECT_FALSE(IsFileInUse(dir.File("tmp.xls")));
  EXPECT_FALSE(IsFileInUse(dir.File("missing.xls")));
  EXPECT_FALSE(IsFileInUse(dir.File("folder.xls")));
}

TEST(FilesTest, ReadWholeFileRefusesFilesFarTooLarge) {
  TempDir dir;
  dir.Write("202506.txt", "");
  fs::resize_file(dir.File("202506.txt"), kMaxFileBytes + 1);  // sparse: nothing to write
  const std::string text = ErrorText([&] { ReadWholeFile(dir.File("202506.txt")); });
  EXPECT_NE(text.find(dir.File("202506.txt") + " を開けません"), std::string::npos) << text;
  EXPECT_NE(text.find("大きすぎます"), std::string::npos) << text;

  fs::resize_file(dir.File("202506.txt"), kMaxFileBytes);
  EXPECT_EQ(ReadWholeFile(dir.File("202506.txt")).size(), kMaxFileBytes);
}

TEST(FilesTest, PathExistsForAnythingThere) {
  TempDir dir;
  dir.Write("file.txt", "");
  fs::create_directory(dir.File("folder.txt"));
  EXPECT_TRUE(PathExists(dir.File("file.txt")));
  EXPECT_TRUE(PathExists(dir.File("folder.txt")));
  EXPECT_FALSE(PathExists(dir.File("missing.txt")));
}

TEST(FilesTest, BesideNamesAFileInTheSameDirectory) {
  TempDir dir;
  EXPECT_EQ(Beside(dir.File("202506.txt"), "202506.bak"), dir.File("202506.bak"));
  EXPECT_EQ(Beside(dir.File("202506.txt"), ""), dir.path());
  EXPECT_EQ(Beside("202506.txt", "202506.bak"), "202506.bak");
}

#ifndef _WIN32
TEST(FilesTest, OfficeSuiteLockFileMarksTheFileInUse) {
  TempDir dir;
  dir.Write("tmp.xls", "x");
  dir.Write(".~lock.tmp.xls#", ",user,host,01.06.2025 10:00,file:///;");
  EXPECT_TRUE(IsFileInUse(dir.File("tmp.xls")));
  fs::remove(dir.File("tmp.xls"));
  EXPECT_FALSE(IsFileInUse(dir.File("tmp.xls")));  // a lock file alone is no file
}

// The kinds of lock another program may hold on a file.
enum class LockKind { kWrite, kRead, kExclusiveFlock };

// Another program holding a lock on `path`, in a child process, until the
// returned process is killed.
pid_t HoldLockInChild(const std::string& path, LockKind kind) {
  int ready[2];
  EXPECT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(path.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = kind == LockKind::kWrite ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    const bool held = kind == LockKind::kExclusiveFlock ? flock(fd, LOCK_EX) == 0
                                                        : fcntl(fd, F_SETLK, &lock) == 0;
    const char report = held ? 'y' : 'n';
    if (write(ready[1], &report, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char report = 0;
  EXPECT_EQ(read(ready[0], &report, 1), 1);
  close(ready[0]);
  EXPECT_EQ(report, 'y');
  return child;
}

void EndChild(pid_t child) {
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

TEST(FilesTest, LocksOfOtherProcessesMarkTheFileInUse) {
  TempDir dir;
  dir.Write("tmp.xls", "x");
  const std::string path = dir.File("tmp.xls");
  for (LockKind kind : {LockKind::kWrite, LockKind::kRead, LockKind::kExclusiveFlock}) {
    const pid_t child = HoldLockInChild(path, kind);
    EXPECT_TRUE(IsFileInUse(path)) << static_cast<int>(kind);
    EndChild(child);
    EXPECT_FALSE(IsFileInUse(path)) << static_cast<int>(kind);
  }
}

TEST(FilesTest, ReadWholeFileRefusesAFileAnotherProgramWrites) {
  TempDir dir;
  dir.Write("202506.txt", "a=1\r\n");
  const std::string path = dir.File("202506.txt");
  // A read lock keeps nobody from reading.
  for (LockKind kind : {LockKind::kWrite, LockKind::kExclusiveFlock, LockKind::kRead}) {
    const pid_t child = HoldLockInChild(path, kind);
    const std::string text = ErrorText([&] { ReadWholeFile(path); });
    if (kind == LockKind::kRead) {
      EXPECT_EQ(text, "");
    } else {
      EXPECT_NE(text.find(path + " を開けません"), std::string::npos) << text;
    }
    EndChild(child);
    EXPECT_EQ(ReadWholeFile(path), "a=1\r\n");
  }
}

// Special files that once kept a read waiting for good (a named pipe without
// a writer) or filling memory without end (a device).
class SpecialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkfifo(dir.File("pipe.txt").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.File("zero.txt"));
    fs::create_directory(dir.File("folder.txt"));
  }
  TempDir dir;
};

TEST_F(SpecialFiles, ReadWholeFileRefusesThemAtOnceNamingTheFile) {
  const auto texts = rotab::testing::RunInChildWithin(20, [&] {
    std::string all;
    for (const char* name : {"pipe.txt", "zero.txt", "folder.txt"}) {
      all += ErrorText([&] { ReadWholeFile(dir.File(name)); }) + "\n";
    }
    return all;
  });
  ASSERT_TRUE(texts) << "the reads did not end";
  EXPECT_EQ(*texts, "ファイル " + dir.File("pipe.txt") +
                        " を開けません。通常のファイルではありません\n" + "ファイル " +
                        dir.File("zero.txt") + " を開けません。通常のファイルではありません\n" +
                        "ファイル " + dir.File("folder.txt") + " を開けません。フォルダーです\n");
}

TEST_F(SpecialFiles, AreNeitherInUseNorReplaced) {
  const auto answers = rotab::testing::RunInChildWithin(20, [&] {
    std::string all;
    for (const char* name : {"pipe.txt", "zero.txt", "folder.txt"}) {
      all += IsFileInUse(dir.File(name)) ? "in use," : "free,";
      all += ErrorText([&] { ReplaceFileContent(dir.File(name), "x", ""); }) + "\n";
    }
    return all;
  });
  ASSERT_TRUE(answers) << "the tests did not end";
  const std::string refused = "free," + IoErrorText(5) + "\n";
  EXPECT_EQ(*answers, refused + refused + refused);
  EXPECT_TRUE(fs::is_fifo(dir.File("pipe.txt")));
  EXPECT_TRUE(fs::is_symlink(dir.File("zero.txt")));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"folder.txt", "pipe.txt", "zero.txt"}));
}

#endif

#ifdef _WIN32
// Another program that has the file open, in a child process: it opens the
// file named by its argument with every kind of sharing allowed, reports
// whether that worked and keeps it open until it is killed.
TEST(FilesChild, DISABLED_HoldFileOpen) {
  if (rotab::testing::ChildArgument().empty()) GTEST_SKIP();
  HANDLE file = CreateFileA(rotab::testing::ChildArgument().c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  rotab::testing::ReportToParent(file != INVALID_HANDLE_VALUE ? "y" : "n");
  rotab::testing::WaitToBeKilled();
}

// A program writing the file, in a child process: it opens the file named
// by its argument for writing, letting others read and write it too.
TEST(FilesChild, DISABLED_WriteFile) {
  if (rotab::testing::ChildArgument().empty()) GTEST_SKIP();
  HANDLE file = CreateFileA(rotab::testing::ChildArgument().c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  rotab::testing::ReportToParent(file != INVALID_HANDLE_VALUE ? "y" : "n");
  rotab::testing::WaitToBeKilled();
}

TEST(FilesTest, ReadWholeFileRefusesAFileAnotherProgramWrites) {
  TempDir dir;
  dir.Write("202506.txt", "a=1\r\n");
  const std::string path = dir.File("202506.txt");
  {
    rotab::testing::ChildProcess writer("FilesChild.DISABLED_WriteFile", path);
    ASSERT_EQ(writer.WaitForReport(), "y");
    const std::string text = ErrorText([&] { ReadWholeFile(path); });
    EXPECT_NE(text.find(path + " を開けません"), std::string::npos) << text;
  }
  rotab::testing::ChildProcess reader("FilesChild.DISABLED_HoldFileOpen", path);
  ASSERT_EQ(reader.WaitForReport(), "y");
  EXPECT_EQ(ReadWholeFile(path), "a=1\r\n");
}

TEST(FilesTest, FileOpenInAnotherProcessIsInUse) {
  TempDir dir;
  dir.Write("tmp.xls", "x");
  const std::string path = dir.File("tmp.xls");
  rotab::testing::ChildProcess holder("FilesChild.DISABLED_HoldFileOpen", path);
  ASSERT_TRUE(holder.started());
  ASSERT_EQ(holder.WaitForReport(), "y");
  EXPECT_TRUE(IsFileInUse(path));
  holder.Kill();
  EXPECT_FALSE(IsFileInUse(path));
}

TEST(FilesTest, ReplaceFileContentWaitsForABriefSharingViolation) {
  TempDir dir;
  const std::string path = dir.File("202506.txt");
  dir.Write("202506.txt", "old");
  // As a virus scanner does for a moment after a file changed.
  HANDLE scanner = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(scanner, INVALID_HANDLE_VALUE);
  std::thread closer([scanner] {
    Sleep(200);
    CloseHandle(scanner);
  });
  const std::string text =
      ErrorText([&] { ReplaceFileContent(path, "new", dir.File("202506.bak")); });
  closer.join();
  EXPECT_EQ(text, "");
  EXPECT_EQ(dir.Read("202506.txt"), "new");
  EXPECT_EQ(dir.Read("202506.bak"), "old");
}
#endif

}  // namespace
}  // namespace rotab::platform
