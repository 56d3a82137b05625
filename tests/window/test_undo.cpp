// Undo, redo and the unsaved marker, driven through the window model as the
// keys and presses reach it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/clock.h"
#include "platform/cp932.h"
#include "test_support/temp_dir.h"
#include "window/fake_shell.h"
#include "window/main_window_model.h"

namespace rotab {
namespace {

std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

// Every data cell of both grids: the day cells with their marks and all the
// counts.
struct Snapshot {
  std::vector<std::string> texts;
  std::vector<int> marks;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Roster& roster) {
  Snapshot s;
  for (int row = 1; row < roster.grid.RowCount(); ++row) {
    for (int col = 1; col < RosterGrid::kColumns; ++col) {
      s.texts.push_back(roster.grid.Text(col, row));
      s.marks.push_back(roster.grid.Mark(col, row));
    }
  }
  for (int row = 0; row < TotalsGrid::kRows; ++row) {
    for (int col = 1; col < TotalsGrid::kColumns; ++col)
      s.texts.push_back(roster.totals.Text(col, row));
  }
  return s;
}

class UndoTest : public ::testing::Test {
 public:  // the steps of a sequence drive the fixture
  void SetUp() override {
    platform::SetTodayForTesting(platform::CalendarDay{2026, 6, 15});
    dir.Write("list1.txt", Sjis("山田\r\n佐藤\r\n鈴木\r\n"));
    dir.Write("list2.txt", Sjis("日勤\r\n夜勤\r\n休\r\n"));
    dir.Write("202606.txt", Sjis("山田=1,2,0,13\r\n佐藤=0,0,21\r\n"));
    model = std::make_unique<MainWindowModel>(shell, dir.path());
    shell.model = model.get();
    model->Start({{0, 0, 1280, 1024}}, {872, 24});
    model->Activated();
    model->GuardTimerTicked();
    model->GuardTimerTicked();
  }
  void TearDown() override { platform::SetTodayForTesting(std::nullopt); }

  Roster& roster() { return model->roster(); }
  void Press(MouseButton button, int col, int row) {
    if (button == MouseButton::kLeft) shell.SelectByPress(col, row);
    model->RosterPressed(button, shell.CentreOf(col, row));
  }
  void ShiftPress(int col, int row) {
    model->RosterPressed(MouseButton::kLeft, shell.CentreOf(col, row));
  }
  void Key(int key, bool ctrl = false, bool shift = false) {
    model->KeyDown(key, KeyFocus::kElsewhere, ctrl, shift);
  }
  void Undo() { Key(vk::kZ, true); }
  void Redo() { Key(vk::kY, true); }

  testing::TempDir dir;
  testing::FakeShell shell;
  std::unique_ptr<MainWindowModel> model;
};

TEST_F(UndoTest, EverySequenceUndoesStepByStepAndRedoesToItsEnd) {
  using Steps = std::vector<std::function<void(UndoTest&)>>;
  const struct {
    const char* name;
    Steps steps;
  } cases[] = {
      {"type-mode presses",
       {[](UndoTest& t) { t.Press(MouseButton::kLeft, 5, 1); },
        [](UndoTest& t) { t.Press(MouseButton::kLeft, 1, 1); },  // same type: emptied
        [](UndoTest& t) { t.Press(MouseButton::kMiddle, 7, 3); }}},
      {"mark-mode presses and a double click",
       {[](UndoTest& t) { t.model->ModeButtonClicked(InputMode::kMark); },
        [](UndoTest& t) { t.Press(MouseButton::kLeft, 4, 1); },
        [](UndoTest& t) { t.ShiftPress(4, 1); },  // the double click's second press
        [](UndoTest& t) { t.Press(MouseButton::kLeft, 3, 2); }}},
      {"a Shift press edits the pressed cell",
       {[](UndoTest& t) { t.Press(MouseButton::kLeft, 2, 2); },
        [](UndoTest& t) { t.ShiftPress(6, 3); }}},
      {"every key command",
       {[](UndoTest& t) { t.shell.SelectByPress(2, 1); }, [](UndoTest& t) { t.Key(vk::kReturn); },
        [](UndoTest& t) { t.Key(vk::kSpace); }, [](UndoTest& t) { t.Key(vk::k1 + 1); },
        [](UndoTest& t) { t.Key(vk::kNumpad1 + 2); }, [](UndoTest& t) { t.Key(vk::kDelete); },
        [](UndoTest& t) { t.Key(vk::kQ); }, [](UndoTest& t) { t.Key(vk::kW); },
        [](UndoTest& t) { t.Key(vk::kE); }}},
      {"a command after a middle press changes two cells",
       {[](UndoTest& t) { t.Press(MouseButton::kLeft, 4, 1); },
        [](UndoTest& t) { t.Press(MouseButton::kMiddle, 9, 2); },
        [](UndoTest& t) { t.Key(vk::kW); }}},
  };
  for (const auto& c : cases) {
    SetUp();
    const Snapshot loaded = Take(roster());
    std::vector<Snapshot> states{loaded};
    for (const auto& step : c.steps) {
      step(*this);
      if (!(Take(roster()) == states.back())) states.push_back(Take(roster()));
    }
    ASSERT_GT(states.size(), 1u) << c.name;
    EXPECT_TRUE(model->HasUnsavedEdits()) << c.name;
    for (std::size_t i = states.size() - 1; i > 0; --i) {
      Undo();
      EXPECT_EQ(Take(roster()), states[i - 1]) << c.name << ": undo to state " << i - 1;
    }
    EXPECT_FALSE(model->HasUnsavedEdits()) << c.name;
    Undo();  // nothing more to undo
    EXPECT_EQ(Take(roster()), loaded) << c.name;
    for (std::size_t i = 1; i < states.size(); ++i) {
      Key(vk::kZ, true, true);  // Ctrl+Shift+Z redoes too
      EXPECT_EQ(Take(roster()), states[i]) << c.name << ": redo to state " << i;
    }
    TearDown();
  }
}

TEST_F(UndoTest, UndoShowsTheCellAndIsNotHeldBackByTheGuard) {
  Press(MouseButton::kLeft, 8, 2);
  Press(MouseButton::kLeft, 3, 3);
  model->Deactivated();
  Undo();
  EXPECT_EQ(roster().grid.Text(3, 3), "");
  Undo();
  EXPECT_EQ(roster().grid.Text(8, 2), "");
  EXPECT_EQ(roster().edit_col, 8);
  EXPECT_EQ(roster().edit_row, 2);
  EXPECT_EQ(shell.cursor.col, 8);
  EXPECT_EQ(shell.cursor.row, 2);
}

TEST_F(UndoTest, PickingATypeAndKeysElsewhereAreNoSteps) {
  Press(MouseButton::kLeft, 8, 2);
  Press(MouseButton::kRight, 1, 1);  // a pick changes no cell
  shell.SelectByPress(5, 3);
  model->KeyDown(vk::kZ, KeyFocus::kClosingDayBox, true, false);
  model->KeyDown(vk::kZ, KeyFocus::kTypeSelector, true, false);
  EXPECT_EQ(roster().grid.Text(8, 2), Sjis("日勤"));
  Key(vk::kE, true);  // Ctrl with another key: the command as ever
  Undo();
  EXPECT_EQ(roster().grid.Text(8, 2), "");
  EXPECT_FALSE(model->HasUnsavedEdits());
}

TEST_F(UndoTest, ANewChangeDropsRedoAndAMonthSwitchDropsTheHistory) {
  Press(MouseButton::kLeft, 8, 2);
  Undo();
  Press(MouseButton::kLeft, 9, 2);
  Redo();  // nothing to redo: the cell of the undone step stays empty
  EXPECT_EQ(roster().grid.Text(8, 2), "");
  EXPECT_EQ(roster().grid.Text(9, 2), Sjis("日勤"));

  model->MonthButtonClicked(MonthStep::kNext);
  model->MonthButtonClicked(MonthStep::kPrevious);
  EXPECT_FALSE(model->HasUnsavedEdits());
  const Snapshot reloaded = Take(roster());
  Undo();
  EXPECT_EQ(Take(roster()), reloaded);
  EXPECT_EQ(roster().grid.Text(9, 2), "");  // dropped without a save, as ever
}

TEST_F(UndoTest, TheMarkerFollowsEditsSavesUndoAndRedo) {
  EXPECT_FALSE(model->HasUnsavedEdits());
  Press(MouseButton::kLeft, 8, 2);
  EXPECT_TRUE(model->HasUnsavedEdits());
  model->SaveClicked();
  EXPECT_FALSE(model->HasUnsavedEdits());
  Press(MouseButton::kLeft, 9, 2);
  EXPECT_TRUE(model->HasUnsavedEdits());
  Undo();  // back to what was saved
  EXPECT_FALSE(model->HasUnsavedEdits());
  Undo();  // past the save: differs from it again
  EXPECT_TRUE(model->HasUnsavedEdits());
  Redo();
  EXPECT_FALSE(model->HasUnsavedEdits());
  // Two edits that cancel out leave nothing unsaved.
  Press(MouseButton::kLeft, 10, 1);
  Press(MouseButton::kLeft, 10, 1);
  EXPECT_FALSE(model->HasUnsavedEdits());
  Press(MouseButton::kLeft, 10, 1);
  model->ClosingRuleClicked(ClosingRule::kClosingDay);  // reloads the month
  EXPECT_FALSE(model->HasUnsavedEdits());
}

}  // namespace
}  // namespace rotab
