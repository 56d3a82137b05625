// The settings file's text, read and updated by the program itself on every
// system, so that a write goes through the file layer's all-or-nothing
// replacement (a temporary file beside it, flushed, put in place in one
// rename) and keeps every line it does not change byte for byte. The layout
// follows the Windows profile functions: what they read, this reads alike.
#include "platform/profile.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"

namespace rotab::platform {
namespace {

struct Line {
  std::size_t begin;  // first byte
  std::size_t end;    // one past the last byte before the line end
  std::size_t next;   // first byte of the next line
};

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Lines end at CR LF, LF, a lone CR or the end of the text. A UTF-8 byte
// order mark at the start belongs to no line, as on Windows.
std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines;
  std::size_t begin = std::string_view(text).substr(0, 3) == kUtf8ByteOrderMark ? 3 : 0;
  while (begin < text.size()) {
    const auto stop = text.find_first_of("\r\n", begin);
    const std::size_t end = stop == std::string::npos ? text.size() : stop;
    std::size_t next = end;
    if (next < text.size()) {
      next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    }
    lines.push_back({begin, end, next});
    begin = next;
  }
  return lines;
}

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The name of a "[name]" line, or nothing when the line is no section line.
// As on Windows, a line without the closing bracket is none, and the name
// runs to the last bracket.
bool SectionName(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  const auto close = line.rfind(']');
  if (close == std::string_view::npos) return false;
  name = Trim(line.substr(1, close - 1));
  return true;
}

// A value may be quoted to keep its blanks; the quotes are not part of it.
std::string_view WithoutQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// Windows drops the trailing blanks of the fallback (all but its first
// character) and its quotes as it does those of a value.
std::string FallbackAsWindowsGivesIt(std::string_view fallback) {
  while (fallback.size() > 1 && fallback.back() == ' ') fallback.remove_suffix(1);
  return std::string(WithoutQuotes(fallback));
}

// Where a section and a key stand in a profile's text.
struct Location {
  std::vector<Line> lines;
  std::ptrdiff_t section = -1;     // the "[section]" line
  std::ptrdiff_t section_end = 0;  // one past the section's last line
  std::ptrdiff_t key = -1;         // the "key=value" line
};

Location Find(const std::string& text, std::string_view section, std::string_view key) {
  Location found;
  found.lines = SplitLines(text);
  const auto count = static_cast<std::ptrdiff_t>(found.lines.size());
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    const Line& line = found.lines[static_cast<std::size_t>(i)];
    const std::string_view content(text.data() + line.begin, line.end - line.begin);
    std::string_view name;
    if (SectionName(content, name)) {
      if (found.section >= 0) break;
      if (SameName(name, Trim(section))) found.section = i;
      continue;
    }
    if (found.section < 0) continue;
    found.section_end = i + 1;
    const auto equals = content.find('=');
    if (found.key < 0 && equals != std::string_view::npos &&
        SameName(Trim(content.substr(0, equals)), Trim(key))) {
      found.key = i;
    }
  }
  if (found.section >= 0 && found.section_end <= found.section) {
    found.section_end = found.section + 1;
  }
  return found;
}

// The whole file into `text`; false when it can't be read (as a regular file
// of a sane size: a named pipe or a device must not hold up the start-up).
bool ReadAll(const std::string& path, std::string& text) {
  try {
    text = ReadWholeFile(path);
    return true;
  } catch (const Error&) {
    return false;
  }
}

[[noreturn]] void ThrowCannotWrite(const std::string& path) {
  throw Error(FormatMessage("%s に書き込めません", PathForMessages(path)));
}

// The profile's text with `key` in `section` set to `value`.
std::string WithValue(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value, const std::string& line_end) {
  const Location found = Find(text, section, key);
  std::string updated;
  if (found.key >= 0) {
    const Line& line = found.lines[static_cast<std::size_t>(found.key)];
    const std::string_view content(text.data() + line.begin, line.end - line.begin);
    const std::string_view stored_key = Trim(content.substr(0, content.find('=')));
    updated = text.substr(0, line.begin);
    updated.append(stored_key);
    updated += "=" + value;
    updated.append(text, line.end, std::string::npos);
  } else if (found.section >= 0) {
    // After the section's last line that is not blank, so that blank lines
    // keep separating it from the next section.
    std::ptrdiff_t last = found.section_end - 1;
    while (last > found.section) {
      const Line& line = found.lines[static_cast<std::size_t>(last)];
      if (!Trim(std::string_view(text.data() + line.begin, line.end - line.begin)).empty()) break;
      --last;
    }
    const Line& after = found.lines[static_cast<std::size_t>(last)];
    updated = text.substr(0, after.next);
    if (after.next == after.end) updated += line_end;  // the file's last line had no end
    updated += key + "=" + value + line_end;
    updated.append(text, after.next, std::string::npos);
  } else {
    updated = text;
    if (!updated.empty() && updated != kUtf8ByteOrderMark && updated.back() != '\n' &&
        updated.back() != '\r') {
      updated += line_end;
    }
    updated += "[" + section + "]" + line_end + key + "=" + value + line_end;
  }

  return updated;
}

}  // namespace

std::string ReadProfileString(const std::string& ini_path, const std::string& section,
                              const std::string& key, const std::string& fallback) {
  std::string text;
  if (!ReadAll(ini_path, text)) return FallbackAsWindowsGivesIt(fallback);
  const Location found = Find(text, section, key);
  if (found.key < 0) return FallbackAsWindowsGivesIt(fallback);
  const Line& line = found.lines[static_cast<std::size_t>(found.key)];
  const std::string_view content(text.data() + line.begin, line.end - line.begin);
  return std::string(WithoutQuotes(Trim(content.substr(content.find('=') + 1))));
}

void WriteProfileString(const std::string& ini_path, const std::string& section,
                        const std::string& key, const std::string& value) {
  WriteProfileStrings(ini_path, section, {{key, value}});
}

void WriteProfileStrings(const std::string& ini_path, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& values) {
  std::string text;
  const bool existed = ReadAll(ini_path, text);
  // Something there that can't be read is not to be replaced; a link that
  // leads to no file yet is written through.
  if (!existed && PathExists(ResolveLinks(ini_path))) ThrowCannotWrite(ini_path);
  // Files made here are Windows files; a file that exists keeps its line ends.
  const bool lf_only =
      existed && text.find('\n') != std::string::npos && text.find("\r\n") == std::string::npos;
  const std::string line_end = lf_only ? "\n" : "\r\n";
  for (const auto& [key, value] : values) text = WithValue(text, section, key, value, line_end);
  try {
    ReplaceFileContent(ini_path, text, "");
  } catch (const Error&) {
    // The settings' own failure text names the file, not the system's reason.
    ThrowCannotWrite(ini_path);
  }
}

}  // namespace rotab::platform
