#include "core/list_files.h"

#include "core/text.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "platform/files.h"

namespace rotab {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// True when the bytes are well-formed UTF-8 and hold at least one multi-byte
// sequence. Japanese CP932 text practically never passes: its lead bytes
// 0x81-0x9F can't start a UTF-8 sequence.
bool LooksLikeUtf8(std::string_view bytes) {
  bool multi_byte = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
    } else {
      return false;
    }
    if (i + extra >= bytes.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
    }
    multi_byte = true;
    i += extra + 1;
  }
  return multi_byte;
}

}  // namespace

std::vector<std::string> ListLinesFromBytes(const std::string& bytes) {
  std::string_view text = bytes;
  const auto zero = text.find('\0');
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  if (text.starts_with(kUtf8ByteOrderMark)) {
    return SplitLines(platform::Utf8ToCp932(std::string(text.substr(kUtf8ByteOrderMark.size()))));
  }
  if (LooksLikeUtf8(text)) return SplitLines(platform::Utf8ToCp932(std::string(text)));
  return SplitLines(text);
}

std::vector<std::string> ReadListFile(const std::string& path) {
  if (!platform::FileExists(path)) return {};
  std::string bytes;
  try {
    bytes = platform::ReadWholeFile(path);
  } catch (const Error&) {
    // A list that can't be read (a folder of that name, a file locked by an
    // editor) must not keep the program from starting: it counts as missing,
    // as the start-up always treated a missing list.
    return {};
  }
  return ListLinesFromBytes(bytes);
}

}  // namespace rotab
