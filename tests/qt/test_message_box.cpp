// The window's message box: each line of a shortfall list on one line of
// the box, a long list in a scrolling list.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include "shell/qt/app_setup.h"
#include "shell/qt/message_box.h"

class TestMessageBox : public QObject {
  Q_OBJECT

  // Shows the box and looks at it while it is open, then closes it.
  void Inspect(const QString& text, const std::function<void(QDialog&)>& look) {
    bool looked = false;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      look(*box);
      looked = true;
      box->accept();
    });
    rotab::ShowMessageBox(nullptr, rotab::MessageIcon::kInformation, QString::fromUtf8("ロタブ"),
                          text);
    QVERIFY(looked);
  }

 private slots:
  void initTestCase() { rotab::ConfigureApplication(); }

  void aShortfallListKeepsOneLineADay() {
    QStringList lines = {QString::fromUtf8("次の日は必要な人数を満たせませんでした。")};
    for (int day = 1; day <= 15; ++day)
      lines << QString::fromUtf8("12/%1 夜勤 1人不足（ほかの人はその日の別の勤務に入っています）")
                   .arg(day);
    lines << QString::fromUtf8("ほか 3件");
    Inspect(lines.join(QLatin1Char('\n')), [&](QDialog& box) {
      auto* label = box.findChild<QLabel*>(QStringLiteral("message_text"));
      QVERIFY(label != nullptr);
      const QFontMetrics metrics(label->font());
      for (const QString& line : lines) QVERIFY(metrics.horizontalAdvance(line) <= label->width());
      // No line wraps, and every line is shown.
      QCOMPARE(label->heightForWidth(label->width()), label->heightForWidth(10000));
      QVERIFY(label->heightForWidth(label->width()) <= label->height());
      QVERIFY(box.width() > box.height());
    });
  }

  void aLongListScrolls() {
    QStringList lines;
    for (int i = 0; i < 40; ++i) lines << QString::fromUtf8("一行 %1").arg(i);
    Inspect(lines.join(QLatin1Char('\n')), [](QDialog& box) {
      auto* list = box.findChild<QPlainTextEdit*>(QStringLiteral("message_text"));
      QVERIFY(list != nullptr);
      QCOMPARE(list->toPlainText().count(QLatin1Char('\n')), 39);
      QVERIFY(box.height() < 600);
    });
  }
};

QTEST_MAIN(TestMessageBox)
#include "test_message_box.moc"
