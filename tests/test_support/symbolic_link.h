// Symbolic links for tests of saving through them, made as a user's tools
// make them: on Linux and on the Unix side of Wine (where the programs of a
// Windows user's files meet links that Linux made), or by Windows itself.
#pragma once

#include <string>
#include <vector>

namespace rotab::testing {

// The links one test makes, removed again when it ends: the links, never the
// files they lead to. Under Wine a Windows program that removes a link removes
// the file it leads to, and the removal of a folder that still holds a link
// whose file is gone never ends; so declare this after the TempDir the links
// stand in, and it removes them first.
class SymbolicLinks {
 public:
  SymbolicLinks() = default;
  ~SymbolicLinks();
  SymbolicLinks(const SymbolicLinks&) = delete;
  SymbolicLinks& operator=(const SymbolicLinks&) = delete;

  // Makes `link` a symbolic link to the file `target`, which exists, given
  // relative to the link's folder with "/" between names. False where the
  // test can make none (a Windows that does not give this user the right).
  bool Make(const std::string& target, const std::string& link);

 private:
  std::vector<std::string> links_;
};

}  // namespace rotab::testing
