#include "test_support/symbolic_link.h"

#ifdef _WIN32

#include <stdlib.h>

#include <string>

#include "platform/win32/windows_api.h"

namespace rotab::testing {
namespace {

// Under Wine, Windows' own call to make a link answers success and makes
// nothing; Wine runs a program of the Unix side, which can.
bool UnderWine() {
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// The Unix name of a Windows path, from Wine's own conversion.
std::string UnixNameOf(const std::string& path) {
  using Convert = char* (*)(const wchar_t*);
  const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  wchar_t wide[MAX_PATH];
  if (convert == nullptr || MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH) == 0) {
    return {};
  }
  char* unix_name = convert(wide);
  if (unix_name == nullptr) return {};
  std::string name = unix_name;
  HeapFree(GetProcessHeap(), 0, unix_name);
  return name;
}

// Runs a program of the Unix side to its end. Wine gives no exit code for
// one, so the caller looks for what it did.
bool RunUnixProgram(std::string command_line) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Waits until `path` is there (or gone), for a few seconds at most.
bool WaitFor(const std::string& path, bool there) {
  for (int wait = 0; wait < 100; ++wait) {
    if ((GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) == there) return true;
    Sleep(50);
  }
  return false;
}

}  // namespace

bool SymbolicLinks::Make(const std::string& target, const std::string& link) {
  if (UnderWine()) {
    const std::string unix_link = UnixNameOf(link);
    if (unix_link.empty() ||
        !RunUnixProgram("/bin/ln -s " + Quoted(target) + " " + Quoted(unix_link))) {
      return false;
    }
    links_.push_back(link);
    // Wine shows a link as the file it leads to, which exists.
    return WaitFor(link, true);
  }
  std::string windows_target = target;
  for (char& c : windows_target) {
    if (c == '/') c = '\\';
  }
  constexpr DWORD kAllowUnprivilegedCreate = 0x2;
  if (!CreateSymbolicLinkA(link.c_str(), windows_target.c_str(), kAllowUnprivilegedCreate)) {
    return false;
  }
  links_.push_back(link);
  const DWORD attributes = GetFileAttributesA(link.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

SymbolicLinks::~SymbolicLinks() {
  if (links_.empty()) return;
  if (!UnderWine()) {
    for (const std::string& link : links_) DeleteFileA(link.c_str());
    return;
  }
  std::string command = "/bin/rm -f";
  for (const std::string& link : links_) command += " " + Quoted(UnixNameOf(link));
  RunUnixProgram(command);
  for (const std::string& link : links_) WaitFor(link, false);
}

}  // namespace rotab::testing

#else

#include <filesystem>
#include <system_error>

namespace rotab::testing {

bool SymbolicLinks::Make(const std::string& target, const std::string& link) {
  std::error_code error;
  std::filesystem::create_symlink(target, link, error);
  if (error) return false;
  links_.push_back(link);
  return true;
}

SymbolicLinks::~SymbolicLinks() {
  std::error_code ignored;
  for (const std::string& link : links_) std::filesystem::remove(link, ignored);
}

}  // namespace rotab::testing

#endif
