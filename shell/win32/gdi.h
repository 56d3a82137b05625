// The window model's colours, fonts, texts and cell looks in GDI terms. The
// program uses the ANSI functions under code page 932, so CP932 text goes to
// the system as it is; the model's own texts (UTF-8) are converted here.
#pragma once

#include <windows.h>

#include <string>

#include "window/cell_look.h"
#include "window/colours.h"
#include "window/geometry.h"
#include "window/layout.h"

namespace rotab::win32 {

// The model's colours are GDI colour values already.
inline COLORREF ToColorRef(Colour colour) { return static_cast<COLORREF>(colour); }

inline RECT ToRECT(const Rect& r) { return RECT{r.x, r.y, r.Right(), r.Bottom()}; }

// The font of a role at a screen's DPI (96: the layout's own sizes), made
// once for the life of the program.
HFONT FontFor(FontRole role, int dpi);

// A UTF-8 text of the window model in the system's code page.
std::string SystemText(const std::string& utf8);

// A solid brush of a colour, made once per colour.
HBRUSH BrushOf(Colour colour);

// How wide a grid text (CP932) is drawn in a role's font at a DPI: its
// widest line, CR LF breaking lines. Measured once per text, role and DPI.
int TextWidthOf(FontRole role, int dpi, const std::string& text);

// Fills the cell and draws its text as the look says, in the fonts of a
// screen's DPI.
void PaintCellLook(HDC dc, const RECT& rect, const CellLook& look, int dpi);

}  // namespace rotab::win32
