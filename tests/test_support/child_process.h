// Another process for tests that need one, on Windows, where there is no
// fork(): the test program starts itself again and runs one helper test in
// the child. Helper tests are named DISABLED_..., so that they run only there.
#pragma once

#ifdef _WIN32

#include <string>

namespace rotab::testing {

class ChildProcess {
 public:
  // Runs the test `test_name` ("Suite.DISABLED_Name") of this program in a
  // new process that can read `argument` with ChildArgument().
  ChildProcess(const std::string& test_name, const std::string& argument);
  ~ChildProcess();  // kills the child if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return process_ != nullptr; }
  // The line the child sent with ReportToParent; "" when it ended without.
  std::string WaitForReport();
  // Ends the child at once, as a crash would, and waits until it is gone.
  void Kill();
  // Waits until the child has ended by itself.
  void WaitForExit();

 private:
  void* process_ = nullptr;
  void* report_pipe_ = nullptr;
};

// In the child: the argument its parent gave.
std::string ChildArgument();
// In the child: sends one line to the parent.
void ReportToParent(const std::string& line);
// In the child: waits for good, until the parent kills it.
[[noreturn]] void WaitToBeKilled();

}  // namespace rotab::testing

#endif
