#include <vector>

#include "platform/error.h"
#include "platform/profile.h"
#include "platform/win32/system_text_win32.h"
#include "platform/win32/windows_api.h"

namespace rotab::platform {

// The profile functions take a bare file name as one in the Windows
// directory, so they are always given the full path.

std::string ReadProfileString(const std::string& ini_path, const std::string& section,
                              const std::string& key, const std::string& fallback) {
  const std::string full_path = win32::FullPathOf(ini_path);
  std::vector<char> buffer(256);
  for (;;) {
    const DWORD length =
        GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buffer.data(),
                                 static_cast<DWORD>(buffer.size()), full_path.c_str());
    // A value that fills the buffer to its last byte may have been cut.
    if (length + 1 < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 4);
  }
}

void WriteProfileString(const std::string& ini_path, const std::string& section,
                        const std::string& key, const std::string& value) {
  const std::string full_path = win32::FullPathOf(ini_path);
  if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), full_path.c_str())) {
    throw Error(FormatMessage("%s に書き込めません", win32::AnsiToUtf8(full_path)));
  }
}

}  // namespace rotab::platform
