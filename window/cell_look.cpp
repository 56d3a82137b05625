#include "window/cell_look.h"

#include "core/day_headers.h"
#include "core/holidays.h"

namespace rotab {
namespace {

// CP932 "土" and "日", searched for in the day headers.
constexpr char kSaturday[] = "\x93\x79";
constexpr char kSunday[] = "\x93\xFA";

// A public holiday is red like a Sunday, also on a Saturday.
Colour DayHeaderColour(const Roster& roster, int col) {
  const std::optional<Date> date = DateOfDayColumn(roster, col);
  if (date && IsHoliday(*date)) return colours::kRed;
  const std::string& header = roster.grid.Text(col, 0);
  if (header.find(kSaturday) != std::string::npos) return colours::kBlue;
  if (header.find(kSunday) != std::string::npos) return colours::kRed;
  return colours::kBlack;
}

}  // namespace

std::string HeaderTextAsDrawn(const std::string& header) {
  return header.size() < 3 ? "\r\n" + header : header;
}

bool TextFitsCell(int text_width, int cell_width) { return text_width <= cell_width; }

void FitTextToCell(CellLook& look, int text_width, int cell_width) {
  if (look.text.empty() || TextFitsCell(text_width, cell_width)) return;
  switch (look.alignment) {
    case TextAlignment::kTopCentre:
      look.alignment = TextAlignment::kTopLeft;
      break;
    case TextAlignment::kCentre:
      look.alignment = TextAlignment::kLeft;
      break;
    case TextAlignment::kBottomCentre:
      look.alignment = TextAlignment::kBottomLeft;
      break;
    default:
      break;
  }
}

CellLook RosterCellLook(const Roster& roster, int col, int row, bool selected,
                        bool outside_limits) {
  const RosterGrid& grid = roster.grid;
  CellLook look;
  if (row == 0) {
    look.text = HeaderTextAsDrawn(grid.Text(col, 0));
    look.alignment = TextAlignment::kTopCentre;
    look.background = col == roster.edit_col ? colours::kEditCellHeader : colours::kFixedCell;
    // Only day headers are coloured: a type named with "日" stays black.
    if (col >= RosterGrid::kFirstDayColumn && col <= RosterGrid::kLastDayColumn)
      look.text_colour = DayHeaderColour(roster, col);
    return look;
  }
  look.text = grid.Text(col, row);
  if (col == RosterGrid::kNameColumn) {
    look.background = row == roster.edit_row ? colours::kEditCellHeader : colours::kFixedCell;
    return look;
  }
  const RequestMark mark = grid.Mark(col, row);
  look.background = mark == 1 ? colours::kMark1 : mark == 2 ? colours::kMark2 : colours::kValueCell;
  if (outside_limits) {
    look.background = colours::kShortfallCell;
    look.text_colour = colours::kShortfallText;
  }
  // Of a selection over several rows only the part in the edit row shows.
  if (selected && row == roster.edit_row) {
    look.background ^= colours::kSelectionXor;
    look.text_colour = colours::kHighlightText;
  }
  return look;
}

CellLook TotalsCellLook(const Roster& roster, int col, int row, bool selected, bool focused,
                        bool short_of_need) {
  CellLook look;
  look.text = roster.totals.Text(col, row);
  if (col == 0) {
    // The labels never show the selection.
    look.font = FontRole::kCellBold;
    look.background = colours::kFixedCell;
    return look;
  }
  look.alignment = TextAlignment::kBottomCentre;
  const Colour background = short_of_need ? colours::kShortfallCell : colours::kValueCell;
  look.background = selected ? background ^ colours::kSelectionXor : background;
  if (short_of_need) look.text_colour = colours::kShortfallText;
  look.focus_rectangle = focused;
  return look;
}

}  // namespace rotab
