#include "core/list_files.h"

#include "core/text.h"
#include "platform/cp932.h"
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

// A line cut to kMaxListLineBytes, at a character boundary.
std::string Capped(std::string line) {
  if (line.size() <= kMaxListLineBytes) return line;
  std::size_t end = 0;
  for (;;) {
    const std::size_t next =
        IsLeadByte(static_cast<unsigned char>(line[end])) && end + 1 < line.size() ? end + 2
                                                                                   : end + 1;
    if (next > kMaxListLineBytes) break;
    end = next;
  }
  line.resize(end);
  return line;
}

std::vector<std::string> CappedLines(std::vector<std::string> lines) {
  for (std::string& line : lines) line = Capped(std::move(line));
  return lines;
}

}  // namespace

bool IsUtf8DataText(std::string_view text) {
  return text.starts_with(kUtf8ByteOrderMark) || LooksLikeUtf8(text);
}

std::string DataTextAsCp932(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) {
    return platform::Utf8ToCp932(std::string(text.substr(kUtf8ByteOrderMark.size())));
  }
  if (LooksLikeUtf8(text)) return platform::Utf8ToCp932(std::string(text));
  return std::string(text);
}

namespace {

// The first `max_lines` lines of a text, decoded, whole.
ListLines LinesFromBytes(std::string_view bytes, int max_lines) {
  ListLines list;
  std::string_view text = bytes;
  const auto zero = text.find('\0');
  if (zero != std::string_view::npos) {
    if (text.find_first_not_of('\0', zero) != std::string_view::npos) {
      list.cut_at_line = LineNumberAt(text, zero);
    }
    text = text.substr(0, zero);
  }
  // Only the lines asked for are taken apart: the end of the last of them.
  // Line ends are the same bytes in CP932 and in UTF-8.
  std::size_t end = 0;
  int lines = 0;
  while (end < text.size() && lines < max_lines) {
    const std::size_t line_end = text.find_first_of("\r\n", end);
    if (line_end == std::string_view::npos) {
      end = text.size();
      ++lines;
      break;
    }
    end = line_end +
          (text[line_end] == '\r' && line_end + 1 < text.size() && text[line_end + 1] == '\n' ? 2
                                                                                              : 1);
    ++lines;
  }
  const std::string_view rest = text.substr(end);
  if (const auto used = rest.find_first_not_of("\r\n"); used != std::string_view::npos) {
    list.unused_from_line = lines + LineNumberAt(rest, used);
  }
  list.lines = SplitLines(DataTextAsCp932(text.substr(0, end)));
  return list;
}

}  // namespace

ListLines ListLinesFromBytes(std::string_view bytes, int max_lines) {
  ListLines list = LinesFromBytes(bytes, max_lines);
  list.lines = CappedLines(std::move(list.lines));
  return list;
}

ListLines TextLinesFromBytes(const std::string& bytes) { return LinesFromBytes(bytes, kAllLines); }

ListLines ReadListFile(const std::string& path, int max_lines) {
  if (!platform::PathExists(path)) return {};
  return ListLinesFromBytes(platform::ReadWholeFile(path), max_lines);
}

}  // namespace rotab
