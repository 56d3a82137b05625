// A one-line label that shapes each distinct text once: the shortfall
// summary changes with nearly every edit, and shaping its text anew on each
// repaint would cost a key press more than the grids' own cells do.
#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace rotab {

class SummaryLabel : public QWidget {
  Q_OBJECT

 public:
  explicit SummaryLabel(QWidget* parent);

  const QString& text() const { return text_; }
  const QColor& colour() const { return colour_; }
  // Repaints only when the text or its colour changed.
  void SetText(const QString& text, const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QColor colour_;
  QHash<QString, QPixmap> pictures_;  // by colour and text
};

}  // namespace rotab
