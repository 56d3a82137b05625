// Names that fit a place too narrow for them. The dialog models place their
// controls without a toolkit and measure no font, so a text's width is
// estimated from its characters: a double-byte character one em, a
// single-byte one a little over half an em.
#pragma once

#include <string>

namespace rotab {

// The estimated width in pixels of a CP932 text in a font `em` pixels high.
int EstimatedWidth(const std::string& cp932, int em);

// A CP932 name as shown in `width` pixels of a font `em` pixels high: whole
// when it fits, else its head, "…" and its last character. Names that differ
// only at their end ("夜勤明け早", "夜勤明け遅") so stay apart, where a cut
// at the edge would show both alike.
std::string NameToFit(const std::string& cp932, int width, int em);

}  // namespace rotab
