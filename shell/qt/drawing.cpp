#include "shell/qt/drawing.h"

#include <QPainter>
#include <QPen>
#include <array>
#include <optional>

#include "shell/qt/text_bridge.h"

namespace rotab {

const QFont& FontFor(FontRole role) {
  static std::array<std::optional<QFont>, 9> fonts;
  std::optional<QFont>& font = fonts[static_cast<std::size_t>(role)];
  if (!font) {
    const FontSpec spec = FontOf(role);
    font.emplace(QString::fromUtf8(spec.face));
    if (spec.in_points) {
      font->setPointSize(spec.size);
    } else {
      font->setPixelSize(spec.size);
    }
    if (spec.bold) font->setBold(true);
  }
  return *font;
}

QString GridText(const std::string& cp932) {
  QString text = ToQString(cp932);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

void PaintCellLook(QPainter& painter, const QRect& rect, const CellLook& look) {
  painter.setFont(FontFor(look.font));
  painter.fillRect(rect, ToQColor(look.background));
  painter.setPen(ToQColor(look.text_colour));
  int flags = Qt::AlignHCenter | Qt::TextSingleLine;
  switch (look.alignment) {
    case TextAlignment::kTopCentre:
      flags = Qt::AlignHCenter | Qt::AlignTop;
      break;
    case TextAlignment::kCentre:
      flags |= Qt::AlignVCenter;
      break;
    case TextAlignment::kBottomCentre:
      flags |= Qt::AlignBottom;
      break;
  }
  painter.drawText(rect, flags, GridText(look.text));
  if (look.focus_rectangle) {
    // A dotted rectangle drawn by inverting, as focus rectangles are.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
  }
}

}  // namespace rotab
