// Helpers for the system's text: byte strings in Shift-JIS (code page 932).
// A lead byte (0x81-0x9F, 0xE0-0xFC) and the byte after it form one character;
// a trail byte is never taken for an ASCII letter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rotab {

// CP932 literals that enter the grids.
namespace sjis {
inline constexpr char kRequest[] = "\x8A\xF3";           // 希
inline constexpr char kMonthEnd[] = "\x96\x96\x93\xFA";  // 末日
// The one-character weekday names, Sunday first: 日 月 火 水 木 金 土.
inline constexpr const char* kWeekdays[7] = {"\x93\xFA", "\x8C\x8E", "\x89\xCE", "\x90\x85",
                                             "\x96\xD8", "\x8B\xE0", "\x93\x79"};
}  // namespace sjis

bool IsLeadByte(unsigned char byte);

// Removes leading and trailing bytes 0x00 to 0x20; the ideographic space
// (0x81 0x40) stays.
std::string TrimControl(std::string_view text);

// Equality that ignores the case of the single-byte Latin letters A-Z/a-z only.
bool EqualsIgnoringLatinCase(std::string_view a, std::string_view b);

// Cuts a text into lines at every CR LF, lone CR and lone LF. A zero byte ends
// the text; a line end at the very end opens no further line.
std::vector<std::string> SplitLines(std::string_view text);

// What the user is told when a zero byte ended a file's text with more after
// it (UTF-8, as messages are).
inline constexpr char kCutAtZeroByteText[] =
    "ファイルの途中に 0 のバイトがあり、その後ろは読み込めません";

// The 1-based number of the line that holds the byte at `offset`, with the
// line ends SplitLines knows.
int LineNumberAt(std::string_view text, std::size_t offset);

}  // namespace rotab
