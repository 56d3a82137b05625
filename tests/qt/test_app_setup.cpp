// The application-wide settings: the toolkit's own dialogs speak Japanese.
#include <QApplication>
#include <QLocale>
#include <QtTest>

#include "shell/qt/app_setup.h"

class TestAppSetup : public QObject {
  Q_OBJECT

 private slots:
  void theToolkitsDialogsAreInJapanese() {
    QVERIFY2(rotab::LoadToolkitTranslation(),
             "no qtbase_ja.qm beside the program or in Qt's translations "
             "(Debian: qt6-translations-l10n)");
    // The print preview's button and its tool tip, the print dialog, the
    // page set-up and the file dialog.
    const struct {
      const char* context;
      const char* english;
    } texts[] = {
        {"QPrintPreviewDialog", "Print"}, {"QPrintPreviewDialog", "Page setup"},
        {"QPrintDialog", "Print"},        {"QPageSetupWidget", "Paper"},
        {"QFileDialog", "Save As"},
    };
    for (const auto& t : texts) {
      const QString shown = QCoreApplication::translate(t.context, t.english);
      QVERIFY2(shown != QString::fromLatin1(t.english), t.english);
    }
    QCOMPARE(QCoreApplication::translate("QPrintPreviewDialog", "Print"),
             QString::fromUtf8("印刷"));
    // Paper sizes in millimetres.
    QCOMPARE(QLocale().measurementSystem(), QLocale::MetricSystem);
  }
};

QTEST_MAIN(TestAppSetup)
#include "test_app_setup.moc"
