// Symbolic links for tests of saving through them, made as a user's tools
// make them: on Linux and on the Unix side of Wine (where the programs of a
// Windows user's files meet links that Linux made), or by Windows itself.
#pragma once

#include <string>

namespace rotab::testing {

// Makes `link` a symbolic link to the file `target`, given relative to the
// link's folder with "/" between names. False where the test can make none (a
// Windows that does not give this user the right).
bool MakeSymbolicLink(const std::string& target, const std::string& link);

}  // namespace rotab::testing
