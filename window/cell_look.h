// What each cell of the two grids looks like: its text, colours, alignment
// and font. A shell fills the cell's rectangle with `background`, draws
// `text` in `text_colour` and the role's font, and adds the dotted focus
// rectangle when asked; it decides nothing itself.
#pragma once

#include <string>

#include "core/roster_model.h"
#include "window/colours.h"
#include "window/layout.h"

namespace rotab {

enum class TextAlignment {
  kTopCentre,     // from the top edge; CR LF breaks lines (the header row)
  kCentre,        // one line, centred both ways
  kBottomCentre,  // one line, centred, standing on the bottom edge
  // The same three from the cell's left edge: a text wider than its cell.
  kTopLeft,
  kLeft,
  kBottomLeft,
};

struct CellLook {
  std::string text;  // CP932
  Colour background = colours::kValueCell;
  Colour text_colour = colours::kBlack;
  TextAlignment alignment = TextAlignment::kCentre;
  FontRole font = FontRole::kCell;
  bool focus_rectangle = false;
};

// A cell of the roster grid. `selected`: the cell lies in the grid's
// selection. Day headers are red on Sundays and public holidays, blue on
// other Saturdays. The header and name of the edit cell are lit; a selected cell
// is highlighted only in the edit cell's row. `outside_limits`: a per-staff
// count that breaks one of the person's rules; it stands out as a day short
// of staff does in the totals.
CellLook RosterCellLook(const Roster& roster, int col, int row, bool selected,
                        bool outside_limits = false);

// A cell of the totals grid. `focused`: the totals grid has the focus and
// this is its current cell. `short_of_need`: the day's count of the row's
// type is below that day's need; the cell then stands out in pink with dark
// red digits, selected or not.
CellLook TotalsCellLook(const Roster& roster, int col, int row, bool selected, bool focused,
                        bool short_of_need = false);

// A header as drawn: texts shorter than 3 bytes stand on the second line.
std::string HeaderTextAsDrawn(const std::string& header);

// A text `text_width` pixels wide (its widest line, as the shell measures it
// in the look's font) in a cell `cell_width` wide. One that fits stays
// centred. One that does not is drawn from its first character and cut at
// the cell's right edge: centred, both of its ends would be cut, and half of
// a character reads as another ("日" as "ヨ").
bool TextFitsCell(int text_width, int cell_width);
void FitTextToCell(CellLook& look, int text_width, int cell_width);

}  // namespace rotab
