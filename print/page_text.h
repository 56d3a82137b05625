// The printed page's texts measured and fitted: how wide a CP932 text is in
// ems of its font, and a text shortened to a width at a character boundary
// with "…" at its end.
#pragma once

#include <string>

namespace rotab {

// The estimated width of a CP932 text in ems of its font: a double-byte
// character is one em, a half-width kana half, any other byte a little more
// than half (the digits of proportional faces). Generous, so that the
// estimate fits what the printer draws.
double TextEms(const std::string& text);

// The text itself when it is at most `ems` wide; otherwise its longest
// beginning that leaves room for "…", with "…" after it. Never cuts a
// double-byte character in two; "…" alone when not even one character fits.
std::string ShortenedToEms(const std::string& text, double ems);

}  // namespace rotab
