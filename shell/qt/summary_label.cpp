#include "shell/qt/summary_label.h"

#include <QPainter>

namespace rotab {
namespace {

// Far more than one month's edits give; past it the pictures are drawn anew.
constexpr int kMostPictures = 64;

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
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text_);
    found = pictures_.insert(key, picture);
  }
  QPainter(this).drawPixmap(0, 0, *found);
}

}  // namespace rotab
