// The window's colours, as Windows colour values 0x00BBGGRR: blue in the
// high byte, so 0xFF0000 is blue and 0x0000FF red. A shell turns them into
// its toolkit's colours in one place.
#pragma once

#include <cstdint>

namespace rotab {

using Colour = std::uint32_t;

constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr Colour FromRgb(int red, int green, int blue) {
  return static_cast<Colour>(red) | static_cast<Colour>(green) << 8 |
         static_cast<Colour>(blue) << 16;
}

namespace colours {
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kBlue = 0xFF0000;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kNavy = 0x800000;
inline constexpr Colour kGrey = 0x808080;

// Panels and the status bar.
inline constexpr Colour kPanel = 0xDBDBDB;
inline constexpr Colour kMonthLabelBackground = 0xD0D0D0;
// The area of a grid past its last cells.
inline constexpr Colour kRosterGridBackground = 0xE8E8E8;
inline constexpr Colour kTotalsGridBackground = 0xF8F8F8;
inline constexpr Colour kGridLine = FromRgb(192, 192, 192);

// Cells.
inline constexpr Colour kFixedCell = 0xDCE0E0;       // headers, names, totals labels
inline constexpr Colour kEditCellHeader = 0xFFFFE0;  // header and name of the edit cell
inline constexpr Colour kMark1 = 0x30C8E0;
inline constexpr Colour kMark2 = 0x90E0E0;
inline constexpr Colour kValueCell = 0xF8F8F8;
inline constexpr Colour kSelectionXor = 0x121212;
inline constexpr Colour kHighlightText = FromRgb(0, 60, 185);
// A day's count of a work type below that day's need: unlike any other cell.
inline constexpr Colour kShortfallCell = FromRgb(255, 200, 214);
inline constexpr Colour kShortfallText = FromRgb(150, 0, 0);
}  // namespace colours

}  // namespace rotab
