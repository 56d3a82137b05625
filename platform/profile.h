// Profile strings: the settings file in the INI layout ("[section]" lines
// followed by "key=value" lines), read and written one key at a time.
// Section and key names compare without regard to letter case; a write keeps
// every other line of the file byte for byte (sections and keys the program
// does not know among them) and creates a missing file, section or key. A
// write replaces the whole file as ReplaceFileContent does: all of it or
// nothing, through a symbolic link to the file it leads to.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rotab::platform {

// The value of `key` in `section`, or `fallback` when the file, the section or
// the key is missing. A key present with an empty value reads as "".
std::string ReadProfileString(const std::string& ini_path, const std::string& section,
                              const std::string& key, const std::string& fallback);

// Writes one key at once. Raises "%s に書き込めません" with the full path of the
// file when it can't be written (also when it exists but can't be read, or a
// write fails part-way, as on a full disk); the file is then as it was.
void WriteProfileString(const std::string& ini_path, const std::string& section,
                        const std::string& key, const std::string& value);

// Writes several keys of one section in one replacement of the file: all of
// them or, on a failure raised as above, none.
void WriteProfileStrings(const std::string& ini_path, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace rotab::platform
