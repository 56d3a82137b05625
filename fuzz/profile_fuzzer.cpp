// Feeds arbitrary settings files to the profile-string reader and writer:
// the input gives a section, a key and a value, and the rest is the file.
//
// Besides the sanitizers' checks, a value written under a key reads back as
// written, and every other key of the file reads as before the write.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/profile.h"

namespace {

// A file of the fuzzer's own, on a memory file system where there is one:
// every write of the profile is flushed to disk.
const std::string& SettingsPath() {
  static const std::string path = [] {
    std::string pattern =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm/rotab-fuzz-XXXXXX" : "/tmp/rotab-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern + "/init.ini";
  }();
  return path;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::abort();
  }
  std::fclose(file);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(std::string text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return text.substr(start);
}

std::string Without(std::string text, const std::string& bytes) {
  std::string kept;
  for (char c : text) {
    if (bytes.find(c) == std::string::npos) kept += c;
  }
  return kept;
}

// Names as the file compares them: blanks around them and Latin case aside.
std::string Folded(const std::string& name) {
  std::string folded = Trimmed(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return folded;
}

// The section and key of every "key=value" line under a "[section]" line,
// found independently of the reader.
std::vector<std::pair<std::string, std::string>> KeysOf(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> keys;
  std::string section;
  bool in_section = false;
  std::size_t start = 0;
  while (start < text.size() && keys.size() < 64) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    const auto close = line.rfind(']');
    if (!line.empty() && line[0] == '[' && close != std::string::npos) {
      section = line.substr(1, close - 1);
      in_section = true;
    } else if (in_section && line.find('=') != std::string::npos) {
      keys.emplace_back(section, line.substr(0, line.find('=')));
    }
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // What the file's layout can hold: no line ends in any of them, no "]" in
  // a section name, no "=" in a key, no blanks around either, and no value
  // that reads as a quoted one.
  const std::string line_ends("\r\n\0", 3);
  std::string section = Trimmed(Without(input.ConsumeRandomLengthString(16), line_ends + "]"));
  std::string key = Trimmed(Without(input.ConsumeRandomLengthString(16), line_ends + "="));
  std::string value = Trimmed(Without(input.ConsumeRandomLengthString(32), line_ends));
  if (section.empty()) section = "s";
  if (key.empty() || key[0] == '[') key = "k" + key;
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == '"' || value.front() == '\'')) {
    value += "x";
  }
  const std::string text = input.ConsumeRemainingBytesAsString();

  const std::string& path = SettingsPath();
  WriteFile(path, text);
  const auto others = KeysOf(text);
  std::vector<std::string> before;
  for (const auto& [other_section, other_key] : others) {
    before.push_back(rotab::platform::ReadProfileString(path, other_section, other_key, "\x01"));
  }

  rotab::platform::WriteProfileString(path, section, key, value);
  if (rotab::platform::ReadProfileString(path, section, key, "\x01") != value) std::abort();
  for (std::size_t i = 0; i < others.size(); ++i) {
    const auto& [other_section, other_key] = others[i];
    if (Folded(other_section) == Folded(section) && Folded(other_key) == Folded(key)) continue;
    if (rotab::platform::ReadProfileString(path, other_section, other_key, "\x01") != before[i]) {
      std::abort();
    }
  }
  return 0;
}
