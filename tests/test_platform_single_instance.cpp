#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/single_instance.h"
#include "test_support/child_process.h"
#include "test_support/temp_dir.h"

#ifndef _WIN32
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#else
#include "platform/win32/windows_api.h"
#endif

namespace rotab::platform {
namespace {

// Never the program's own name, so that a running program and the tests
// leave each other alone.
std::string TestLockName() {
  static std::random_device seed;
  return "_axgls_test_" + std::to_string(seed());
}

class SingleInstanceTest : public ::testing::Test {
#ifndef _WIN32
 protected:
  // Points the lock files into a directory of the test's own.
  void SetUp() override {
    const char* old = getenv("XDG_RUNTIME_DIR");
    had_runtime_dir_ = old != nullptr;
    if (had_runtime_dir_) old_runtime_dir_ = old;
    setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
  }
  void TearDown() override {
    if (had_runtime_dir_) {
      setenv("XDG_RUNTIME_DIR", old_runtime_dir_.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

  // A child process that takes the lock and reports the result, then holds it
  // until it is killed (`end_normally` false) or ends normally at once.
  pid_t StartHolder(const std::string& name, bool end_normally) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      const char report = static_cast<char>('0' + static_cast<int>(AcquireInstanceLock(name)));
      if (write(ready[1], &report, 1) != 1) _exit(1);
      if (end_normally) exit(0);
      pause();
      _exit(0);
    }
    close(ready[1]);
    char report = 0;
    const bool reported = read(ready[0], &report, 1) == 1;
    close(ready[0]);
    EXPECT_TRUE(reported);
    EXPECT_EQ(report, '0' + static_cast<int>(InstanceLock::kAcquired));
    return child;
  }

  rotab::testing::TempDir dir_;
  bool had_runtime_dir_ = false;
  std::string old_runtime_dir_;
#endif
};

TEST_F(SingleInstanceTest, FirstAcquireHoldsTheLockForGood) {
  const std::string name = TestLockName();
  EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::kAcquired);
  EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::kAcquired);  // still ours
}

#ifndef _WIN32

TEST_F(SingleInstanceTest, RunningInstanceKeepsOthersOutUntilItCrashes) {
  const std::string name = TestLockName();
  const pid_t holder = StartHolder(name, false);
  ASSERT_GT(holder, 0);
  EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::kHeldByOther);
  EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::kHeldByOther);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::kTakenOver);
}

TEST_F(SingleInstanceTest, InstanceThatEndedNormallyLeavesTheLockFree) {
  const std::string name = TestLockName();
  const pid_t holder = StartHolder(name, true);
  ASSERT_GT(holder, 0);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::kAcquired);
}

TEST_F(SingleInstanceTest, NoLockFileMeansNoProtection) {
  const std::string name = TestLockName();
  std::filesystem::create_directory(dir_.File(name + ".lock"));
  EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::kUnavailable);
}
#endif

#ifdef _WIN32
using rotab::testing::ChildProcess;

// The other instance, in a child process: takes the lock named by its
// argument, reports the result and holds the lock until it is killed.
TEST(SingleInstanceChild, DISABLED_HoldLock) {
  if (rotab::testing::ChildArgument().empty()) GTEST_SKIP();
  const InstanceLock result = AcquireInstanceLock(rotab::testing::ChildArgument());
  rotab::testing::ReportToParent(std::to_string(static_cast<int>(result)));
  rotab::testing::WaitToBeKilled();
}

// Takes the lock, reports and ends normally, without giving the lock back.
TEST(SingleInstanceChild, DISABLED_TakeLockAndEnd) {
  if (rotab::testing::ChildArgument().empty()) GTEST_SKIP();
  const InstanceLock result = AcquireInstanceLock(rotab::testing::ChildArgument());
  rotab::testing::ReportToParent(std::to_string(static_cast<int>(result)));
}

const std::string kAcquiredReport = std::to_string(static_cast<int>(InstanceLock::kAcquired));

TEST_F(SingleInstanceTest, RunningInstanceKeepsOthersOutUntilItCrashes) {
  const std::string name = TestLockName();
  ChildProcess holder("SingleInstanceChild.DISABLED_HoldLock", name);
  ASSERT_TRUE(holder.started());
  ASSERT_EQ(holder.WaitForReport(), kAcquiredReport);
  EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::kHeldByOther);
  EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::kHeldByOther);
  holder.Kill();
  EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::kTakenOver);
}

TEST_F(SingleInstanceTest, InstanceThatEndedNormallyLeavesTheLockFree) {
  const std::string name = TestLockName();
  ChildProcess holder("SingleInstanceChild.DISABLED_TakeLockAndEnd", name);
  ASSERT_TRUE(holder.started());
  ASSERT_EQ(holder.WaitForReport(), kAcquiredReport);
  holder.WaitForExit();
  EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::kAcquired);
}

TEST_F(SingleInstanceTest, NameTakenByAnotherKindOfObjectMeansNoProtection) {
  const std::string name = TestLockName();
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::kUnavailable);
  CloseHandle(event);
}
#endif

}  // namespace
}  // namespace rotab::platform
