// Texts that the Win32 layer takes from the system and hands on in messages,
// which are UTF-8.
#pragma once

#include <string>

namespace rotab::platform::win32 {

// A path or other text in the process's ANSI code page, as UTF-8.
std::string AnsiToUtf8(const std::string& ansi);

// The system's own description of an error number from GetLastError, without
// the line break and full stop that end it.
std::string SystemErrorText(unsigned long error_number);

// A path made absolute against the current directory; a full path, or one
// that can't be made full, unchanged.
std::string FullPathOf(const std::string& path);

}  // namespace rotab::platform::win32
