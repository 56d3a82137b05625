#include "shell/qt/summary_label.h"

#include <QPainter>

namespace rotab {
namespace {

// Far more than one month's edits give; past it the pictures are drawn anew.
constexpr int kMostPictures = 64;
constexpr int kLineHeight = 22;

}  // namespace

SummaryLabel::SummaryLabel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SummaryLabel::SetText(const QString& text, const QColor& colour) {
  if (text == text_ && colour == colour_) return;
  text_ = text;
  colour_ = colour;
  update();
}

void SummaryLabel::paintEvent(QPaintEvent*) {
  const QString key = colour_.name() + text_;
  auto found = pictures_.find(key);
  if (found == pictures_.end()) {
    if (pictures_.size() >= kMostPictures) pictures_.clear();
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.setFont(font());
    painter.setPen(colour_);
    // A line each, in bands as high as the first line's place.
    const QStringList lines = text_.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
      painter.drawText(QRect(0, i * kLineHeight, width(), kLineHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    found = pictures_.insert(key, picture);
  }
  QPainter(this).drawPixmap(0, 0, *found);
}

}  // namespace rotab
