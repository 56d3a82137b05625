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

bool RunAndWait(std::string command_line) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code == 0;
}

}  // namespace

bool MakeSymbolicLink(const std::string& target, const std::string& link) {
  if (UnderWine()) {
    const std::string unix_link = UnixNameOf(link);
    return !unix_link.empty() && RunAndWait("/bin/ln -s \"" + target + "\" \"" + unix_link + "\"");
  }
  std::string windows_target = target;
  for (char& c : windows_target) {
    if (c == '/') c = '\\';
  }
  constexpr DWORD kAllowUnprivilegedCreate = 0x2;
  if (!CreateSymbolicLinkA(link.c_str(), windows_target.c_str(), kAllowUnprivilegedCreate)) {
    return false;
  }
  const DWORD attributes = GetFileAttributesA(link.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace rotab::testing

#else

#include <filesystem>
#include <system_error>

namespace rotab::testing {

bool MakeSymbolicLink(const std::string& target, const std::string& link) {
  std::error_code error;
  std::filesystem::create_symlink(target, link, error);
  return !error;
}

}  // namespace rotab::testing

#endif
