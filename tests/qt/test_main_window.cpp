// The Qt main window, driven as a user drives it: the widgets stand where the
// window model says, events reach the model, painting reaches the screen,
// message boxes show. The rules themselves are tested on the model.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "main_window_fixture.h"
#include "platform/single_instance.h"
#include "shell/qt/drawing.h"

using namespace main_window_test;
using rotab::MainWindow;

namespace {

QColor PixelAt(const QImage& image, const QPoint& point) { return image.pixelColor(point); }

// A background sample: inside the cell, clear of the centred text.
QPoint Corner(const QRect& cell) { return cell.topLeft() + QPoint(1, 1); }

bool HasPixel(const QImage& image, const QRect& area,
              const std::function<bool(const QColor&)>& test) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (test(image.pixelColor(x, y))) return true;
    }
  }
  return false;
}

bool Bluish(const QColor& c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; }
bool Reddish(const QColor& c) { return c.red() > 150 && c.blue() < 100 && c.green() < 100; }

}  // namespace

class TestMainWindow : public QObject, private MainWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { InitTestCase(); }
  void cleanup() { Cleanup(); }

  void widgetsStandWhereTheModelSays() {
    StartStandard();
    MainWindow& f = *form_;
    const rotab::WindowLayout& l = f.model().layout();
    const auto q = [](const rotab::Rect& r) { return QRect(r.x, r.y, r.width, r.height); };
    QCOMPARE(f.windowTitle(), QString::fromUtf8("ロタブ"));
    QCOMPARE(f.size(), QSize(872, 547));
    QCOMPARE(f.roster_grid->geometry(), q(l.roster_grid));
    QCOMPARE(f.tool_panel->geometry(), q(l.tool_panel));
    QCOMPARE(f.totals_panel->geometry(), q(l.totals_panel));
    QCOMPARE(f.status_bar->geometry(), q(l.status_bar));
    QCOMPARE(f.totals_grid->geometry(), q(l.totals_grid));
    QCOMPARE(f.vertical_line->geometry(), QRect(f.vertical_line->x(), 43, 1, 64));
    QCOMPARE(f.vertical_line->parentWidget(), f.roster_grid);  // clipped by the grid
    QCOMPARE(f.horizontal_line->geometry(), QRect(73, f.horizontal_line->y(), 771, 1));
    QCOMPARE(f.mark_mode_button->geometry(), q(l.mark_mode_button));
    QCOMPARE(f.closing_day_box->parentWidget(), f.rule_group);
    QCOMPARE(f.closing_day_box->geometry(), q(l.closing_day_box));
    QCOMPARE(f.hint_label->parentWidget(), f.status_bar);
    QCOMPARE(f.hint_label->geometry(), q(l.hint_label));
    QCOMPARE(f.month_label->text(), QStringLiteral("2026/06"));
    QCOMPARE(f.month_label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(f.type_selector->count(), 4);
    QCOMPARE(f.type_selector->currentText(), QString::fromUtf8("日勤"));
    QVERIFY(f.month_end_option->isChecked());
    QCOMPARE(f.closing_day_box->text(), QStringLiteral("20"));
    QCOMPARE(f.roster_grid->RowCount(), 4);
    QCOMPARE(f.roster_grid->RowHeight(0), 40);
    QCOMPARE(f.roster_grid->ColumnWidth(35), 21);
    QCOMPARE(f.minimumWidth(), 872);
    QCOMPARE(f.maximumWidth(), 872);
    QCOMPARE(f.minimumHeight(), 450);
    f.resize(872, 600);  // only the roster grid grows
    QCOMPARE(f.roster_grid->height(), 374);
    QCOMPARE(f.status_bar->y(), 573);
  }

  void aMonthReadInPartIsToldOnceTheWindowStands() {
    dir_ = std::make_unique<ProgramDir>();
    dir_->Write("list1.txt", "山田\r\n佐藤\r\n");
    dir_->Write("202606.txt", "山田=1,x\r\n佐藤=1\r\n");
    form_ = std::make_unique<MainWindow>(dir_->path());
    QVERIFY(messages_.empty());  // not before the window shows
    form_->show();
    QTRY_COMPARE(messages_.size(), size_t(1));
    QCOMPARE(messages_[0].caption, QString::fromUtf8("ロタブ"));
    QVERIFY2(messages_[0].text.contains(QStringLiteral("202606.txt")),
             qPrintable(messages_[0].text));
  }

  // On a screen of 1280 x 1024 (tests/qt/offscreen_screen.json).
  void storedPositionIsApplied() {
    dir_ = std::make_unique<ProgramDir>();
    dir_->Write("init.ini", "[rotab]\r\nLeft=50\r\nTop=60\r\n");
    form_ = std::make_unique<MainWindow>(dir_->path());
    QCOMPARE(form_->pos(), QPoint(50, 60));
    // Where the window would hang over the screen's edges, it is moved in.
    dir_->Write("init.ini", "[rotab]\r\nLeft=1000\r\nTop=900\r\n");
    form_ = std::make_unique<MainWindow>(dir_->path());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(1280, 1024));
    QVERIFY(form_->x() < 1000 && form_->y() < 900);
    QVERIFY(form_->x() + form_->width() <= screen.right() + 1);
    QVERIFY(form_->y() + form_->height() <= screen.bottom() + 1);
  }

  void paintingReachesTheScreen() {
    StartStandard();
    rotab::Roster& r = form_->roster();
    r.grid.SetMark(3, 1, 1);
    form_->roster_grid->SetCurrentCell(5, 2);  // edit cell and current cell: (5, 2)
    form_->roster_grid->RepaintNow();
    QImage image = Roster();
    QCOMPARE(PixelAt(image, Corner(Cell(1, 0))), QColor(224, 224, 220));  // header
    QCOMPARE(PixelAt(image, Corner(Cell(5, 0))), QColor(224, 255, 255));  // edit column
    QCOMPARE(PixelAt(image, Corner(Cell(3, 1))), QColor(224, 200, 48));   // mark 1
    QCOMPARE(PixelAt(image, Corner(Cell(5, 2))), QColor(234, 234, 234));  // selected
    QCOMPARE(PixelAt(image, QPoint(image.width() - 2, image.height() - 2)),
             QColor(232, 232, 232));                // past the last cells
    QVERIFY(HasPixel(image, Cell(6, 0), Bluish));   // Saturday 6 June
    QVERIFY(HasPixel(image, Cell(7, 0), Reddish));  // Sunday 7 June

    // The crosshair sits on the grid lines right of and below the edit cell.
    const QPoint origin = form_->roster_grid->viewport()->pos();
    QTRY_COMPARE(form_->vertical_line->x(), origin.x() + Cell(5, 0).x() + Cell(5, 0).width());
    QTRY_COMPARE(form_->horizontal_line->y(), origin.y() + Cell(0, 2).y() + Cell(0, 2).height());
    const QImage whole = form_->roster_grid->grab().toImage();
    QCOMPARE(PixelAt(whole, form_->vertical_line->geometry().center()), QColor(128, 128, 128));

    // The totals of the edit column are shown selected.
    form_->totals_grid->RepaintNow();
    const QImage totals = Totals();
    const auto totals_cell = [this](int c, int r) { return form_->totals_grid->CellRect(c, r); };
    QCOMPARE(PixelAt(totals, Corner(totals_cell(0, 0))), QColor(224, 224, 220));
    QCOMPARE(PixelAt(totals, Corner(totals_cell(5, 3))), QColor(234, 234, 234));
    QCOMPARE(PixelAt(totals, Corner(totals_cell(6, 3))), QColor(248, 248, 248));
  }

  void pressesReachTheModel() {
    StartStandard();
    Press(Qt::LeftButton, 3, 2);
    QCOMPARE(Text(3, 2), Sjis("日勤"));
    QCOMPARE(form_->roster_grid->CurrentColumn(), 3);
    QCOMPARE(form_->roster().totals.Text(3, 1), std::string("1"));
    // A double click comes as a press and a double-click press.
    Press(Qt::LeftButton, 12, 1);
    QTest::mouseDClick(form_->roster_grid->viewport(), Qt::LeftButton, {}, Cell(12, 1).center());
    QCOMPARE(Text(12, 1), std::string());
    // Right picks the type into the selector; the current cell follows.
    form_->roster().grid.SetText(8, 1, Sjis("夜勤"));
    Press(Qt::RightButton, 8, 1);
    QCOMPARE(form_->type_selector->currentText(), QString::fromUtf8("夜勤"));
    QCOMPARE(form_->roster_grid->CurrentColumn(), 8);
    // Shift extends the selection and edits the pressed cell; the current
    // cell stays.
    form_->mark_mode_button->click();
    Press(Qt::LeftButton, 3, 1);
    Press(Qt::LeftButton, 5, 3, Qt::ShiftModifier);
    QCOMPARE(form_->roster().grid.Mark(5, 3), 1);
    QCOMPARE(form_->roster_grid->CurrentColumn(), 3);
    const rotab::GridWidget::Selection selection = form_->roster_grid->CurrentSelection();
    QCOMPARE(
        QRect(QPoint(selection.left, selection.top), QPoint(selection.right, selection.bottom)),
        QRect(QPoint(3, 1), QPoint(5, 3)));
    // A count column: the current cell stops at the last day column.
    Press(Qt::LeftButton, 35, 3);
    QCOMPARE(form_->roster_grid->CurrentColumn(), 31);
    QCOMPARE(form_->roster().edit_col, 35);
  }

  void guardFollowsActivationOnTheClock() {
    StartStandard();
    MainWindow& f = *form_;
    f.model().Deactivated();
    QVERIFY(f.roster().activation_guard);
    QVERIFY(!f.guard_timer->isActive());
    f.model().Activated();
    QVERIFY(f.guard_timer->isActive());
    QCOMPARE(f.guard_timer->interval(), 130);
    QTest::qWait(150);
    QVERIFY(f.roster().activation_guard);
    QTRY_VERIFY_WITH_TIMEOUT(!f.roster().activation_guard, 3000);
    QVERIFY(!f.guard_timer->isActive());
    QCOMPARE(f.guard_timer->interval(), 130);
  }

  void keysReachTheModel_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("mark_after");
    const int none = Qt::NoModifier;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << U("日勤") << 0;
    QTest::newRow("keypad 3") << int(Qt::Key_3) << int(Qt::KeypadModifier) << U("休") << 0;
    QTest::newRow("2") << int(Qt::Key_2) << none << U("夜勤") << 0;
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << U("") << 2;
    QTest::newRow("X") << int(Qt::Key_X) << none << U("") << 0;
  }
  void keysReachTheModel() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    QFETCH(int, mark_after);
    StartStandard();
    form_->roster_grid->setFocus();
    form_->roster_grid->SetCurrentCell(10, 2);
    QTest::keyClick(form_->roster_grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QString::fromStdString(rotab::platform::Cp932ToUtf8(Text(10, 2))), after);
    QCOMPARE(form_->roster().grid.Mark(10, 2), mark_after);
  }

  void undoKeysAndTheUnsavedMarker() {
    StartStandard();
    MainWindow& f = *form_;
    QCOMPARE(f.unsaved_label->text(), QString());
    Press(Qt::LeftButton, 3, 2);
    QCOMPARE(f.unsaved_label->text(), QString::fromUtf8("未保存"));
    QCOMPARE(f.unsaved_label->parentWidget(), f.status_bar);
    QCOMPARE(f.unsaved_label->geometry().x(), 362);
    QCOMPARE(f.unsaved_label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QTest::keyClick(f.roster_grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(3, 2), std::string());
    QCOMPARE(f.unsaved_label->text(), QString());
    QTest::keyClick(f.roster_grid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Text(3, 2), Sjis("日勤"));
    f.save_button->click();
    QCOMPARE(f.unsaved_label->text(), QString());
  }

  void anEditRepaintsOnlyWhatItChanged() {
    StartStandard();
    MainWindow& f = *form_;
    f.roster_grid->setFocus();
    f.roster_grid->SetCurrentCell(10, 2);
    QCoreApplication::processEvents();
    struct PaintedArea : QObject {
      qint64 area = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
          for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
            area += qint64(r.width()) * r.height();
        }
        return false;
      }
    } painted;
    f.roster_grid->viewport()->installEventFilter(&painted);
    QTest::keyClick(f.roster_grid, Qt::Key_1);
    QCoreApplication::processEvents();
    f.roster_grid->viewport()->removeEventFilter(&painted);
    QCOMPARE(Text(10, 2), Sjis("日勤"));
    // The cell and at most two more (header and name), and the row's counts.
    const qint64 cell = 20 * 22;
    const qint64 counts = 7 * 22 * 22;
    QVERIFY2(painted.area > 0, "nothing was painted");
    QVERIFY2(painted.area <= 3 * cell + counts, qPrintable(QString::number(painted.area)));
  }

  void keysInTheTypeSelector() {
    StartStandard();
    MainWindow& f = *form_;
    f.roster_grid->SetCurrentCell(3, 1);
    f.type_selector->setFocus();
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Return, Qt::Key_2, Qt::Key_A})
      QTest::keyClick(f.type_selector, key);
    QCOMPARE(f.type_selector->currentText(), QString::fromUtf8("日勤"));
    QCOMPARE(Text(3, 1), std::string());
    QTest::keyClick(f.type_selector, Qt::Key_Down);
    QCOMPARE(f.type_selector->currentText(), QString::fromUtf8("夜勤"));
    QCOMPARE(f.roster().current_type, Sjis("夜勤"));
  }

  void keysInTheClosingDayBox() {
    StartStandard("[rotab]\r\nsime=15\r\n");
    MainWindow& f = *form_;
    f.roster_grid->SetCurrentCell(3, 1);
    f.closing_day_box->setFocus();
    QCOMPARE(QApplication::focusWidget(), f.closing_day_box);
    f.closing_day_box->selectAll();
    QTest::keyClicks(f.closing_day_box, QStringLiteral("3"));
    QCOMPARE(f.closing_day_box->text(), QStringLiteral("3"));
    QTest::keyClicks(f.closing_day_box, QStringLiteral("0"));
    QCOMPARE(f.closing_day_box->text(), QStringLiteral("20"));  // 30 is past the 28th
    QTest::keyClicks(f.closing_day_box, QStringLiteral("x"));
    QCOMPARE(f.closing_day_box->text(), QStringLiteral("20"));
    // An emptied box waits for digits ("2" then "5" is 25, not 12) and
    // becomes "1" only when the focus leaves it.
    f.closing_day_box->clear();
    QCOMPARE(f.closing_day_box->text(), QString());
    QTest::keyClicks(f.closing_day_box, QStringLiteral("25"));
    QCOMPARE(f.closing_day_box->text(), QStringLiteral("25"));
    f.closing_day_box->clear();
    f.roster_grid->setFocus();
    QCOMPARE(f.closing_day_box->text(), QStringLiteral("1"));
    QCOMPARE(Text(3, 1), std::string());  // the digits were no commands
  }

  void closingRuleControls() {
    StartStandard();  // no settings: the month-end rule
    MainWindow& f = *form_;
    // Entering the closing-day box chooses the closing-day rule and the
    // focus goes back to the roster.
    f.closing_day_box->setFocus(Qt::MouseFocusReason);
    QVERIFY(f.closing_day_option->isChecked());
    QVERIFY(Text(1, 0).starts_with("21\r\n"));  // the period starts on 21 May
    QCOMPARE(QApplication::focusWidget(), f.roster_grid);
    f.month_end_option->click();
    QCOMPARE(f.roster().closing_rule, rotab::ClosingRule::kMonthEnd);
    QVERIFY(Text(1, 0).starts_with("1\r\n"));
    QCOMPARE(QApplication::focusWidget(), f.roster_grid);
  }

  void focusStrayingIntoTheRuleGroupGoesBack() {
    StartStandard();
    MainWindow& f = *form_;
    f.roster_grid->setFocus();
    QCursor::setPos(f.mapToGlobal(QPoint(400, 100)));
    f.month_end_option->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), f.roster_grid);
    QCursor::setPos(f.month_end_option->mapToGlobal(QPoint(5, 5)));
    f.month_end_option->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), f.month_end_option);
  }

  void wheelDoesNothing() {
    dir_ = std::make_unique<ProgramDir>();
    QString twenty;
    for (int i = 0; i < 20; ++i) twenty += QStringLiteral("S%1\r\n").arg(i);
    dir_->Write("list1.txt", twenty.toStdString());
    Start();
    MainWindow& f = *form_;
    f.roster_grid->SetCurrentCell(3, 2);
    const int scroll = f.roster_grid->verticalScrollBar()->value();
    for (QWidget* target : {f.roster_grid->viewport(), f.totals_grid->viewport()}) {
      const QPoint at = target->rect().center();
      QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(target, &wheel);
    }
    QCOMPARE(f.roster_grid->verticalScrollBar()->value(), scroll);
    QCOMPARE(f.roster_grid->CurrentRow(), 2);
  }

  void mouseMovesShowHints() {
    StartStandard();
    MainWindow& f = *form_;
    const auto move = [](QWidget* widget, int x = 3) {
      QMouseEvent event(QEvent::MouseMove, QPointF(x, 3), widget->mapToGlobal(QPointF(x, 3)),
                        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(widget, &event);
    };
    QCOMPARE(f.hint_label->text(), QString());
    move(f.rule_frame);
    QCOMPARE(f.hint_label->text(), QString::fromUtf8("締日"));
    move(f.next_month_button);
    QCOMPARE(f.hint_label->text(), QString::fromUtf8("対象年月"));
    for (QWidget* quiet : std::initializer_list<QWidget*>{f.export_button, f.type_selector,
                                                          f.rule_group, f.totals_grid})
      move(quiet);
    QCOMPARE(f.hint_label->text(), QString::fromUtf8("対象年月"));
    move(f.tool_panel, 284);
    QCOMPARE(f.hint_label->text(), QString::fromUtf8("種別コンボボックス"));
    QCOMPARE(f.hint_label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  }

  // Centred, a name of two characters in a 19-pixel cell loses half of each
  // (日 reads as ヨ). Drawn from its first character, the cell begins with
  // the whole 日 that a cell holding 日 alone shows in its middle.
  void aNameTooWideForItsCellStartsWithItsWholeFirstCharacter() {
    StartStandard();
    MainWindow& f = *form_;
    f.roster().grid.SetText(3, 1, Sjis("日勤"));
    f.roster().grid.SetText(4, 1, Sjis("日"));
    f.roster_grid->RepaintNow();
    const QImage image = Roster();
    const int glyph = QFontMetrics(rotab::FontFor(rotab::FontRole::kCell))
                          .horizontalAdvance(QString::fromUtf8("日"));
    const QRect two = Cell(3, 1), one = Cell(4, 1);
    QVERIFY(glyph < one.width());
    const QImage start = image.copy(two.left(), two.top(), glyph, two.height());
    bool found = false;
    for (int offset = 0; offset + glyph <= one.width(); ++offset)
      found = found || image.copy(one.left() + offset, one.top(), glyph, one.height()) == start;
    QVERIFY2(found, "the cell does not begin with a whole 日");
    // The type selector's list shows whole names.
    QVERIFY(f.type_selector->view()->minimumWidth() >
            f.type_selector->fontMetrics().horizontalAdvance(QString::fromUtf8("夜勤")));
  }

  void holidayHeadersAreRedAndNameTheHoliday() {
    StartStandard();
    MainWindow& f = *form_;
    for (int i = 0; i < 3; ++i) f.next_month_button->click();
    QCOMPARE(f.month_label->text(), QStringLiteral("2026/09"));
    f.roster_grid->RepaintNow();
    const QImage image = Roster();
    QVERIFY(HasPixel(image, Cell(21, 0), Reddish));   // 敬老の日, a Monday
    QVERIFY(!HasPixel(image, Cell(24, 0), Reddish));  // Thursday 24 September
    const auto move = [&f](const QPoint& at) {
      QMouseEvent event(QEvent::MouseMove, QPointF(at), f.roster_grid->viewport()->mapToGlobal(at),
                        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(f.roster_grid->viewport(), &event);
    };
    move(Cell(22, 0).center());
    QCOMPARE(f.hint_label->text(), QString::fromUtf8("9/22 国民の休日"));
    move(Cell(24, 0).center());  // no holiday: the hint stays
    QCOMPARE(f.hint_label->text(), QString::fromUtf8("9/22 国民の休日"));
  }

  void secondInstanceEndsAtOnce() {
#ifdef ROTAB_BINARY
    ProgramDir program;
#ifdef Q_OS_WIN
    // The program finds its Qt libraries beside itself only where it was built.
    const QString binary = QStringLiteral(ROTAB_BINARY);
#else
    // A copy, so that the build directory's own files stay untouched.
    const QString binary = program.File("rotab");
    QVERIFY(QFile::copy(QStringLiteral(ROTAB_BINARY), binary));
#endif
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

    // Alone, the program runs until it is closed.
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(binary, {});
    QVERIFY(first.waitForStarted());
    QVERIFY(!first.waitForFinished(1500));
    first.kill();
    first.waitForFinished();

    // Beside a holder of the lock it ends at once, with no window.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const auto lock = rotab::platform::AcquireInstanceLock("_axgls");
    QVERIFY(lock == rotab::platform::InstanceLock::kAcquired ||
            lock == rotab::platform::InstanceLock::kTakenOver);
    QFile::remove(program.File("init.ini"));
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(binary, {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(!program.Exists("init.ini"));  // no window ever ran
#else
    QSKIP("the program is not built");
#endif
  }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
