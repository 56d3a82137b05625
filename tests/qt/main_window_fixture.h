// What the Qt main window's tests share: a program directory with its list
// files, the window started over it, and the message boxes it showed.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/cp932.h"
#include "shell/qt/app_setup.h"
#include "shell/qt/main_window.h"
#include "shell/qt/message_box.h"
#include "shell/qt/print_settings_dialog.h"

namespace main_window_test {

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

inline std::string Sjis(const char* utf8) { return rotab::platform::Utf8ToCp932(utf8); }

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
  // A file's text, from CP932.
  QString Read(const char* name) const {
    QFile file(File(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromStdString(rotab::platform::Cp932ToUtf8(file.readAll().toStdString()));
  }

 private:
  QTemporaryDir dir_;
};

class MainWindowFixture {
 protected:
  std::vector<Message> messages_;
  std::unique_ptr<ProgramDir> dir_;
  std::unique_ptr<rotab::MainWindow> form_;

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
    form_ = std::make_unique<rotab::MainWindow>(dir_->path());
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // The application may have stayed active from the previous test's
    // window, so this window's first activation is told by hand.
    form_->model().Activated();
    SettleGuard();
  }

  // Lets the guard of the first activation run out, so presses edit.
  void SettleGuard() { QTRY_VERIFY_WITH_TIMEOUT(!form_->roster().activation_guard, 5000); }

  QRect Cell(int col, int row) const { return form_->roster_grid->CellRect(col, row); }
  void Press(Qt::MouseButton button, int col, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(form_->roster_grid->viewport(), button, modifiers, Cell(col, row).center());
  }
  const std::string& Text(int col, int row) { return form_->roster().grid.Text(col, row); }
  QImage Roster() { return form_->roster_grid->viewport()->grab().toImage(); }
  QImage Totals() { return form_->totals_grid->viewport()->grab().toImage(); }

  // The date and the message boxes, for the whole test case.
  void InitTestCase() {
    rotab::ConfigureApplication();
    rotab::platform::SetTodayForTesting(rotab::platform::CalendarDay{2026, 6, 15});
    rotab::SetMessageBoxForTesting(
        [this](QWidget*, rotab::MessageIcon, const QString& caption, const QString& text) {
          messages_.push_back({caption, text});
        });
  }

  void Cleanup() {
    rotab::PrintSettingsDialog::SetRunForTesting(nullptr);
    form_.reset();
    dir_.reset();
    messages_.clear();
  }
};

}  // namespace main_window_test
