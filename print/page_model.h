// The printed roster: from the roster (its grids, its types and totals), the
// holiday calendar and the printable area of a page, the list of what to
// draw on each page. A shell only draws the list on its printer: fills,
// rectangles and lines in the device's units, and texts in their boxes.
//
// What a page shows: the month and its period as the title with the print
// date on the right; the grid of names, days and types with the per-staff
// counts on the right and the per-day totals below; a legend. Saturdays,
// Sundays and holidays are told apart by shading and bold weekday names, the
// two leave-mark levels by two greys and a small square in the cell's corner,
// so a monochrome printer keeps all of it. A month never splits in width:
// its columns shrink to the page's width. Rows that do not fit go on to the
// next page, which repeats the title and the day headers; pages are then
// numbered.
//
// Every text is CP932, as in the grids; the page's own words are converted
// here once, so the whole list speaks one encoding.
#pragma once

#include <string>
#include <vector>

#include "core/roster_model.h"

namespace rotab {

// A rectangle in device units; right and bottom edges (x + width,
// y + height) are outside it.
struct PageRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool operator==(const PageRect&) const = default;
};

// The printable area of a page: its size in device units, origin at its top
// left corner, and the device's resolution, by which sizes given in points
// become device units.
struct PrintArea {
  int width = 0;
  int height = 0;
  int dots_per_inch_x = 72;
  int dots_per_inch_y = 72;
};

enum class PrintItemKind {
  kFill,       // box filled with a grey, no outline
  kRectangle,  // box outlined with a pen `pen` wide, centred on its edges
  kLine,       // from (box.x, box.y) to (box.Right(), box.Bottom()): one of
               // width or height is 0; the pen is centred on it
  kText,       // one line of text in box, centred vertically, clipped to box
};

enum class PrintAlignment { kLeft, kCentre, kRight };

// One thing to draw. Items are drawn in list order.
struct PrintItem {
  PrintItemKind kind = PrintItemKind::kText;
  PageRect box;
  int grey = 0;      // kFill: 0 black to 255 white
  int pen = 1;       // kRectangle, kLine: width in device units
  std::string text;  // kText: CP932
  PrintAlignment alignment = PrintAlignment::kCentre;
  bool bold = false;
  int text_size = 0;  // kText: the font's em height in device units (y)
};

struct PrintPage {
  std::vector<PrintItem> items;
};

// The pages for the roster on a printable area. The print date is today's
// (core Today()). Raises an error for an area with no room to print.
std::vector<PrintPage> LayOutPrintPages(const Roster& roster, const PrintArea& area);

// The title of the printed month, "2026年12月 勤務表（12月1日〜12月31日）"
// (CP932); empty before a month is shown.
std::string PrintTitle(const Roster& roster);

}  // namespace rotab
