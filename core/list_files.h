// The staff list "list1.txt" and the shift-type list "list2.txt": one name per
// line, CP932. A file saved by a modern editor as UTF-8 (with a byte-order
// mark, or valid UTF-8 holding multi-byte characters) is converted to CP932,
// a character CP932 lacks becoming "?". A zero byte ends the text, and a line
// keeps at most kMaxListLineBytes bytes, never half a two-byte character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rotab {

// No name comes near this length; a longer line (a file that is no list)
// would only make the window unusable.
inline constexpr std::size_t kMaxListLineBytes = 255;

inline constexpr int kAllLines = 1 << 30;

struct ListLines {
  std::vector<std::string> lines;  // CP932, untrimmed; at most the lines asked for
  // The 1-based line in which a zero byte ended the text while other bytes
  // followed it; 0 when none did (zero bytes alone at the end lose nothing).
  int cut_at_line = 0;
  // The 1-based number of the first line beyond those asked for that is not
  // empty; 0 when there is none.
  int unused_from_line = 0;
};

// The first `max_lines` lines of a list file; none when the file is missing.
// The lines beyond are never taken apart, only looked at for text. Raises the
// file-open error, naming the full path and the system's reason, when
// something is there that can't be read as a list (a directory, a named pipe,
// a device, a file far too large, a file another program writes).
ListLines ReadListFile(const std::string& path, int max_lines = kAllLines);

// The same, from the file's bytes.
ListLines ListLinesFromBytes(std::string_view bytes, int max_lines = kAllLines);

// A data text as this program holds it: CP932. Text saved as UTF-8 (with a
// byte-order mark, or well-formed UTF-8 holding multi-byte characters) is
// converted, a character CP932 lacks becoming "?"; anything else stands as it
// is. Line ends stay where they were.
std::string DataTextAsCp932(std::string_view text);

// True when DataTextAsCp932 would convert the text (it is UTF-8), false when
// it would give the bytes back as they are.
bool IsUtf8DataText(std::string_view text);

// The lines of any text file of the program folder read the same way (CP932,
// or UTF-8 converted to CP932; a zero byte ends the text), without the cap on
// a line's length.
ListLines TextLinesFromBytes(const std::string& bytes);

}  // namespace rotab
