#include "shell/qt/drawing.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "shell/qt/text_bridge.h"

namespace rotab {

namespace {

// The window names Windows faces. Elsewhere each is resolved once to the
// first installed face of its substitutes (set at start-up), so that no
// font lookup goes through the font system's fallback search again.
QString InstalledFace(const QString& face) {
#ifdef Q_OS_WIN
  return face;
#else
  if (QFontDatabase::hasFamily(face)) return face;
  for (const QString& substitute : QFont::substitutes(face)) {
    if (QFontDatabase::hasFamily(substitute)) return substitute;
  }
  return face;
#endif
}

}  // namespace

const QFont& FontFor(FontRole role) {
  static std::array<std::optional<QFont>, 9> fonts;
  std::optional<QFont>& font = fonts[static_cast<std::size_t>(role)];
  if (!font) {
    const FontSpec spec = FontOf(role);
    font.emplace(InstalledFace(QString::fromUtf8(spec.face)));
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

int GridTextWidth(FontRole role, const std::string& cp932) {
  static std::unordered_map<std::string, int> widths[9];
  std::unordered_map<std::string, int>& known = widths[static_cast<std::size_t>(role)];
  if (auto found = known.find(cp932); found != known.end()) return found->second;
  const QFontMetrics metrics(FontFor(role));
  int widest = 0;
  for (const QString& line : GridText(cp932).split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  // Far more than a roster ever shows; past it the cache starts afresh.
  if (known.size() >= 4096) known.clear();
  known.emplace(cp932, widest);
  return widest;
}

namespace {

// Draws a cell's background and text into a rectangle, the way every cell
// once was drawn: the picture the cache keeps.
void DrawCellPicture(QPainter& painter, const QRect& rect, const CellLook& look) {
  painter.setFont(FontFor(look.font));
  painter.fillRect(rect, ToQColor(look.background));
  painter.setPen(ToQColor(look.text_colour));
  int flags = Qt::TextSingleLine;
  switch (look.alignment) {
    case TextAlignment::kTopCentre:
      flags = Qt::AlignHCenter | Qt::AlignTop;
      break;
    case TextAlignment::kCentre:
      flags |= Qt::AlignHCenter | Qt::AlignVCenter;
      break;
    case TextAlignment::kBottomCentre:
      flags |= Qt::AlignHCenter | Qt::AlignBottom;
      break;
    case TextAlignment::kTopLeft:
      flags = Qt::AlignLeft | Qt::AlignTop;
      break;
    case TextAlignment::kLeft:
      flags |= Qt::AlignLeft | Qt::AlignVCenter;
      break;
    case TextAlignment::kBottomLeft:
      flags |= Qt::AlignLeft | Qt::AlignBottom;
      break;
  }
  painter.drawText(rect, flags, GridText(look.text));
}

// A grid shows few distinct cells (some seventy texts in a handful of
// colours), so each is laid out and drawn once and then only copied: a
// repaint shapes no text. The key is everything the picture depends on.
struct PictureKey {
  std::string text;
  Colour background;
  Colour text_colour;
  TextAlignment alignment;
  FontRole font;
  int width;
  int height;
  bool operator==(const PictureKey&) const = default;
};

struct PictureKeyHash {
  std::size_t operator()(const PictureKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    for (std::size_t v : {std::size_t{k.background}, std::size_t{k.text_colour},
                          static_cast<std::size_t>(k.alignment), static_cast<std::size_t>(k.font),
                          static_cast<std::size_t>(k.width), static_cast<std::size_t>(k.height)})
      h = h * 1000003u ^ v;
    return h;
  }
};

// Far more than a roster ever shows; past it the cache starts afresh.
constexpr std::size_t kMostPictures = 4096;

const QPixmap& PictureOf(const CellLook& look, const QSize& size) {
  static std::unordered_map<PictureKey, QPixmap, PictureKeyHash> pictures;
  PictureKey key{look.text, look.background, look.text_colour, look.alignment,
                 look.font, size.width(),    size.height()};
  auto found = pictures.find(key);
  if (found != pictures.end()) return found->second;
  if (pictures.size() >= kMostPictures) pictures.clear();
  QPixmap picture(size);
  {
    QPainter painter(&picture);
    DrawCellPicture(painter, QRect(QPoint(0, 0), size), look);
  }
  return pictures.emplace(std::move(key), std::move(picture)).first->second;
}

}  // namespace

void PaintCellLook(QPainter& painter, const QRect& rect, const CellLook& look) {
  if (rect.isEmpty()) return;
  painter.drawPixmap(rect.topLeft(), PictureOf(look, rect.size()));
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
