// The work conditions in the Qt window, driven as a user drives them: the
// "勤務条件" button opens the dialog built from its model, OK writes the file
// and the totals grid marks what each day lacks, キャンセル changes nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "platform/clock.h"
#include "platform/cp932.h"
#include "shell/qt/app_setup.h"
#include "shell/qt/conditions_dialog.h"
#include "shell/qt/main_window.h"
#include "shell/qt/message_box.h"

using rotab::ConditionsDialog;
using rotab::MainWindow;
using Field = rotab::ConditionsField;
using FieldKind = rotab::ConditionsField::Kind;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class ProgramDir {
 public:
  std::string path() const { return dir_.path().toStdString() + "/"; }
  QString File(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  void Write(const char* name, const std::string& utf8) const {
    QFile file(File(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const std::string bytes = rotab::platform::Utf8ToCp932(utf8);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

 private:
  QTemporaryDir dir_;
};

// Sets an edit box of the dialog as typing does.
void Type(ConditionsDialog& dialog, const Field& field, const char* text) {
  auto* edit = qobject_cast<QLineEdit*>(dialog.WidgetOf(field));
  QVERIFY(edit != nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, U(text));
}

}  // namespace

class TestConditionsDialog : public QObject {
  Q_OBJECT

 private:
  std::vector<QString> messages_;
  std::unique_ptr<ProgramDir> dir_;
  std::unique_ptr<MainWindow> form_;

  // The sample's types, June 2026 (30 days); 夜 on the 1st and 2nd.
  void Start() {
    dir_ = std::make_unique<ProgramDir>();
    dir_->Write("list1.txt", "山田\r\n佐藤\r\n鈴木\r\n");
    dir_->Write("list2.txt", "日\r\n夜\r\n早\r\n遅\r\n休\r\n");
    dir_->Write("202606.txt", "山田=2,2" + std::string(28, ',') + "\r\n");
    form_ = std::make_unique<MainWindow>(dir_->path());
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    form_->model().Activated();
    QTRY_VERIFY_WITH_TIMEOUT(!form_->roster().activation_guard, 5000);
  }
  QString Summary() const { return form_->shortfall_label->text(); }
  QColor TotalsBackground(int col, int row) {
    form_->totals_grid->RepaintNow();
    const QImage image = form_->totals_grid->viewport()->grab().toImage();
    return image.pixelColor(form_->totals_grid->CellRect(col, row).topLeft() + QPoint(1, 1));
  }

 private slots:
  void initTestCase() {
    rotab::ConfigureApplication();
    rotab::platform::SetTodayForTesting(rotab::platform::CalendarDay{2026, 6, 15});
    rotab::SetMessageBoxForTesting([this](QWidget*, rotab::MessageIcon, const QString&,
                                          const QString& text) { messages_.push_back(text); });
  }

  void cleanup() {
    ConditionsDialog::SetRunForTesting(nullptr);
    form_.reset();
    dir_.reset();
    messages_.clear();
  }

  void theButtonAndSummaryStandWhereTheModelSays() {
    Start();
    QCOMPARE(form_->conditions_button->parentWidget(), form_->totals_panel);
    QCOMPARE(form_->conditions_button->geometry(), QRect(704, 8, 76, 26));
    QCOMPARE(form_->conditions_button->text(), U("勤務条件"));
    QCOMPARE(form_->shortfall_label->geometry(), QRect(704, 40, 160, 44));
    QCOMPARE(Summary(), U("不足なし"));
  }

  // 自動作成 with 夜 = 1 on every day: every empty cell filled, the leader's
  // nights kept, no night short, the message, 未保存; one Ctrl+Z puts it back.
  void autoFillFillsTheRosterAsOneStep() {
    Start();
    QCOMPARE(form_->auto_fill_button->parentWidget(), form_->totals_panel);
    QCOMPARE(form_->auto_fill_button->geometry(), QRect(784, 8, 76, 26));
    QCOMPARE(form_->auto_fill_button->text(), U("自動作成"));
    // The pointer over either button names it in the status bar.
    const auto hint_over = [this](QWidget* button) {
      QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(button, &move);
      return form_->hint_label->text();
    };
    QCOMPARE(hint_over(form_->conditions_button), U("勤務条件の設定"));
    QCOMPARE(hint_over(form_->auto_fill_button), U("空いているマスを自動で埋める"));
    ConditionsDialog::SetRunForTesting([&](ConditionsDialog& dialog) {
      for (int k = 0; k < rotab::kDayClassCount; ++k) Type(dialog, {FieldKind::kNeed, 1, k}, "1");
      QTest::mouseClick(dialog.ok_button, Qt::LeftButton);
    });
    QTest::mouseClick(form_->conditions_button, Qt::LeftButton);
    QCOMPARE(Summary(), U("不足 28日・28人"));
    const rotab::Roster before = form_->roster();

    QTest::mouseClick(form_->auto_fill_button, Qt::LeftButton);
    QCOMPARE(messages_.size(), std::size_t{1});
    QCOMPARE(messages_[0], U("すべての日で必要な人数を満たしました。"));
    QCOMPARE(Summary(), U("不足なし"));
    QCOMPARE(form_->unsaved_label->text(), U("未保存"));
    const std::string night = rotab::platform::Utf8ToCp932("夜");
    for (int row = 1; row <= 3; ++row) {
      for (int col = 1; col <= 30; ++col) QVERIFY(!form_->roster().grid.Text(col, row).empty());
    }
    QCOMPARE(form_->roster().grid.Text(1, 1), night);
    QCOMPARE(form_->roster().grid.Text(2, 1), night);

    QTest::keyClick(form_->roster_grid, Qt::Key_Z, Qt::ControlModifier);
    for (int row = 1; row <= 3; ++row) {
      for (int col = 1; col <= 30; ++col) {
        QCOMPARE(form_->roster().grid.Text(col, row), before.grid.Text(col, row));
      }
    }
    QCOMPARE(Summary(), U("不足 28日・28人"));
    QCOMPARE(form_->unsaved_label->text(), QString());
  }

  void nightsNeededAreCountedAndMarked() {
    Start();
    const QColor plain = TotalsBackground(5, 2);
    int dialogs = 0;
    ConditionsDialog::SetRunForTesting([&](ConditionsDialog& dialog) {
      ++dialogs;
      QCOMPARE(dialog.windowTitle(), U("勤務条件"));
      // A bad value is told and keeps the dialog open with what was typed.
      Type(dialog, {FieldKind::kNeed, 1, 0}, "25");
      QTest::mouseClick(dialog.ok_button, Qt::LeftButton);
      QCOMPARE(messages_.size(), std::size_t{1});
      QCOMPARE(messages_[0], U("「夜」の平日の人数は 0～20 の整数で入力してください。"));
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
      QCOMPARE(dialog.focusWidget(), dialog.WidgetOf({FieldKind::kNeed, 1, 0}));
      for (int k = 0; k < rotab::kDayClassCount; ++k) Type(dialog, {FieldKind::kNeed, 1, k}, "1");
      // 休 is a day off: its boxes are disabled until it is made a work type.
      QVERIFY(!dialog.WidgetOf({FieldKind::kNeed, 4, 0})->isEnabled());
      QTest::mouseClick(dialog.ok_button, Qt::LeftButton);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
    });
    QTest::mouseClick(form_->conditions_button, Qt::LeftButton);
    QCOMPARE(dialogs, 1);
    QCOMPARE(Summary(), U("不足 28日・28人"));
    QVERIFY(QFile::exists(dir_->File("need.txt")));
    QCOMPARE(TotalsBackground(5, 2), QColor(255, 200, 214));  // 夜 on the 5th: none
    QCOMPARE(TotalsBackground(1, 2), plain);                  // the 1st has its night
    QCOMPARE(TotalsBackground(5, 1), plain);                  // 日 needs nobody

    // 夜 on the 5th, with the type selector and a press.
    form_->model().TypeSelectorChanged(1, rotab::platform::Utf8ToCp932("夜"));
    QTest::mouseClick(form_->roster_grid->viewport(), Qt::LeftButton, {},
                      form_->roster_grid->CellRect(5, 3).center());
    QCOMPARE(Summary(), U("不足 27日・27人"));
    QCOMPARE(TotalsBackground(5, 2), QColor(234, 234, 234));  // the edit column: selected
    QTest::keyClick(form_->roster_grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Summary(), U("不足 28日・28人"));
  }

  // The staff page: a page button builds it, the arrows move through its
  // grid, a bad value on it is told from the other page and shown.
  void theStaffPageIsAGridTheArrowsMoveThrough() {
    Start();
    ConditionsDialog::SetRunForTesting([&](ConditionsDialog& dialog) {
      QTest::mouseClick(qobject_cast<QPushButton*>(dialog.WidgetOf({FieldKind::kPage, 0, 1})),
                        Qt::LeftButton);
      QWidget* first = dialog.WidgetOf({FieldKind::kStaffCount, 0, 0});
      QVERIFY(first != nullptr);
      QCOMPARE(dialog.WidgetOf({FieldKind::kNeed, 0, 0}), nullptr);  // the other page's
      first->setFocus();
      QTest::keyClick(first, Qt::Key_Down);
      QCOMPARE(dialog.focusWidget(), dialog.WidgetOf({FieldKind::kStaffCount, 1, 0}));
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Right);  // empty: the caret is at the end
      QCOMPARE(dialog.focusWidget(), dialog.WidgetOf({FieldKind::kStaffMayWork, 1, 1}));
      Type(dialog, {FieldKind::kStaffCount, 0, 1}, "9-1");
      QTest::mouseClick(qobject_cast<QPushButton*>(dialog.WidgetOf({FieldKind::kPage, 0, 0})),
                        Qt::LeftButton);
      QTest::mouseClick(dialog.ok_button, Qt::LeftButton);
      QCOMPARE(messages_.size(), std::size_t{1});
      QCOMPARE(messages_[0],
               U("「山田」の夜の回数は 4～8、～8、4～ のように 0～31 の数で入力してください。"));
      QCOMPARE(dialog.focusWidget(), dialog.WidgetOf({FieldKind::kStaffCount, 0, 1}));
      Type(dialog, {FieldKind::kStaffCount, 0, 1}, "1-9");
      QTest::mouseClick(dialog.ok_button, Qt::LeftButton);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
    });
    QTest::mouseClick(form_->conditions_button, Qt::LeftButton);
    QCOMPARE(form_->model().conditions().staff.size(), std::size_t{1});
    QCOMPARE(form_->model().conditions().staff[0].type_counts[0].range, (rotab::CountRange{1, 9}));
  }

  void cancelChangesNothing() {
    Start();
    ConditionsDialog::SetRunForTesting([&](ConditionsDialog& dialog) {
      Type(dialog, {FieldKind::kNeed, 1, 0}, "3");
      qobject_cast<QCheckBox*>(dialog.WidgetOf({FieldKind::kBarred, 1, 0}))->setChecked(true);
      QTest::mouseClick(dialog.cancel_button, Qt::LeftButton);
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
    });
    QTest::mouseClick(form_->conditions_button, Qt::LeftButton);
    QCOMPARE(Summary(), U("不足なし"));
    QVERIFY(!QFile::exists(dir_->File("need.txt")));
    QVERIFY(form_->model().conditions().types.empty());
    QVERIFY(messages_.empty());
  }
};

QTEST_MAIN(TestConditionsDialog)
#include "test_conditions_dialog.moc"
