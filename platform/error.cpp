#include "platform/error.h"

namespace rotab {

std::string FormatMessage(const std::string& pattern, const std::string& value) {
  std::string result = pattern;
  for (const char* placeholder : {"%s", "%d"}) {
    const auto at = result.find(placeholder);
    if (at != std::string::npos) {
      result.replace(at, 2, value);
      break;
    }
  }
  return result;
}

}  // namespace rotab
