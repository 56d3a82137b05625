#include "print/page_text.h"

#include "core/text.h"

namespace rotab {
namespace {

constexpr char kEllipsis[] = "\x81\x63";  // …

// The length in bytes of the character that starts at `i`: a lead byte and
// the byte after it are one character; a lead byte at the very end is one
// byte of its own.
std::size_t CharacterLength(const std::string& text, std::size_t i) {
  return IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

double CharacterEms(const std::string& text, std::size_t i) {
  if (CharacterLength(text, i) == 2) return 1.0;
  const auto c = static_cast<unsigned char>(text[i]);
  return c >= 0xA1 && c <= 0xDF ? 0.5 : 0.6;
}

}  // namespace

double TextEms(const std::string& text) {
  double ems = 0;
  for (std::size_t i = 0; i < text.size(); i += CharacterLength(text, i))
    ems += CharacterEms(text, i);
  return ems;
}

std::string ShortenedToEms(const std::string& text, double ems) {
  if (TextEms(text) <= ems) return text;
  const double room = ems - TextEms(kEllipsis);
  double used = 0;
  std::size_t end = 0;
  while (end < text.size()) {
    const double next = CharacterEms(text, end);
    if (used + next > room) break;
    used += next;
    end += CharacterLength(text, end);
  }
  return text.substr(0, end) + kEllipsis;
}

}  // namespace rotab
