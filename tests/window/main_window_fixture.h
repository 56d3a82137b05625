// The main window model's tests share one start: three staff, four types,
// today 15 June 2026, and a shell that only records what it is asked.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/cp932.h"
#include "test_support/temp_dir.h"
#include "window/fake_shell.h"
#include "window/main_window_model.h"

namespace rotab {

inline std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

// Three staff, four types ("日" among them), today 15 June 2026.
class MainWindowModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTodayForTesting(platform::CalendarDay{2026, 6, 15});
    dir.Write("list1.txt", Sjis("山田\r\n佐藤\r\n鈴木\r\n"));
    dir.Write("list2.txt", Sjis("日勤\r\n夜勤\r\n休\r\n日\r\n"));
  }
  void TearDown() override { platform::SetTodayForTesting(std::nullopt); }

  WindowPosition Start(std::vector<Rect> screens = {{0, 0, 1280, 1024}}) {
    model = std::make_unique<MainWindowModel>(shell, dir.path());
    shell.model = model.get();
    const WindowPosition position = model->Start(screens, {872, 24});
    // The first activation frees the guard after its two ticks.
    model->Activated();
    model->GuardTimerTicked();
    model->GuardTimerTicked();
    return position;
  }
  Roster& roster() { return model->roster(); }
  const std::string& Text(int col, int row) { return roster().grid.Text(col, row); }
  void Press(MouseButton button, int col, int row) {
    if (button == MouseButton::kLeft) shell.SelectByPress(col, row);
    model->RosterPressed(button, shell.CentreOf(col, row));
  }

  testing::TempDir dir;
  testing::FakeShell shell;
  std::unique_ptr<MainWindowModel> model;
};

}  // namespace rotab
