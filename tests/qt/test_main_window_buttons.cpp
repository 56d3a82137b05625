// The Qt main window's buttons, driven as a user drives them: the files they
// open, the export menu, printing and its settings dialog, and the message
// boxes' captions. The rules themselves are tested on the models.
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "main_window_fixture.h"

using namespace main_window_test;
using rotab::MainWindow;

class TestMainWindowButtons : public QObject, private MainWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { InitTestCase(); }
  void cleanup() { Cleanup(); }

  void buttonsOpenFilesAndTheExportMenu() {
    StartStandard();
    MainWindow& f = *form_;
    std::vector<QPoint> popups;
    std::vector<std::string> opened;
    f.SetPopupForTesting([&](QMenu* menu, const QPoint& at) {
      QCOMPARE(menu->actions().size(), 1);
      QCOMPARE(menu->actions().front()->text(), QString::fromUtf8("整形して開く"));
      popups.push_back(at);
    });
    f.SetOpenDocumentForTesting([&](const std::string& path) { opened.push_back(path); });
    f.staff_list_button->click();
    QCOMPARE(opened.size(), size_t(1));
    QVERIFY(QString::fromStdString(opened[0]).endsWith(QStringLiteral("/list1.txt")));
    f.export_button->click();
    QVERIFY(dir_->Exists("tmp.xls"));
    QCOMPARE(popups.size(), size_t(1));
    QCOMPARE(popups[0], f.export_button->mapToGlobal(QPoint(0, 0)) + QPoint(20, -18));
    dir_->Write("frm.xls", "x");
    f.open_workbook_action->trigger();
    QCOMPARE(opened.size(), size_t(2));
    QCOMPARE(QString::fromStdString(opened[1]), dir_->File("frm.xls"));
    QVERIFY(messages_.empty());
  }

  void printButtonAndCtrlPOpenThePreview() {
    StartStandard();
    MainWindow& f = *form_;
    QCOMPARE(f.print_button->text(), QString::fromUtf8("印刷"));
    const rotab::Rect r = f.model().layout().print_button;
    QCOMPARE(f.print_button->geometry(), QRect(r.x, r.y, r.width, r.height));
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), f.print_button->mapToGlobal(QPointF(3, 3)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.print_button, &move);
    QCOMPARE(f.hint_label->text(), QString::fromUtf8("印刷"));

    std::vector<QPageLayout::Orientation> previews;
    f.SetPrintPreviewForTesting([&](QPrintPreviewDialog& dialog) {
      previews.push_back(dialog.printer()->pageLayout().orientation());
    });
    f.print_button->click();
    QTest::keyClick(f.roster_grid, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(previews.size(), size_t(2));
    QCOMPARE(previews[0], QPageLayout::Landscape);

    // What the preview prints, into a PDF: the program's folder keeps its
    // files as they were.
    const QStringList before = QDir(QString::fromStdString(dir_->path())).entryList(QDir::Files);
    QTemporaryDir out;
    QPdfWriter writer(out.filePath(QStringLiteral("print.pdf")));
    QVERIFY(f.PrintTo(writer));
    QVERIFY(QFileInfo(out.filePath(QStringLiteral("print.pdf"))).size() > 0);
    QCOMPARE(QDir(QString::fromStdString(dir_->path())).entryList(QDir::Files), before);
    QVERIFY(messages_.empty());
  }

  // The print settings: from the print button's menu (its right button) and
  // from the preview's tool bar; what OK takes is printed from then on.
  void printSettingsComeFromTheButtonsMenuAndThePreview() {
    StartStandard();
    MainWindow& f = *form_;
    std::vector<QAction*> chosen;
    f.SetPopupForTesting([&](QMenu* menu, const QPoint&) {
      QCOMPARE(menu->actions().size(), 2);
      QCOMPARE(menu->actions()[0]->text(), QString::fromUtf8("印刷..."));
      QCOMPARE(menu->actions()[1]->text(), QString::fromUtf8("印刷の設定..."));
      chosen.push_back(menu->actions()[1]);
    });
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(3, 3));
    QApplication::sendEvent(f.print_button, &right);
    QCOMPARE(chosen.size(), size_t(1));
    rotab::PrintSettingsDialog::SetRunForTesting([](rotab::PrintSettingsDialog& dialog) {
      auto* name = qobject_cast<QLineEdit*>(dialog.WidgetOf(rotab::PrintSettingsField::kTeamName));
      auto* boxes =
          qobject_cast<QCheckBox*>(dialog.WidgetOf(rotab::PrintSettingsField::kStampBoxes));
      auto* captions =
          qobject_cast<QLineEdit*>(dialog.WidgetOf(rotab::PrintSettingsField::kStampCaptions));
      QVERIFY(name && boxes && captions);
      QVERIFY(!captions->isEnabled());
      // Typed through the input method, as Japanese is.
      QInputMethodEvent typed;
      typed.setCommitString(QString::fromUtf8("3階東病棟"));
      QApplication::sendEvent(name, &typed);
      boxes->click();
      QVERIFY(captions->isEnabled());
      QCOMPARE(captions->text(), QString::fromUtf8("作成者・承認者"));
      QTest::mouseClick(dialog.ok_button, Qt::LeftButton);
    });
    chosen[0]->trigger();
    QCOMPARE(f.model().print_options().team_name, rotab::platform::Utf8ToCp932("3階東病棟"));
    QCOMPARE(f.model().print_options().stamp_captions.size(), size_t(2));
    QVERIFY(dir_->Read("init.ini").contains(QString::fromUtf8("team=\"3階東病棟\"")));

    // The preview's tool bar leads to the same dialog.
    int dialogs = 0;
    rotab::PrintSettingsDialog::SetRunForTesting([&](rotab::PrintSettingsDialog&) { ++dialogs; });
    f.SetPrintPreviewForTesting([&](QPrintPreviewDialog& dialog) {
      QAction* settings = nullptr;
      for (QAction* action : dialog.findChild<QToolBar*>()->actions())
        if (action->text() == QString::fromUtf8("印刷の設定...")) settings = action;
      QVERIFY(settings != nullptr);
      settings->trigger();
    });
    f.print_button->click();
    QCOMPARE(dialogs, 1);
    QVERIFY(messages_.empty());
  }

  void messageBoxesAreCaptionedExactly() {
    StartStandard();
    dir_->Write("tmp.xls", "old");
    dir_->Write(".~lock.tmp.xls#", "someone");
    form_->export_button->click();
    QCOMPARE(messages_.size(), size_t(1));
    QCOMPARE(messages_[0].caption, QString::fromUtf8("エラー"));
    QCOMPARE(messages_[0].text, QString::fromUtf8("保存できません          "));
    // Qt appends a display name, when one is set, to every title the window
    // system gets; the boxes' captions must stand alone.
    QCOMPARE(QApplication::applicationDisplayName(), QApplication::applicationName());
  }
};

QTEST_MAIN(TestMainWindowButtons)
#include "test_main_window_buttons.moc"
