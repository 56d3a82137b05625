// Conversion between the system's text encoding, Windows code page 932, and
// Unicode (UTF-8). This is the only place that converts: the grids hold CP932
// bytes, the window shows Unicode.
//
// CP932 is Windows' Shift-JIS, not JIS X 0208 Shift_JIS: 0x8160 is U+FF5E and
// 0x817C is U+FF0D, and the NEC and IBM extension characters (①, ㈱, ...)
// round-trip.
#pragma once

#include <string>

namespace rotab::platform {

// Bytes that are no valid CP932 become U+FFFD; conversion never fails.
std::string Cp932ToUtf8(const std::string& cp932);

// Characters that CP932 lacks, and bytes that are no valid UTF-8, become "?".
// Text that follows the JIS mapping (pasted or typed where the input method
// uses it) is written as the CP932 character of the same look: WAVE DASH
// U+301C as 0x8160, DOUBLE VERTICAL LINE U+2016 as 0x8161, MINUS SIGN U+2212
// as 0x817C, EM DASH U+2014 as 0x815C, ¢ £ ¬ as 0x8191 0x8192 0x81CA, and
// ¥ and ‾ as 0x5C and 0x7E, which Japanese fonts show that way. Reading these
// bytes back gives CP932's own characters.
std::string Utf8ToCp932(const std::string& utf8);

}  // namespace rotab::platform
