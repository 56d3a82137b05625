// The staff list "list1.txt" and the shift-type list "list2.txt": one name per
// line, CP932. A file saved by a modern editor as UTF-8 (with a byte-order
// mark, or valid UTF-8 holding multi-byte characters) is converted to CP932,
// a character CP932 lacks becoming "?".
#pragma once

#include <string>
#include <vector>

namespace rotab {

// The lines of a list file in CP932, untrimmed; empty when the file is missing.
std::vector<std::string> ReadListFile(const std::string& path);

// The same, from the file's bytes.
std::vector<std::string> ListLinesFromBytes(const std::string& bytes);

}  // namespace rotab
