// Error messages name the full path of a file, also when the caller gave a
// relative one.
#pragma once

#include <unistd.h>

#include <cstring>
#include <string>

namespace rotab::platform {

inline std::string FullPathOf(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::string directory(4096, '\0');
  if (getcwd(directory.data(), directory.size()) == nullptr) return path;
  directory.resize(std::strlen(directory.c_str()));
  if (directory.back() != '/') directory += '/';
  return directory + path;
}

}  // namespace rotab::platform
