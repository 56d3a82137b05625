#include "test_support/child_process.h"

#ifdef _WIN32

#include <stdlib.h>

#include <cstdint>
#include <string>

#include "platform/win32/windows_api.h"

namespace rotab::testing {
namespace {

// The child finds its report pipe and its argument here: "<handle> <argument>".
constexpr char kVariable[] = "ROTAB_TEST_CHILD";

std::string ProgramPath() {
  std::string path(32768, '\0');
  const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length);
  return path;
}

std::string ChildVariable() {
  const char* value = getenv(kVariable);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& test_name, const std::string& argument) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return;
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  // The child's own test output would mix with ours.
  HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);

  const std::string variable =
      std::to_string(reinterpret_cast<std::uintptr_t>(write_end)) + " " + argument;
  SetEnvironmentVariableA(kVariable, variable.c_str());
  std::string command =
      "\"" + ProgramPath() + "\" --gtest_also_run_disabled_tests --gtest_filter=" + test_name;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul;
  startup.hStdOutput = nul;
  startup.hStdError = nul;
  PROCESS_INFORMATION info{};
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &info)) {
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    report_pipe_ = read_end;
  } else {
    CloseHandle(read_end);
  }
  SetEnvironmentVariableA(kVariable, nullptr);
  CloseHandle(write_end);  // the child's copy alone keeps the pipe open
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
}

ChildProcess::~ChildProcess() {
  Kill();
  if (report_pipe_ != nullptr) CloseHandle(report_pipe_);
}

std::string ChildProcess::WaitForReport() {
  std::string line;
  char c;
  DWORD read = 0;
  while (report_pipe_ != nullptr && ReadFile(report_pipe_, &c, 1, &read, nullptr) && read == 1 &&
         c != '\n') {
    line += c;
  }
  return line;
}

void ChildProcess::Kill() {
  if (process_ == nullptr) return;
  TerminateProcess(process_, 1);
  WaitForExit();
}

void ChildProcess::WaitForExit() {
  if (process_ == nullptr) return;
  WaitForSingleObject(process_, INFINITE);
  CloseHandle(process_);
  process_ = nullptr;
}

std::string ChildArgument() {
  const std::string variable = ChildVariable();
  const auto blank = variable.find(' ');
  return blank == std::string::npos ? std::string() : variable.substr(blank + 1);
}

void ReportToParent(const std::string& line) {
  const std::string variable = ChildVariable();
  if (variable.empty()) return;
  const auto handle = reinterpret_cast<HANDLE>(std::stoull(variable.substr(0, variable.find(' '))));
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void WaitToBeKilled() {
  for (;;) Sleep(INFINITE);
}

}  // namespace rotab::testing

#endif
