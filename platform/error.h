// The one error type of the system. It carries the text the user will see
// (UTF-8); the window's error report is the only place that catches it.
#pragma once

#include <stdexcept>
#include <string>

namespace rotab {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// Replaces the first "%s" or "%d" of a message pattern by the given text.
std::string FormatMessage(const std::string& pattern, const std::string& value);

}  // namespace rotab
