#include "window/messages.h"

namespace rotab {
namespace {

// The last character of a UTF-8 text as a code point (0 for an empty text).
char32_t LastCodePoint(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
  if (start == 0) return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
  --start;
  const auto lead = static_cast<unsigned char>(text[start]);
  int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = start + 1; i < text.size(); ++i)
    code = code << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
  return code;
}

}  // namespace

std::string ErrorReportText(std::string_view message) {
  std::string shown(message);
  const char32_t last = LastCodePoint(message);
  // A sentence that ends already gets no second end: no "。." and no "?.".
  const bool ended =
      last == U'。' || last == U'！' || last == U'？' || last == U'?' || last == U'!';
  if (!message.empty() && last > U'.' && !ended) shown += '.';
  return shown;
}

}  // namespace rotab
