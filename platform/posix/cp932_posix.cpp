#include <errno.h>
#include <iconv.h>

#include <string>
#include <string_view>

#include "platform/cp932.h"

namespace rotab::platform {
namespace {

constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";  // U+FFFD

// One conversion descriptor per direction for the program's life: the
// conversion runs for every painted cell, and opening one costs far more than
// converting a short text.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool usable() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can from `*in`, appending to `out`. Stops at the
  // first sequence it can't convert (with `*in` pointing at it) or at the end.
  void ConvertSome(const char** in, std::size_t* in_left, std::string& out) {
    char buffer[256];
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    while (*in_left > 0) {
      char* next = buffer;
      std::size_t room = sizeof buffer;
      const std::size_t result = iconv(handle_, const_cast<char**>(in), in_left, &next, &room);
      out.append(buffer, static_cast<std::size_t>(next - buffer));
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) return;
    }
  }

 private:
  iconv_t handle_;
};

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// The length of the well-formed UTF-8 sequence at `text`, or 0 when the bytes
// there are none (stray continuation, overlong form, surrogate, beyond
// U+10FFFF, cut short).
std::size_t Utf8SequenceLength(const unsigned char* text, std::size_t left) {
  const unsigned char c = text[0];
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (left < length || text[1] < low || text[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (text[i] < 0x80 || text[i] > 0xBF) return 0;
  }
  return length;
}

// Windows knows U+0080 as the byte 0x80, and writes the private-use
// characters U+F8F0 to U+F8F3 as the single bytes 0xA0 and 0xFD to 0xFF; the
// C library's CP932 table has none of them.
struct WindowsMapping {
  std::string_view utf8;
  std::string_view cp932;
};
constexpr WindowsMapping kWindowsMappings[] = {
    {"\xC2\x80", "\x80"},     {"\xEF\xA3\xB0", "\xA0"}, {"\xEF\xA3\xB1", "\xFD"},
    {"\xEF\xA3\xB2", "\xFE"}, {"\xEF\xA3\xB3", "\xFF"},
};

// The Windows mapping of the character that begins `text`, if it has one.
const WindowsMapping* WindowsMappingAt(std::string_view text) {
  // All of them begin with one of these lead bytes; most text has none.
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead != 0xC2 && lead != 0xEF) return nullptr;
  for (const WindowsMapping& mapping : kWindowsMappings) {
    if (text.substr(0, mapping.utf8.size()) == mapping.utf8) return &mapping;
  }
  return nullptr;
}

// Converts UTF-8 that holds none of the Windows mappings.
void ConvertUtf8Run(const char* in, std::size_t left, std::string& result) {
  static Converter converter("CP932", "UTF-8");
  while (left > 0) {
    if (converter.usable()) converter.ConvertSome(&in, &left, result);
    if (left == 0) break;
    if (!converter.usable() && static_cast<unsigned char>(in[0]) < 0x80) {
      result += in[0];
      ++in;
      --left;
      continue;
    }
    // Either a character CP932 lacks (one "?" for the whole character) or a
    // byte that is no UTF-8 (one "?" per byte).
    const std::size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(in), left);
    const std::size_t skip = length == 0 ? 1 : length;
    result += '?';
    in += skip;
    left -= skip;
  }
}

}  // namespace

std::string Cp932ToUtf8(const std::string& cp932) {
  static Converter converter("UTF-8", "CP932");
  std::string result;
  result.reserve(cp932.size() * 3 / 2);
  const char* in = cp932.data();
  std::size_t left = cp932.size();
  while (left > 0) {
    if (converter.usable()) converter.ConvertSome(&in, &left, result);
    if (left == 0) break;
    if (!converter.usable() && static_cast<unsigned char>(in[0]) < 0x80) {
      result += in[0];
      ++in;
      --left;
      continue;
    }
    // A lead byte with a proper trail byte is one character that has no
    // Unicode counterpart; a lead byte without one is a stray byte, and the
    // byte after it is read on its own (an ASCII letter after it survives).
    const auto lead = static_cast<unsigned char>(in[0]);
    if (lead == 0x80) {  // Windows reads it as U+0080; the C library not at all
      result += "\xC2\x80";
      ++in;
      --left;
      continue;
    }
    const std::size_t skip =
        (IsLeadByte(lead) && left >= 2 && IsTrailByte(static_cast<unsigned char>(in[1]))) ? 2 : 1;
    result += kReplacementCharacter;
    in += skip;
    left -= skip;
  }
  return result;
}

std::string Utf8ToCp932(const std::string& utf8) {
  std::string result;
  result.reserve(utf8.size());
  const std::string_view text = utf8;
  std::size_t run = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A lead byte is never a continuation byte, so a match here is always a
    // character of its own.
    const WindowsMapping* mapping = WindowsMappingAt(text.substr(at));
    if (mapping == nullptr) continue;
    ConvertUtf8Run(text.data() + run, at - run, result);
    result += mapping->cp932;
    at += mapping->utf8.size() - 1;
    run = at + 1;
  }
  ConvertUtf8Run(text.data() + run, text.size() - run, result);
  return result;
}

}  // namespace rotab::platform
