#include "platform/cp932.h"
#include "platform/win32/windows_api.h"

namespace rotab::platform {
namespace {

constexpr UINT kCp932 = 932;

std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

// Converts bytes that must all be valid CP932; false when any is not.
bool StrictCp932ToWide(const char* bytes, int length, std::wstring& wide) {
  const int size = MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes, length, nullptr, 0);
  if (size <= 0) return false;
  const std::size_t start = wide.size();
  wide.resize(start + static_cast<std::size_t>(size));
  MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes, length, wide.data() + start, size);
  return true;
}

bool IsTrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The CP932 character of the same look for a character of the JIS mapping,
// which Windows itself would turn into "?".
char32_t Cp932LookAlike(char32_t code) {
  switch (code) {
    case 0x301C:  // WAVE DASH
      return 0xFF5E;
    case 0x2016:  // DOUBLE VERTICAL LINE
      return 0x2225;
    case 0x2212:  // MINUS SIGN
      return 0xFF0D;
    case 0x2014:  // EM DASH
      return 0x2015;
    case 0x00A2:
      return 0xFFE0;
    case 0x00A3:
      return 0xFFE1;
    case 0x00AC:
      return 0xFFE2;
    case 0x00A5:  // YEN SIGN: the byte that Japanese fonts show as one
      return 0x005C;
    case 0x203E:  // OVERLINE, likewise
      return 0x007E;
    default:
      return code;
  }
}

// Decodes UTF-8 into UTF-16 for WideCharToMultiByte. Every byte of a
// malformed sequence becomes one "?", and so does every character beyond the
// Basic Multilingual Plane, which CP932 lacks anyway.
std::wstring Utf8ToWide(const std::string& utf8) {
  std::wstring wide;
  wide.reserve(utf8.size());
  const auto byte_at = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  std::size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char lead = byte_at(i);
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      length = 1, code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, code = lead & 0x07, minimum = 0x10000;
    }
    bool valid = length > 0 && i + length <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const unsigned char next = byte_at(i + k);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    valid = valid && code >= minimum && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!valid) {
      wide.push_back(L'?');
      ++i;
      continue;
    }
    wide.push_back(code <= 0xFFFF ? static_cast<wchar_t>(Cp932LookAlike(code)) : L'?');
    i += length;
  }
  return wide;
}

}  // namespace

std::string Cp932ToUtf8(const std::string& cp932) {
  std::wstring wide;
  if (cp932.empty()) return {};
  if (StrictCp932ToWide(cp932.data(), static_cast<int>(cp932.size()), wide)) {
    return WideToUtf8(wide);
  }
  // Some bytes are no valid CP932: convert character by character so that
  // only those become U+FFFD.
  wide.clear();
  std::size_t i = 0;
  while (i < cp932.size()) {
    const auto lead = static_cast<unsigned char>(cp932[i]);
    std::size_t length = 1;
    if (IsDBCSLeadByteEx(kCp932, lead) && i + 1 < cp932.size() &&
        IsTrailByte(static_cast<unsigned char>(cp932[i + 1]))) {
      length = 2;
    }
    if (!StrictCp932ToWide(cp932.data() + i, static_cast<int>(length), wide)) {
      wide.push_back(L'\xFFFD');
    }
    i += length;
  }
  return WideToUtf8(wide);
}

std::string Utf8ToCp932(const std::string& utf8) {
  const std::wstring wide = Utf8ToWide(utf8);
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  // No best fit: a character CP932 lacks becomes "?", never a look-alike.
  const int size = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr,
                                       0, "?", nullptr);
  std::string cp932(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide.data(), length, cp932.data(), size, "?",
                      nullptr);
  return cp932;
}

}  // namespace rotab::platform
