#include "core/whole_number.h"

#include <string>

namespace rotab {
namespace {

constexpr std::string_view kIdeographicSpace = "\x81\x40";

// The length of the blank at `p`, 0 for none.
std::size_t BlankAt(std::string_view text, std::size_t p) {
  if (text[p] == ' ' || text[p] == '\t') return 1;
  return text.substr(p, 2) == kIdeographicSpace ? 2 : 0;
}

}  // namespace

std::optional<int> WholeNumberOf(std::string_view text) {
  std::size_t p = 0;
  while (p < text.size() && BlankAt(text, p) > 0) p += BlankAt(text, p);
  int value = 0;
  int digits = 0;
  while (p < text.size()) {
    const auto c = static_cast<unsigned char>(text[p]);
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      ++p;
    } else if (c == 0x82 && p + 1 < text.size() &&
               static_cast<unsigned char>(text[p + 1]) >= 0x4F &&
               static_cast<unsigned char>(text[p + 1]) <= 0x58) {
      value = value * 10 + (static_cast<unsigned char>(text[p + 1]) - 0x4F);
      p += 2;
    } else {
      break;
    }
    if (++digits > 3) return std::nullopt;
  }
  while (p < text.size() && BlankAt(text, p) > 0) p += BlankAt(text, p);
  if (digits == 0 || p != text.size()) return std::nullopt;
  return value;
}

bool IsBlankText(std::string_view text) {
  for (std::size_t p = 0; p < text.size();) {
    const std::size_t blank = BlankAt(text, p);
    if (blank == 0) return false;
    p += blank;
  }
  return true;
}

}  // namespace rotab
