// The printed roster: from the roster (its grids, its types and totals), the
// holiday calendar and the printable area of a page, the list of what to
// draw on each page. A shell only draws the list on its printer: fills,
// rectangles and lines in the device's units, and texts in their boxes.
//
// What a page shows: the team's name (when set), the month and its period as
// the title with the print date on the right, and the stamp boxes (when set)
// at the top right; the grid of names, days and types with the per-staff
// counts on the right and the per-day totals below; a legend right under the
// table. Saturdays, Sundays and holidays are told apart by one grey each, the
// same in the day headers, the cells, the totals and the legend, and by bold
// weekday names; the two leave-mark levels by a solid and a dashed bar along
// the top of the cell, above its text; so a monochrome printer keeps all of it.
// A text too long for its box shrinks, then ends in "…". A month never splits
// in width: its columns shrink to the page's width. Rows that do not fit go on
// to the next page, which repeats the heading and the day headers; pages are
// then numbered.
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

// What the user set for every printed page (CP932): the team's name, which
// leads the title, and the captions of the stamp boxes, one box each, left
// to right. Empty: no name, no boxes.
struct PrintOptions {
  std::string team_name;
  std::vector<std::string> stamp_captions;
  bool operator==(const PrintOptions&) const = default;
};

// The pages for the roster on a printable area. The print date is today's
// (core Today()). Raises an error for an area with no room to print.
std::vector<PrintPage> LayOutPrintPages(const Roster& roster, const PrintArea& area,
                                        const PrintOptions& options = {});

// The title of the printed month, "2026年12月 勤務表（12月1日〜12月31日）"
// (CP932), after the team's name and an ideographic space when there is one;
// empty before a month is shown.
std::string PrintTitle(const Roster& roster, const std::string& team_name = {});

// The faces the printed page asks for, best first (UTF-8): one whose bold
// weight is a face of its own, so that no printer has to make bold up (under
// its Japanese and its Latin name, as systems list it), then the window's
// gothic. A shell takes the first its printer has.
inline constexpr const char* kPrintFaces[] = {"BIZ UDPゴシック", "BIZ UDPGothic",
                                              "ＭＳ Ｐゴシック"};

}  // namespace rotab
