#include "shell/qt/message_box.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "shell/qt/drawing.h"
#include "window/message_box_layout.h"

namespace rotab {
namespace {

MessageBoxFn& MessageBoxHook() {
  static MessageBoxFn hook;
  return hook;
}

QRect ToQRect(const Rect& r) { return QRect(r.x, r.y, r.width, r.height); }

}  // namespace

void SetMessageBoxForTesting(MessageBoxFn fn) { MessageBoxHook() = std::move(fn); }

void ShowMessageBox(QWidget* parent, MessageIcon icon, const QString& caption,
                    const QString& text) {
  if (MessageBoxHook()) {
    MessageBoxHook()(parent, icon, caption, text);
    return;
  }
  // Laid out by the window model for the lines as this font draws them.
  QDialog box(parent);
  box.setWindowTitle(caption);
  box.setFont(FontFor(FontRole::kButton));
  const QFontMetrics metrics(box.font());
  std::vector<int> widths;
  for (const std::string& line : MessageLines(text.toStdString()))
    widths.push_back(metrics.horizontalAdvance(QString::fromStdString(line)));
  // A label lays its lines out a whole pixel apart, rounded up.
  const QFontMetricsF exact(box.font());
  const MessageBoxLayout layout = LayOutMessageBox(
      widths, static_cast<int>(std::ceil(std::max(exact.height(), exact.lineSpacing()))));
  box.setFixedSize(layout.client.width, layout.client.height);

  auto* picture = new QLabel(&box);
  const QStyle::StandardPixmap kind = icon == MessageIcon::kError
                                          ? QStyle::SP_MessageBoxCritical
                                          : QStyle::SP_MessageBoxInformation;
  picture->setPixmap(box.style()->standardIcon(kind).pixmap(layout.icon.width));
  picture->setGeometry(ToQRect(layout.icon));
  QWidget* shown = nullptr;
  if (layout.scrolls) {
    auto* list = new QPlainTextEdit(text, &box);
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setFocusPolicy(Qt::NoFocus);
    shown = list;
  } else {
    auto* label = new QLabel(text, &box);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);  // only a line wider than the box's limit
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    shown = label;
  }
  shown->setObjectName(QStringLiteral("message_text"));
  shown->setGeometry(ToQRect(layout.text));
  auto* ok = new QPushButton(QStringLiteral("OK"), &box);
  ok->setGeometry(ToQRect(layout.ok_button));
  ok->setDefault(true);
  ok->setFocus();
  QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
  box.exec();
}

}  // namespace rotab
