// Lines of a month file, for the month file's tests.
#pragma once

#include <string>

namespace rotab::testing {

// n commas: the separators of n + 1 fields.
inline std::string Commas(int n) { return std::string(n, ','); }

// A line of a 28-day file whose first field is the value given.
inline std::string Line28(const std::string& name_and_value) {
  return name_and_value + Commas(27) + "\r\n";
}

}  // namespace rotab::testing
