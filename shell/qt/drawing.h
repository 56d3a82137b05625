// The window model's colours, fonts and cell looks in Qt terms.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string>

#include "window/cell_look.h"
#include "window/colours.h"
#include "window/layout.h"

class QPainter;

namespace rotab {

inline QColor ToQColor(Colour colour) {
  return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// The font of a role, made once.
const QFont& FontFor(FontRole role);

// A grid text for Qt: CP932 to Unicode, CR LF to Qt's line break.
QString GridText(const std::string& cp932);

// How wide a grid text (CP932) is drawn in a role's font: its widest line.
// Measured once per text and role.
int GridTextWidth(FontRole role, const std::string& cp932);

// Fills the cell's rectangle and draws its text as the look says.
void PaintCellLook(QPainter& painter, const QRect& rect, const CellLook& look);

}  // namespace rotab
