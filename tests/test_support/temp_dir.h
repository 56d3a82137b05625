// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <string>
#include <vector>

namespace rotab::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory with a trailing separator.
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  // The names of what the directory holds, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string path_;
};

}  // namespace rotab::testing
