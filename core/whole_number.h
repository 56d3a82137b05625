// A count as a person types it, in the work conditions dialog or in need.txt
// in Notepad: the one rule both take.
#pragma once

#include <optional>
#include <string_view>

namespace rotab {

// The value of a CP932 text that holds one to three digits, ASCII or
// full-width (an input method left on types those), with blanks (ASCII ones,
// tabs, the ideographic space) only around them; none for anything else, a
// blank between digits ("1 2") included.
std::optional<int> WholeNumberOf(std::string_view text);

// True for a text of blanks only (the empty text too).
bool IsBlankText(std::string_view text);

}  // namespace rotab
