// The main window, driven as a user drives it: start-up layout, painted
// colours, mouse presses and keys on the roster, hints, export, errors.
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/single_instance.h"
#include "shell/qt/main_window.h"
#include "shell/qt/app_setup.h"
#include "shell/qt/message_box.h"

using rotab::MainWindow;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

std::string Sjis(const char* utf8) { return rotab::platform::Utf8ToCp932(utf8); }

struct Message {
  QString caption;
  QString text;
};

// A program directory with the list files in CP932.
class ProgramDir {
 public:
  ProgramDir() { Q_ASSERT(dir_.isValid()); }
  std::string path() const { return dir_.path().toStdString() + "/"; }
  QString File(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  void Write(const char* name, const std::string& utf8) const {
    QFile file(File(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const std::string bytes = rotab::platform::Utf8ToCp932(utf8);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  bool Exists(const char* name) const { return QFile::exists(File(name)); }

 private:
  QTemporaryDir dir_;
};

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

class TestMainWindow : public QObject {
  Q_OBJECT

 private:
  std::vector<Message> messages_;
  std::unique_ptr<ProgramDir> dir_;
  std::unique_ptr<MainWindow> form_;

  // Three staff, four types ("日" among them), today 15 June 2026 (1 June is
  // a Monday, so day columns 6 and 7 are Saturday and Sunday).
  void StartStandard(const char* init_ini = nullptr) {
    dir_ = std::make_unique<ProgramDir>();
    dir_->Write("list1.txt", "山田\r\n佐藤\r\n鈴木\r\n");
    dir_->Write("list2.txt", "日勤\r\n夜勤\r\n休\r\n日\r\n");
    if (init_ini != nullptr) dir_->Write("init.ini", init_ini);
    Start();
  }

  void Start() {
    form_ = std::make_unique<MainWindow>(dir_->path());
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // The application may have stayed active from the previous test's
    // window, so this window's first activation is told by hand.
    form_->AppActivate();
    SettleGuard();
  }

  // Lets the guard of the first activation run out, so presses edit.
  void SettleGuard() { QTRY_VERIFY_WITH_TIMEOUT(!form_->roster().activation_guard, 5000); }

  QRect Cell(int col, int row) const { return form_->sg1->CellRect(col, row); }
  void Press(Qt::MouseButton button, int col, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(form_->sg1->viewport(), button, modifiers, Cell(col, row).center());
  }
  const std::string& Text(int col, int row) { return form_->roster().grid.Text(col, row); }
  QImage Roster() { return form_->sg1->viewport()->grab().toImage(); }
  QImage Totals() { return form_->sg2->viewport()->grab().toImage(); }

 private slots:
  void initTestCase() {
    rotab::ConfigureApplication();
    rotab::platform::SetTodayForTesting(rotab::platform::CalendarDay{2026, 6, 15});
    rotab::SetCriticalMessageForTesting(
        [this](QWidget*, const QString& caption, const QString& text) {
          messages_.push_back({caption, text});
        });
  }

  void cleanup() {
    form_.reset();
    dir_.reset();
    messages_.clear();
  }

  void startupLayout() {
    StartStandard();
    MainWindow& f = *form_;
    QCOMPARE(f.windowTitle(), QString::fromUtf8("ロタブ"));
    QCOMPARE(f.size(), QSize(872, 547));
    QCOMPARE(f.sg1->geometry(), QRect(0, 0, 872, 321));
    QCOMPARE(f.Panel1->geometry(), QRect(0, 321, 872, 40));
    QCOMPARE(f.Panel2->geometry(), QRect(0, 361, 872, 159));
    QCOMPARE(f.stb1->geometry(), QRect(0, 520, 872, 27));
    QCOMPARE(f.sg2->geometry(), QRect(1, 1, 692, 155));
    QCOMPARE(f.PanelX->geometry(), QRect(f.PanelX->x(), 43, 1, 64));
    QCOMPARE(f.PanelY->geometry(), QRect(73, f.PanelY->y(), 771, 1));
    QCOMPARE(f.sb0->geometry(), QRect(401, 6, 55, 26));
    QCOMPARE(f.sb4->geometry(), QRect(206, 6, 65, 26));
    QCOMPARE(f.Edit1->parentWidget(), f.rg1);
    QCOMPARE(f.Edit1->pos(), QPoint(24, 10));
    QCOMPARE(f.LabelStb0->parentWidget(), f.stb1);
    QCOMPARE(f.LabelStb0->geometry(), QRect(2, 3, 355, 21));
    QCOMPARE(f.sb2->text(), QString::fromUtf8("種別"));
    QCOMPARE(f.sb0->text(), QString::fromUtf8("希望休"));
    QCOMPARE(f.sb3->text(), QString::fromUtf8("職員リスト"));
    QCOMPARE(f.LabelA->text(), QStringLiteral("2026/06"));
    QCOMPARE(f.LabelA->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(f.cb1->count(), 4);
    QCOMPARE(f.cb1->currentText(), QString::fromUtf8("日勤"));
    QVERIFY(f.rg1Item1->isChecked());  // no settings: the month-end rule
    QCOMPARE(f.Edit1->text(), QStringLiteral("20"));
    QCOMPARE(f.sg1->RowCount(), 4);
    QCOMPARE(f.sg1->RowHeight(0), 40);
    QCOMPARE(f.sg1->RowHeight(1), 21);
    QCOMPARE(f.sg1->ColumnWidth(0), 70);
    QCOMPARE(f.sg1->ColumnWidth(1), 19);
    QCOMPARE(f.sg1->ColumnWidth(35), 21);
    // Width fixed, height between the limits.
    QCOMPARE(f.minimumWidth(), 872);
    QCOMPARE(f.maximumWidth(), 872);
    QCOMPARE(f.minimumHeight(), 450);
  }

  void crosshairLengthFollowsStaffCount_data() {
    QTest::addColumn<QString>("staff");
    QTest::addColumn<int>("height");
    QTest::newRow("3 staff") << QString::fromUtf8("A\r\nB\r\nC\r\n") << 64;
    QTest::newRow("no staff list: 10 rows") << QString() << 218;
    QString twenty;
    for (int i = 0; i < 20; ++i) twenty += QStringLiteral("S%1\r\n").arg(i);
    QTest::newRow("20 staff, past the grid's bottom") << twenty << 438;
  }
  void crosshairLengthFollowsStaffCount() {
    QFETCH(QString, staff);
    QFETCH(int, height);
    dir_ = std::make_unique<ProgramDir>();
    if (!staff.isEmpty()) dir_->Write("list1.txt", staff.toStdString());
    Start();
    QCOMPARE(form_->PanelX->height(), height);
    QCOMPARE(form_->PanelX->parentWidget(), form_->sg1);  // clipped by the grid
  }

  void sizeLimits() {
    QCOMPARE(rotab::MaxTrackHeight(768), 614);
    QCOMPARE(rotab::MaxTrackHeight(1024), 819);
  }

  void storedPosition_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("on the screen")
        << QStringLiteral("[rotab]\r\nLeft=50\r\nTop=60\r\n") << QPoint(50, 60);
    QTest::newRow("off every screen")
        << QStringLiteral("[rotab]\r\nLeft=-5000\r\nTop=9000\r\n") << QPoint(30, 100);
    QTest::newRow("no settings") << QString() << QPoint(30, 100);
  }
  void storedPosition() {
    QFETCH(QString, ini);
    QFETCH(QPoint, position);
    dir_ = std::make_unique<ProgramDir>();
    if (!ini.isEmpty()) dir_->Write("init.ini", ini.toStdString());
    form_ = std::make_unique<MainWindow>(dir_->path());
    QCOMPARE(form_->pos(), position);
  }

  void closingWritesSettings() {
    StartStandard("[rotab]\r\nsime=12\r\n");
    QVERIFY(form_->rg1Item0->isChecked());
    QCOMPARE(form_->Edit1->text(), QStringLiteral("12"));
    form_->close();
    QFile ini(dir_->File("init.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray content = ini.readAll();
    QVERIFY2(content.contains("sime=12"), content.constData());
    QVERIFY(content.contains("Left="));
    QVERIFY(content.contains("Top="));
  }

  void paintedColours() {
    StartStandard();
    rotab::Roster& r = form_->roster();
    r.grid.SetMark(3, 1, 1);
    r.grid.SetMark(4, 1, 2);
    form_->sg1->SetCurrentCell(5, 2);  // edit cell and current cell: (5, 2)
    form_->sg1->RepaintNow();
    QImage image = Roster();
    QCOMPARE(PixelAt(image, Corner(Cell(1, 0))), QColor(224, 224, 220));  // header
    QCOMPARE(PixelAt(image, Corner(Cell(5, 0))),
             QColor(224, 255, 255));  // header of the edit column
    QCOMPARE(PixelAt(image, Corner(Cell(0, 1))), QColor(224, 224, 220));   // name
    QCOMPARE(PixelAt(image, Corner(Cell(0, 2))), QColor(224, 255, 255));   // name of the edit row
    QCOMPARE(PixelAt(image, Corner(Cell(3, 1))), QColor(224, 200, 48));    // mark 1
    QCOMPARE(PixelAt(image, Corner(Cell(4, 1))), QColor(224, 224, 144));   // mark 2
    QCOMPARE(PixelAt(image, Corner(Cell(6, 1))), QColor(248, 248, 248));   // plain day
    QCOMPARE(PixelAt(image, Corner(Cell(33, 1))), QColor(248, 248, 248));  // count
    QCOMPARE(PixelAt(image, Corner(Cell(5, 2))),
             QColor(234, 234, 234));  // selected in the edit row
    QCOMPARE(PixelAt(image, QPoint(image.width() - 2, image.height() - 2)),
             QColor(232, 232, 232));  // past the last cells

    // A selected cell with mark 1 in the edit row.
    r.grid.SetMark(5, 2, 1);
    form_->sg1->RepaintNow();
    QCOMPARE(PixelAt(Roster(), Corner(Cell(5, 2))), QColor(242, 218, 34));

    // The crosshair sits on the grid lines right of and below the edit cell.
    const QPoint origin = form_->sg1->viewport()->pos();
    QTRY_COMPARE(form_->PanelX->x(), origin.x() + Cell(5, 0).x() + Cell(5, 0).width());
    QTRY_COMPARE(form_->PanelY->y(), origin.y() + Cell(0, 2).y() + Cell(0, 2).height());
    const QImage whole = form_->sg1->grab().toImage();
    QCOMPARE(PixelAt(whole, form_->PanelX->geometry().center()), QColor(128, 128, 128));
    QCOMPARE(PixelAt(whole, form_->PanelY->geometry().center()), QColor(128, 128, 128));

    // Totals: label column, the edit column selected, another column.
    form_->sg2->RepaintNow();
    const QImage totals = Totals();
    const auto totals_cell = [this](int c, int r) { return form_->sg2->CellRect(c, r); };
    QCOMPARE(PixelAt(totals, Corner(totals_cell(0, 0))), QColor(224, 224, 220));
    QCOMPARE(PixelAt(totals, Corner(totals_cell(5, 3))), QColor(234, 234, 234));
    QCOMPARE(PixelAt(totals, Corner(totals_cell(6, 3))), QColor(248, 248, 248));
  }

  void weekendHeaderColours() {
    StartStandard();
    const QImage image = Roster();
    QVERIFY(HasPixel(image, Cell(6, 0), Bluish));  // Saturday 6 June
    QVERIFY(!HasPixel(image, Cell(6, 0), Reddish));
    QVERIFY(HasPixel(image, Cell(7, 0), Reddish));  // Sunday 7 June
    QVERIFY(!HasPixel(image, Cell(1, 0), Bluish));  // Monday
    QVERIFY(!HasPixel(image, Cell(1, 0), Reddish));
    QVERIFY(!HasPixel(image, Cell(36, 0), Reddish));  // the type named "日" stays black
    QVERIFY(HasPixel(image, Cell(36, 0), [](const QColor& c) { return c.lightness() < 100; }));
  }

  void leftPressEditsAndMovesTheCrosshair() {
    StartStandard();
    Press(Qt::LeftButton, 3, 2);
    QCOMPARE(Text(3, 2), Sjis("日勤"));
    QCOMPARE(form_->roster().edit_col, 3);
    QCOMPARE(form_->roster().edit_row, 2);
    QCOMPARE(form_->sg1->CurrentColumn(), 3);
    QCOMPARE(form_->roster().totals.Text(3, 1), std::string("1"));  // that day's count of 日勤
    const QPoint origin = form_->sg1->viewport()->pos();
    QTRY_COMPARE(form_->PanelX->x(), origin.x() + Cell(3, 0).x() + Cell(3, 0).width());
    Press(Qt::LeftButton, 3, 2);
    QCOMPARE(Text(3, 2), std::string());
  }

  void rightPressPicksTheType() {
    StartStandard();
    form_->roster().grid.SetText(8, 1, Sjis("夜勤"));
    Press(Qt::RightButton, 8, 1);
    QCOMPARE(form_->roster().current_type, Sjis("夜勤"));
    QCOMPARE(form_->cb1->currentText(), QString::fromUtf8("夜勤"));
    QCOMPARE(Text(8, 1), Sjis("夜勤"));
    QCOMPARE(form_->sg1->CurrentColumn(), 8);
    QCOMPARE(form_->sg1->CurrentRow(), 1);
  }

  void middlePressEditsWithoutMovingTheCurrentCell() {
    StartStandard();
    Press(Qt::LeftButton, 2, 1);
    Press(Qt::MiddleButton, 9, 3);
    QCOMPARE(Text(9, 3), Sjis("日勤"));
    QCOMPARE(form_->sg1->CurrentColumn(), 2);
    QCOMPARE(form_->sg1->CurrentRow(), 1);
  }

  void doubleClickAndShiftPress() {
    StartStandard();
    // A double click comes as a press and a double-click press: written,
    // then emptied again.
    const auto double_click = [this](int col, int row) {
      Press(Qt::LeftButton, col, row);
      QTest::mouseDClick(form_->sg1->viewport(), Qt::LeftButton, {}, Cell(col, row).center());
    };
    double_click(12, 1);
    QCOMPARE(Text(12, 1), std::string());
    // In mark mode the mark moves two steps.
    form_->sb0->click();
    double_click(12, 2);
    QCOMPARE(form_->roster().grid.Mark(12, 2), 2);
    // Shift extends the selection and edits the pressed cell; the current
    // cell stays.
    Press(Qt::LeftButton, 3, 1);
    Press(Qt::LeftButton, 5, 3, Qt::ShiftModifier);
    QCOMPARE(form_->roster().grid.Mark(5, 3), 1);
    QCOMPARE(form_->sg1->CurrentColumn(), 3);
    QCOMPARE(form_->sg1->CurrentRow(), 1);
    const rotab::GridWidget::Selection selection = form_->sg1->CurrentSelection();
    QCOMPARE(
        QRect(QPoint(selection.left, selection.top), QPoint(selection.right, selection.bottom)),
        QRect(QPoint(3, 1), QPoint(5, 3)));
  }

  void pressesOutsideTheDaysChangeNothing() {
    StartStandard();
    Press(Qt::LeftButton, 31, 1);  // June has 30 days
    QCOMPARE(Text(31, 1), std::string());
    Press(Qt::LeftButton, 4, 2);
    Press(Qt::LeftButton, 35, 3);  // a count column
    QCOMPARE(Text(35, 3), std::string());
    QCOMPARE(form_->sg1->CurrentColumn(), 31);  // the current cell stops at the last day column
    QCOMPARE(form_->sg1->CurrentRow(), 2);
    QCOMPARE(form_->roster().edit_col, 35);
    // The right arrow on the last day column: the current cell stays, the
    // edit cell goes past it.
    form_->sg1->setFocus();
    QTest::keyClick(form_->sg1, Qt::Key_Right);
    QCOMPARE(form_->sg1->CurrentColumn(), 31);
    QCOMPARE(form_->roster().edit_col, 32);
    Press(Qt::LeftButton, 0, 2);  // a name
    QCOMPARE(form_->roster().edit_col, 0);
    QCOMPARE(Text(0, 2), Sjis("佐藤"));
  }

  void guardHoldsBackLeftPressesOnly() {
    StartStandard();
    form_->roster().grid.SetText(5, 1, Sjis("休"));
    form_->AppDeactivate();
    Press(Qt::LeftButton, 6, 1);
    QCOMPARE(Text(6, 1), std::string());
    Press(Qt::RightButton, 5, 1);
    QCOMPARE(form_->roster().current_type, Sjis("休"));
    // A key command is held back as well.
    form_->sg1->setFocus();
    QTest::keyClick(form_->sg1, Qt::Key_Return);
    QCOMPARE(Text(5, 1), Sjis("休"));
  }

  void guardClearsTwoTicksAfterActivation() {
    StartStandard();
    MainWindow& f = *form_;
    f.AppDeactivate();
    QVERIFY(f.roster().activation_guard);
    QVERIFY(!f.Timer1->isActive());
    f.AppActivate();
    QVERIFY(f.Timer1->isActive());
    QCOMPARE(f.Timer1->interval(), 130);
    f.Timer1->stop();
    f.Timer1->start();
    f.Timer1Timer();
    QCOMPARE(f.Timer1->interval(), 250);
    QVERIFY(f.roster().activation_guard);
    f.AppDeactivate();  // a switch away meanwhile does not stop the clearing
    f.Timer1Timer();
    QVERIFY(!f.roster().activation_guard);
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(f.Timer1->interval(), 130);
    QCOMPARE(f.Timer1Tag, 0);

    // On the clock: still guarded well inside the 380 ms, free after.
    f.AppDeactivate();
    f.AppActivate();
    QTest::qWait(150);
    QVERIFY(f.roster().activation_guard);
    QTRY_VERIFY_WITH_TIMEOUT(!f.roster().activation_guard, 3000);
  }

  void keyCommands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("mark_before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("mark_after");
    const int none = Qt::NoModifier;
    const int pad = Qt::KeypadModifier;
    QTest::newRow("Enter toggles on")
        << int(Qt::Key_Return) << none << U("") << 0 << U("日勤") << 0;
    QTest::newRow("Space toggles off")
        << int(Qt::Key_Space) << none << U("日勤") << 0 << U("") << 0;
    QTest::newRow("2 chooses the second type")
        << int(Qt::Key_2) << none << U("休") << 1 << U("夜勤") << 1;
    QTest::newRow("keypad 3") << int(Qt::Key_3) << pad << U("") << 0 << U("休") << 0;
    QTest::newRow("Shift with 1") << int(Qt::Key_1) << int(Qt::ShiftModifier) << U("") << 0
                                  << U("日勤") << 0;
    QTest::newRow("same type again empties")
        << int(Qt::Key_2) << none << U("夜勤") << 0 << U("") << 0;
    QTest::newRow("5 with four types empties")
        << int(Qt::Key_5) << none << U("夜勤") << 0 << U("") << 0;
    QTest::newRow("Delete clears") << int(Qt::Key_Delete) << none << U("休") << 2 << U("") << 2;
    QTest::newRow("Q: mark 1") << int(Qt::Key_Q) << none << U("休") << 2 << U("休") << 1;
    QTest::newRow("W: mark 2") << int(Qt::Key_W) << none << U("") << 0 << U("") << 2;
    QTest::newRow("E: no mark") << int(Qt::Key_E) << none << U("") << 1 << U("") << 0;
    QTest::newRow("Ctrl+E too") << int(Qt::Key_E) << int(Qt::ControlModifier) << U("") << 2 << U("")
                                << 0;
    QTest::newRow("X is no command") << int(Qt::Key_X) << none << U("休") << 1 << U("休") << 1;
  }
  void keyCommands() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, before);
    QFETCH(int, mark_before);
    QFETCH(QString, after);
    QFETCH(int, mark_after);
    StartStandard();
    rotab::Roster& r = form_->roster();
    r.grid.SetText(10, 2, before.toStdString().empty() ? "" : Sjis(before.toUtf8().constData()));
    r.grid.SetMark(10, 2, mark_before);
    form_->sg1->setFocus();
    form_->sg1->SetCurrentCell(10, 2);
    QTest::keyClick(form_->sg1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QString::fromStdString(rotab::platform::Cp932ToUtf8(Text(10, 2))), after);
    QCOMPARE(r.grid.Mark(10, 2), mark_after);
  }

  void keyModeChangeLeavesButtonColours() {
    StartStandard();
    MainWindow& f = *form_;
    const QColor blue(0, 0, 255);
    const QColor grey(128, 128, 128);
    QCOMPARE(f.sb2->palette().color(QPalette::ButtonText), blue);
    QCOMPARE(f.sb0->palette().color(QPalette::ButtonText), grey);
    f.sg1->setFocus();
    f.sg1->SetCurrentCell(3, 1);
    QTest::keyClick(f.sg1, Qt::Key_W);
    QVERIFY(f.sb0->isChecked());
    QCOMPARE(f.sb0->palette().color(QPalette::ButtonText), grey);
    f.sb2->click();
    f.sb0->click();
    QCOMPARE(f.roster().input_mode, rotab::InputMode::kMark);
    QCOMPARE(f.sb0->palette().color(QPalette::ButtonText), blue);
    QCOMPARE(f.sb2->palette().color(QPalette::ButtonText), grey);
    f.sb2->click();
    QCOMPARE(f.roster().input_mode, rotab::InputMode::kType);
    QCOMPARE(f.sb2->palette().color(QPalette::ButtonText), blue);
  }

  void keysInTheTypeSelector() {
    StartStandard();
    MainWindow& f = *form_;
    f.sg1->SetCurrentCell(3, 1);
    f.cb1->setFocus();
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Return, Qt::Key_2, Qt::Key_A})
      QTest::keyClick(f.cb1, key);
    QCOMPARE(f.cb1->currentText(), QString::fromUtf8("日勤"));
    QCOMPARE(Text(3, 1), std::string());
    QTest::keyClick(f.cb1, Qt::Key_Down);
    QCOMPARE(f.cb1->currentText(), QString::fromUtf8("夜勤"));
    QCOMPARE(f.roster().current_type, Sjis("夜勤"));
  }

  void keysInTheClosingDayBox() {
    StartStandard("[rotab]\r\nsime=15\r\n");
    MainWindow& f = *form_;
    f.sg1->SetCurrentCell(3, 1);
    f.Edit1->setFocus();
    QCOMPARE(QApplication::focusWidget(), f.Edit1);
    f.Edit1->selectAll();
    QTest::keyClicks(f.Edit1, QStringLiteral("3"));
    QCOMPARE(f.Edit1->text(), QStringLiteral("3"));
    QTest::keyClicks(f.Edit1, QStringLiteral("0"));
    QCOMPARE(f.Edit1->text(), QStringLiteral("20"));  // 30 is past the 28th
    QTest::keyClicks(f.Edit1, QStringLiteral("x"));
    QCOMPARE(f.Edit1->text(), QStringLiteral("20"));
    f.Edit1->clear();
    QCOMPARE(f.Edit1->text(), QStringLiteral("1"));
    QCOMPARE(Text(3, 1), std::string());  // the digits were no commands
  }

  void closingRuleControls() {
    StartStandard();  // no settings: the month-end rule
    MainWindow& f = *form_;
    f.roster().grid.SetText(3, 1, Sjis("休"));  // not saved
    // Entering the closing-day box chooses the closing-day rule: the month
    // is read again under it and the focus goes back to the roster.
    f.Edit1->setFocus(Qt::MouseFocusReason);
    QVERIFY(f.rg1Item0->isChecked());
    QCOMPARE(f.roster().closing_rule, rotab::ClosingRule::kClosingDay);
    QCOMPARE(Text(3, 1), std::string());
    QVERIFY(Text(1, 0).starts_with("21\r\n"));  // the period starts on 21 May
    QCOMPARE(QApplication::focusWidget(), f.sg1);
    f.rg1Item1->click();
    QCOMPARE(f.roster().closing_rule, rotab::ClosingRule::kMonthEnd);
    QVERIFY(Text(1, 0).starts_with("1\r\n"));
    QCOMPARE(QApplication::focusWidget(), f.sg1);
  }

  void focusStrayingIntoTheRuleGroupGoesBack() {
    StartStandard();
    MainWindow& f = *form_;
    f.sg1->setFocus();
    // By Tab, with the pointer over the roster: back to the roster.
    QCursor::setPos(f.mapToGlobal(QPoint(400, 100)));
    f.rg1Item1->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), f.sg1);
    // With the pointer on the group, as when its option is clicked: it stays.
    QCursor::setPos(f.rg1Item1->mapToGlobal(QPoint(5, 5)));
    f.rg1Item1->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), f.rg1Item1);
  }

  void wheelDoesNothing() {
    dir_ = std::make_unique<ProgramDir>();
    QString twenty;
    for (int i = 0; i < 20; ++i) twenty += QStringLiteral("S%1\r\n").arg(i);
    dir_->Write("list1.txt", twenty.toStdString());
    Start();
    MainWindow& f = *form_;
    f.sg1->SetCurrentCell(3, 2);
    const int scroll = f.sg1->verticalScrollBar()->value();
    for (QWidget* target : {f.sg1->viewport(), f.sg2->viewport()}) {
      const QPoint at = target->rect().center();
      QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(target, &wheel);
    }
    QCOMPARE(f.sg1->verticalScrollBar()->value(), scroll);
    QCOMPARE(f.sg1->CurrentRow(), 2);
  }

  void statusHints() {
    StartStandard();
    MainWindow& f = *form_;
    const auto move = [](QWidget* widget, int x = 3) {
      QMouseEvent event(QEvent::MouseMove, QPointF(x, 3), widget->mapToGlobal(QPointF(x, 3)),
                        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(widget, &event);
    };
    QCOMPARE(f.LabelStb0->text(), QString());
    const struct {
      QWidget* widget;
      const char* hint;
    } cases[] = {{f.sb3, "職員リスト(編集)"},
                 {f.sb4, "勤務形態種別(編集)"},
                 {f.Panel3, "締日"},
                 {f.Panel4, "締日"},
                 {f.LabelA, "対象年月"},
                 {f.sbA, "対象年月"},
                 {f.sbB, "対象年月"},
                 {f.sbE, "当月保存"},
                 {f.sb2, "種別/希望休 入力区分"},
                 {f.sb0, "種別/希望休 入力区分"}};
    for (const auto& c : cases) {
      move(c.widget);
      QCOMPARE(f.LabelStb0->text(), QString::fromUtf8(c.hint));
    }
    move(f.sb3);
    for (QWidget* quiet :
         std::initializer_list<QWidget*>{f.sbx, f.cb1, f.rg1, f.Edit1, f.sg2, f.stb1}) {
      move(quiet);
      QCOMPARE(f.LabelStb0->text(), QString::fromUtf8("職員リスト(編集)"));
    }
    move(f.Panel1, 200);
    QCOMPARE(f.LabelStb0->text(), QString::fromUtf8("職員リスト(編集)"));
    move(f.Panel1, 284);
    QCOMPARE(f.LabelStb0->text(), QString::fromUtf8("種別コンボボックス"));
    QCOMPARE(f.LabelStb0->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  }

  void listButtonsOpenTheListFiles() {
    StartStandard();
    std::vector<std::string> opened;
    form_->SetOpenDocumentForTesting([&](const std::string& path) { opened.push_back(path); });
    form_->sb3->click();
    form_->sb4->click();
    QCOMPARE(opened.size(), size_t(2));
    QVERIFY(QString::fromStdString(opened[0]).endsWith(QStringLiteral("/list1.txt")));
    QVERIFY(QString::fromStdString(opened[1]).endsWith(QStringLiteral("/list2.txt")));
  }

  void exportShowsTheMenuAndOpensTheWorkbook() {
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
    f.sbx->click();
    QVERIFY(dir_->Exists("tmp.xls"));
    QCOMPARE(popups.size(), size_t(1));
    QCOMPARE(popups[0], f.sbx->mapToGlobal(QPoint(0, 0)) + QPoint(20, -18));
    f.N1->trigger();  // no "frm.xls": nothing to open
    QVERIFY(opened.empty());
    dir_->Write("frm.xls", "x");
    f.N1->trigger();
    QCOMPARE(opened.size(), size_t(1));
    QCOMPARE(QString::fromStdString(opened[0]), dir_->File("frm.xls"));
    QVERIFY(messages_.empty());
  }

  void exportRefusesAFileInUse() {
    StartStandard();
    dir_->Write("tmp.xls", "old");
    dir_->Write(".~lock.tmp.xls#", "someone");
    std::vector<QPoint> popups;
    form_->SetPopupForTesting([&](QMenu*, const QPoint& at) { popups.push_back(at); });
    form_->sbx->click();
    QCOMPARE(messages_.size(), size_t(1));
    QCOMPARE(messages_[0].caption, QString::fromUtf8("エラー"));
    QCOMPARE(messages_[0].text, QString::fromUtf8("保存できません          "));
    QVERIFY(popups.empty());
    QFile file(dir_->File("tmp.xls"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
  }

  void errorReportText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digit") << U("I/O エラー 5") << U("I/O エラー 5.");
    QTest::newRow("kana") << U("書き込めません") << U("書き込めません.");
    QTest::newRow("full stop") << U("done.") << U("done.");
    QTest::newRow("blank") << U("ends with a blank ") << U("ends with a blank ");
    QTest::newRow("bracket") << U("(closing)") << U("(closing)");
    QTest::newRow("empty") << U("") << U("");
  }
  void errorReportText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(rotab::ErrorReportText(message), shown);
  }

  void uncaughtErrorIsReportedAndTheWindowGoesOn() {
    StartStandard();
    // A directory where the month file belongs: the save fails.
    QVERIFY(QDir(QString::fromStdString(dir_->path())).mkdir(QStringLiteral("202606.txt")));
    Press(Qt::LeftButton, 3, 1);
    form_->sbE->click();
    QCOMPARE(messages_.size(), size_t(1));
    QCOMPARE(messages_[0].caption, QString::fromUtf8("ロタブ"));
    QVERIFY(!messages_[0].text.isEmpty());
    QVERIFY(form_->isVisible());
    Press(Qt::LeftButton, 4, 1);
    QCOMPARE(Text(4, 1), Sjis("日勤"));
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
