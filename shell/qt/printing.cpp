#include "shell/qt/printing.h"

#include <QFontDatabase>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include "shell/qt/drawing.h"
#include "shell/qt/text_bridge.h"

namespace rotab {
namespace {

QRect ToQRect(const PageRect& r) { return QRect(r.x, r.y, r.width, r.height); }

// The printed page's face: the first of the page's faces that is installed,
// else the window's Japanese gothic as resolved for the grids.
QString PrintFamily() {
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* face : kPrintFaces) {
      const QString name = QString::fromUtf8(face);
      if (installed.contains(name, Qt::CaseInsensitive)) return name;
    }
    return FontFor(FontRole::kGridControl).family();
  }();
  return family;
}

QFont PrintFont(int size, bool bold) {
  QFont font(PrintFamily());
  font.setPixelSize(size);
  font.setBold(bold);
  return font;
}

Qt::Alignment AlignmentOf(PrintAlignment alignment) {
  switch (alignment) {
    case PrintAlignment::kLeft:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case PrintAlignment::kRight:
      return Qt::AlignRight | Qt::AlignVCenter;
    case PrintAlignment::kCentre:
      break;
  }
  return Qt::AlignCenter;
}

}  // namespace

PrintArea PrintAreaOf(const QPagedPaintDevice& device) {
  return {device.width(), device.height(), device.logicalDpiX(), device.logicalDpiY()};
}

void PaintPrintPage(QPainter& painter, const PrintPage& page) {
  for (const PrintItem& item : page.items) {
    switch (item.kind) {
      case PrintItemKind::kFill:
        painter.fillRect(ToQRect(item.box), QColor(item.grey, item.grey, item.grey));
        break;
      case PrintItemKind::kRectangle:
        painter.setPen(QPen(Qt::black, item.pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ToQRect(item.box));
        break;
      case PrintItemKind::kLine:
        painter.setPen(QPen(Qt::black, item.pen, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(item.box.x, item.box.y, item.box.Right(), item.box.Bottom());
        break;
      case PrintItemKind::kText:
        painter.setPen(Qt::black);
        painter.setFont(PrintFont(item.text_size, item.bold));
        // Qt clips a text to its rectangle unless told otherwise.
        painter.drawText(ToQRect(item.box), AlignmentOf(item.alignment) | Qt::TextSingleLine,
                         ToQString(item.text));
        break;
    }
  }
}

bool PaintPrintPages(QPagedPaintDevice& device, const std::vector<PrintPage>& pages) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) device.newPage();
    PaintPrintPage(painter, pages[i]);
  }
  return painter.end();
}

}  // namespace rotab
