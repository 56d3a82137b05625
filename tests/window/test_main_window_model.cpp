// The main window's rules without a toolkit: start-up, presses, the select-
// cell step, keys, painting side effects, the guard, hints, errors (the
// user's files are in test_main_window_files.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "platform/profile.h"
#include "window/main_window_fixture.h"
#include "window/messages.h"

namespace rotab {
namespace {

TEST_F(MainWindowModelTest, StartUpReadsListsAndShowsTheCurrentMonth) {
  Start();
  EXPECT_EQ(roster().month_label, "2026/06");
  EXPECT_EQ(model->MonthLabelColour(), colours::kBlue);
  EXPECT_EQ(roster().types.Count(), 4);
  EXPECT_EQ(roster().current_type, Sjis("日勤"));
  EXPECT_EQ(roster().closing_rule, ClosingRule::kMonthEnd);  // no settings
  EXPECT_EQ(model->layout().vertical_line.height, 64);       // three staff rows
  EXPECT_TRUE(shell.messages.empty());
  model->MonthButtonClicked(MonthStep::kNext);
  EXPECT_EQ(roster().month_label, "2026/07");
  EXPECT_EQ(model->MonthLabelColour(), colours::kNavy);
}

TEST_F(MainWindowModelTest, AStoredPositionOffEveryScreenGivesTheFirstStartsPlace) {
  const struct {
    const char* ini;
    std::vector<Rect> screens;
    int left, top;
  } cases[] = {
      {"[rotab]\r\nLeft=50\r\nTop=60\r\n", {{0, 0, 1280, 1024}}, 50, 60},
      {"[rotab]\r\nLeft=-5000\r\nTop=9000\r\n", {{0, 0, 1280, 1024}}, 30, 100},
      {"[rotab]\r\nLeft=1500\r\nTop=60\r\n", {{0, 0, 1280, 1024}, {1280, 0, 1280, 1024}}, 1500, 60},
      {"", {{0, 0, 1280, 1024}}, 30, 100},
      // Only a corner on the screen, the title bar above it: not grabbable.
      {"[rotab]\r\nLeft=-860\r\nTop=-540\r\n", {{0, 0, 1280, 1024}}, 30, 100},
  };
  for (const auto& c : cases) {
    dir.Write("init.ini", c.ini);
    const WindowPosition position = Start(c.screens);
    EXPECT_EQ(position.left, c.left) << c.ini;
    EXPECT_EQ(position.top, c.top) << c.ini;
  }
}

// The frame is 872 x 571 here (the fixture's); the screens are work areas.
TEST_F(MainWindowModelTest, TheWindowStartsWithinTheWorkArea) {
  const struct {
    const char* ini;
    std::vector<Rect> screens;
    int left, top;
  } cases[] = {
      // Stored on a larger screen, or at 100 % before 150 %: moved in.
      {"[rotab]\r\nLeft=1000\r\nTop=900\r\n", {{0, 0, 1280, 1024}}, 408, 453},
      // The first start's place on a work area lower than the window: the
      // window starts at its top, and at its left when wider than it.
      {"", {{0, 0, 1280, 600}}, 30, 29},
      {"", {{0, 0, 800, 560}}, 0, 0},
  };
  for (const auto& c : cases) {
    dir.Write("init.ini", c.ini);
    const WindowPosition position = Start(c.screens);
    EXPECT_EQ(position.left, c.left) << c.ini << c.screens[0].width;
    EXPECT_EQ(position.top, c.top) << c.ini << c.screens[0].width;
  }
}

TEST_F(MainWindowModelTest, ALeftPressRepaintsThenEditsAndASecondPressEmpties) {
  Start();
  Press(MouseButton::kLeft, 3, 2);
  EXPECT_EQ(Text(3, 2), Sjis("日勤"));
  EXPECT_EQ(roster().edit_col, 3);
  EXPECT_EQ(roster().edit_row, 2);
  EXPECT_EQ(roster().totals.Text(3, 1), "1");
  // The select-cell step shows the new edit cell's header and name (from
  // column 2 on); the edit, its cell and the row's counts.
  std::vector<CellRef> expected{{3, 0}, {0, 2}, {3, 2}};
  for (int c = 32; c <= 38; ++c) expected.push_back({c, 2});
  EXPECT_EQ(shell.invalidated, expected);
  EXPECT_EQ(shell.totals_invalidated, std::vector<int>{3});
  EXPECT_EQ(shell.totals_selection, (CellRange{3, 0, 3, 6}));
  Press(MouseButton::kLeft, 3, 2);
  EXPECT_EQ(Text(3, 2), "");
}

TEST_F(MainWindowModelTest, AnEditRepaintsItsCellItsCountsAndItsDayOnly) {
  Start();
  shell.SelectByPress(4, 2);  // shows the edit cell's header and name
  shell.invalidated.clear();
  shell.totals_invalidated.clear();
  model->KeyDown(vk::k1, KeyFocus::kElsewhere, false, false);
  std::vector<CellRef> expected{{4, 2}};
  for (int c = 32; c <= 38; ++c) expected.push_back({c, 2});
  EXPECT_EQ(shell.invalidated, expected);  // the edit cell did not move
  EXPECT_EQ(shell.totals_invalidated, std::vector<int>{4});
  EXPECT_EQ(shell.whole_grids_invalidated, 1);  // only the start-up's

  // A move of the edit cell repaints the old and new header and name.
  shell.invalidated.clear();
  shell.SelectByPress(6, 3);
  // The selection still stands on the cell the edit row leaves; the grid
  // moves it afterwards and repaints what that changes itself.
  EXPECT_EQ(shell.invalidated, (std::vector<CellRef>{{4, 0}, {6, 0}, {0, 2}, {0, 3}, {4, 2}}));
  // A month switch repaints everything.
  model->MonthButtonClicked(MonthStep::kNext);
  EXPECT_EQ(shell.whole_grids_invalidated, 2);
}

TEST_F(MainWindowModelTest, RightPicksMiddleEditsWithoutMovingTheCurrentCell) {
  Start();
  roster().grid.SetText(8, 1, Sjis("夜勤"));
  Press(MouseButton::kRight, 8, 1);
  EXPECT_EQ(roster().current_type, Sjis("夜勤"));
  EXPECT_EQ(roster().type_selector.shown_text, Sjis("夜勤"));
  EXPECT_EQ(shell.cursor.col, 8);
  EXPECT_EQ(shell.cursor.row, 1);

  Press(MouseButton::kLeft, 2, 1);
  Press(MouseButton::kMiddle, 9, 3);
  EXPECT_EQ(Text(9, 3), Sjis("夜勤"));
  EXPECT_EQ(shell.cursor.col, 2);
  EXPECT_EQ(shell.cursor.row, 1);
}

TEST_F(MainWindowModelTest, PressesOutsideTheDaysSetTheEditCellAndChangeNothing) {
  Start();
  model->RosterPressed(MouseButton::kLeft, shell.CentreOf(0, 2));  // a name
  EXPECT_EQ(roster().edit_col, 0);
  EXPECT_EQ(roster().edit_row, 2);
  model->RosterPressed(MouseButton::kLeft, {2000, 10});  // on no cell
  EXPECT_EQ(roster().edit_col, -1);
  EXPECT_EQ(roster().edit_row, -1);
  EXPECT_TRUE(shell.totals_invalidated.empty());  // no edit
  Press(MouseButton::kLeft, 31, 1);               // June has 30 days: crosshair moves, no edit
  EXPECT_EQ(Text(31, 1), "");
  EXPECT_TRUE(shell.totals_invalidated.empty());
  EXPECT_EQ(Text(0, 2), Sjis("佐藤"));
}

TEST_F(MainWindowModelTest, TheCurrentCellStopsAtTheLastDayColumn) {
  Start();
  shell.cursor = {4, 2, {4, 2, 4, 2}};
  EXPECT_FALSE(model->RosterCellSelecting(35, 2));  // a count column
  EXPECT_EQ(shell.cursor.col, 31);
  EXPECT_EQ(roster().edit_col, 31);  // set again by the forced move
  // Already on column 31: refused, and the edit cell stays past it.
  EXPECT_FALSE(model->RosterCellSelecting(32, 2));
  EXPECT_EQ(shell.cursor.col, 31);
  EXPECT_EQ(roster().edit_col, 32);
  // Column 1 repaints nothing and leaves the totals selection alone.
  shell.totals_selection.reset();
  shell.invalidated.clear();
  EXPECT_TRUE(model->RosterCellSelecting(1, 2));
  EXPECT_TRUE(shell.invalidated.empty());
  EXPECT_FALSE(shell.totals_selection);
}

TEST_F(MainWindowModelTest, TheGuardHoldsBackLeftPressesAndKeysOnly) {
  Start();
  roster().grid.SetText(5, 1, Sjis("休"));
  model->Deactivated();
  Press(MouseButton::kLeft, 6, 1);
  EXPECT_EQ(Text(6, 1), "");
  Press(MouseButton::kRight, 5, 1);
  EXPECT_EQ(roster().current_type, Sjis("休"));
  model->KeyDown(vk::kReturn, KeyFocus::kElsewhere, false, false);
  EXPECT_EQ(Text(5, 1), Sjis("休"));
}

TEST(ActivationGuard, ClearsTwoTicksAfterActivationEvenWhenDeactivatedMeanwhile) {
  ActivationGuard guard;
  EXPECT_TRUE(guard.holds_left_presses());
  EXPECT_FALSE(guard.timer().running);
  guard.Activate();
  EXPECT_EQ(guard.timer(), (ActivationGuard::Timer{true, 130}));
  guard.Tick();
  EXPECT_EQ(guard.timer(), (ActivationGuard::Timer{true, 250}));
  EXPECT_TRUE(guard.holds_left_presses());
  guard.Deactivate();  // a switch away does not stop the clearing
  guard.Tick();
  EXPECT_FALSE(guard.holds_left_presses());
  EXPECT_EQ(guard.timer(), (ActivationGuard::Timer{false, 130}));
  EXPECT_EQ(guard.ticks(), 0);
  guard.Activate();  // free: activation changes nothing
  EXPECT_FALSE(guard.timer().running);
  guard.Deactivate();
  EXPECT_TRUE(guard.holds_left_presses());
}

TEST_F(MainWindowModelTest, KeyCommandsActOnTheCurrentCell) {
  const struct {
    const char* name;
    int key;
    const char* before;
    int mark_before;
    const char* after;
    int mark_after;
  } cases[] = {
      {"Enter toggles on", vk::kReturn, "", 0, "日勤", 0},
      {"Space toggles off", vk::kSpace, "日勤", 0, "", 0},
      {"2 chooses the second type", vk::k1 + 1, "休", 1, "夜勤", 1},
      {"keypad 3", vk::kNumpad1 + 2, "", 0, "休", 0},
      {"same type again empties", vk::k1 + 1, "夜勤", 0, "", 0},
      {"5 with four types empties", vk::k1 + 4, "夜勤", 0, "", 0},
      {"Delete clears", vk::kDelete, "休", 2, "", 2},
      {"Q: mark 1", vk::kQ, "休", 2, "休", 1},
      {"W: mark 2", vk::kW, "", 0, "", 2},
      {"E: no mark", vk::kE, "", 1, "", 0},
      {"X is no command", 'X', "休", 1, "休", 1},
  };
  Start();
  for (const auto& c : cases) {
    roster().grid.SetText(10, 2, Sjis(c.before));
    roster().grid.SetMark(10, 2, c.mark_before);
    shell.SelectByPress(10, 2);
    EXPECT_FALSE(model->KeyDown(c.key, KeyFocus::kElsewhere, false, false)) << c.name;
    EXPECT_EQ(Text(10, 2), Sjis(c.after)) << c.name;
    EXPECT_EQ(roster().grid.Mark(10, 2), c.mark_after) << c.name;
  }
}

TEST_F(MainWindowModelTest, KeysInTheBoxAndTheSelectorAreNoCommands) {
  Start();
  shell.SelectByPress(3, 1);
  // The closing-day box takes every key itself.
  EXPECT_FALSE(model->KeyDown(vk::k1, KeyFocus::kClosingDayBox, false, false));
  EXPECT_FALSE(model->CharacterTyped(KeyFocus::kClosingDayBox));
  // The type selector takes only Up and Down, and no character.
  for (int key : {vk::kDelete, vk::kReturn, vk::k1 + 1, int{'A'}})
    EXPECT_TRUE(model->KeyDown(key, KeyFocus::kTypeSelector, false, false)) << key;
  EXPECT_FALSE(model->KeyDown(vk::kDown, KeyFocus::kTypeSelector, false, false));
  EXPECT_TRUE(model->CharacterTyped(KeyFocus::kTypeSelector));
  EXPECT_EQ(Text(3, 1), "");
}

TEST_F(MainWindowModelTest, CtrlASelectsTheClosingDayTextOnlyInTheBox) {
  Start();
  EXPECT_TRUE(model->KeySelectsClosingDayText(vk::kA, KeyFocus::kClosingDayBox, true));
  const struct {
    int key;
    KeyFocus focus;
    bool ctrl;
  } others[] = {{vk::kA, KeyFocus::kClosingDayBox, false},  // a plain A: the box refuses it
                {vk::k1, KeyFocus::kClosingDayBox, true},
                {vk::kA, KeyFocus::kElsewhere, true},
                {vk::kA, KeyFocus::kTypeSelector, true}};
  for (const auto& c : others)
    EXPECT_FALSE(model->KeySelectsClosingDayText(c.key, c.focus, c.ctrl)) << c.key;
  // Ctrl+A in the box is no key command and no undo.
  shell.SelectByPress(3, 1);
  EXPECT_FALSE(model->KeyDown(vk::kA, KeyFocus::kClosingDayBox, true, false));
  EXPECT_EQ(Text(3, 1), "");
}

TEST_F(MainWindowModelTest, KeyModeChangesLeaveTheButtonColours) {
  Start();
  EXPECT_EQ(model->TypeModeButtonColour(), colours::kBlue);
  EXPECT_EQ(model->MarkModeButtonColour(), colours::kGrey);
  shell.SelectByPress(3, 1);
  model->KeyDown(vk::kW, KeyFocus::kElsewhere, false, false);
  EXPECT_EQ(roster().input_mode, InputMode::kMark);
  EXPECT_EQ(model->MarkModeButtonColour(), colours::kGrey);
  model->ModeButtonClicked(InputMode::kMark);
  EXPECT_EQ(model->MarkModeButtonColour(), colours::kBlue);
  EXPECT_EQ(model->TypeModeButtonColour(), colours::kGrey);
  model->ModeButtonClicked(InputMode::kType);
  EXPECT_EQ(roster().input_mode, InputMode::kType);
  EXPECT_EQ(model->TypeModeButtonColour(), colours::kBlue);
}

TEST_F(MainWindowModelTest, PaintingTheEditCellsHeaderAndNameMovesTheCrosshair) {
  Start();
  roster().edit_col = 5;
  roster().edit_row = 2;
  model->PaintRosterCell(5, 0, Rect{171, 0, 19, 40}, {});
  EXPECT_EQ(shell.crosshair_x, 191);
  EXPECT_EQ(shell.totals_selection, (CellRange{5, 0, 5, 6}));
  model->PaintRosterCell(0, 2, Rect{0, 63, 70, 21}, {});
  EXPECT_EQ(shell.crosshair_y, 85);
  shell.crosshair_x.reset();
  model->PaintRosterCell(6, 0, Rect{191, 0, 19, 40}, {});
  EXPECT_FALSE(shell.crosshair_x);
}

TEST_F(MainWindowModelTest, FocusStrayingIntoTheRuleGroupGoesBackUnlessThePointerIsOnIt) {
  Start();
  const int tool_panel_top = model->layout().tool_panel.y;
  model->RuleGroupEntered(KeyFocus::kElsewhere, {400, 100});  // by Tab, pointer on the roster
  EXPECT_EQ(shell.focus_moves, 1);
  model->RuleGroupEntered(KeyFocus::kElsewhere, {60, tool_panel_top + 30});  // on the group
  EXPECT_EQ(shell.focus_moves, 1);
  model->RuleGroupEntered(KeyFocus::kClosingDayBox, {400, 100});
  EXPECT_EQ(shell.focus_moves, 1);
}

TEST_F(MainWindowModelTest, ClosingRuleControlsReloadAndNormalise) {
  Start();
  roster().grid.SetText(3, 1, Sjis("休"));  // not saved
  model->ClosingDayBoxEntered();
  EXPECT_EQ(roster().closing_rule, ClosingRule::kClosingDay);
  EXPECT_EQ(Text(3, 1), "");
  EXPECT_TRUE(Text(1, 0).starts_with("21\r\n"));  // the period starts on 21 May
  EXPECT_EQ(shell.focus_moves, 1);
  EXPECT_EQ(model->ClosingDayEdited("3"), "3");
  EXPECT_EQ(model->ClosingDayEdited("30"), "20");
  model->ClosingRuleClicked(ClosingRule::kMonthEnd);
  EXPECT_TRUE(Text(1, 0).starts_with("1\r\n"));
}

TEST_F(MainWindowModelTest, ASecondEntryIntoTheBoxKeepsTheFocusThereAndReloadsNothing) {
  // A double click into the box under the month-end rule: the first press
  // changes the rule, which reloads and sends the focus to the roster; the
  // second press puts the focus back into the box, where it must stay, so
  // that the digits typed next go into the box.
  Start();
  ASSERT_EQ(roster().closing_rule, ClosingRule::kMonthEnd);
  model->ClosingDayBoxEntered();
  EXPECT_EQ(roster().closing_rule, ClosingRule::kClosingDay);
  EXPECT_EQ(shell.focus_moves, 1);
  roster().grid.SetText(3, 1, Sjis("休"));  // an edit after the reload
  model->ClosingDayBoxLeft();
  model->ClosingDayBoxEntered();
  EXPECT_EQ(shell.focus_moves, 1);
  EXPECT_EQ(Text(3, 1), Sjis("休"));
  EXPECT_FALSE(model->KeyDown(vk::k1 + 1, KeyFocus::kClosingDayBox, false, false));
  EXPECT_EQ(Text(3, 1), Sjis("休"));
}

TEST_F(MainWindowModelTest, HintsFollowTheMouseAndStayOverQuietControls) {
  Start();
  EXPECT_EQ(model->hint(), "");
  const struct {
    HintArea area;
    int x;
    const char* hint;
  } cases[] = {
      {HintArea::kStaffListButton, 3, "職員リスト(編集)"},
      {HintArea::kTypeListButton, 3, "勤務形態種別(編集)"},
      {HintArea::kClosingRule, 3, "締日"},
      {HintArea::kMonth, 3, "対象年月"},
      {HintArea::kSaveButton, 3, "当月保存"},
      {HintArea::kPrintButton, 3, "印刷"},
      {HintArea::kConditionsButton, 3, "勤務条件の設定"},
      {HintArea::kAutoFillButton, 3, "空いているマスを自動で埋める"},
      {HintArea::kModeButtons, 3, "種別/希望休 入力区分"},
      {HintArea::kOther, 3, "種別/希望休 入力区分"},        // stays
      {HintArea::kToolPanel, 200, "種別/希望休 入力区分"},  // away from the selector
      {HintArea::kToolPanel, 274, "種別コンボボックス"},
      {HintArea::kToolPanel, 344, "種別コンボボックス"},
      {HintArea::kStaffListButton, 3, "職員リスト(編集)"},
      {HintArea::kToolPanel, 345, "職員リスト(編集)"},
  };
  for (const auto& c : cases) {
    model->MouseMoved(c.area, c.x);
    EXPECT_EQ(model->hint(), c.hint) << static_cast<int>(c.area) << " at " << c.x;
  }
}

TEST_F(MainWindowModelTest, WithoutAPrinterPrintingGoesToAPdfFileNamedForTheMonth) {
  Start();
  EXPECT_EQ(model->PdfFileWithoutPrinter(0), roster().app_dir + "202606.pdf");
  EXPECT_EQ(model->PdfFileWithoutPrinter(2), std::nullopt);  // the print dialog offers them
  model->MonthButtonClicked(MonthStep::kNext);
  EXPECT_EQ(model->PdfFileWithoutPrinter(0), roster().app_dir + "202607.pdf");
}

TEST_F(MainWindowModelTest, PrintingOpensTheDialogAndWritesNoFile) {
  Start();
  roster().grid.SetText(3, 1, Sjis("夜勤"));  // an unsaved edit stays unsaved
  const auto files = [this] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = files();
  model->PrintClicked();
  // Ctrl+P prints from the grid and the type selector, not from the
  // closing-day box, whose keys are its own; P alone is no command.
  EXPECT_TRUE(model->KeyDown(vk::kP, KeyFocus::kElsewhere, true, false));
  EXPECT_TRUE(model->KeyDown(vk::kP, KeyFocus::kTypeSelector, true, false));
  EXPECT_FALSE(model->KeyDown(vk::kP, KeyFocus::kClosingDayBox, true, false));
  model->KeyDown(vk::kP, KeyFocus::kElsewhere, false, false);
  EXPECT_EQ(shell.print_dialogs, 3);
  const std::vector<PrintPage> pages = model->PrintPages({3000, 2000, 300, 300});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(files(), before);
  EXPECT_EQ(Text(3, 1), Sjis("夜勤"));
  EXPECT_TRUE(shell.messages.empty());
  // An area with no room is reported, and nothing is printed.
  EXPECT_TRUE(model->PrintPages({0, 0, 300, 300}).empty());
  EXPECT_EQ(shell.messages.size(), 1u);
  model->PrintFailed();
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[1].text, "印刷できませんでした。プリンターの設定を確かめてください.");
}

TEST_F(MainWindowModelTest, HolidayHeadersAreRedAndTheMouseOverThemNamesTheHoliday) {
  Start();
  for (int i = 0; i < 3; ++i) model->MonthButtonClicked(MonthStep::kNext);
  ASSERT_EQ(roster().month_label, "2026/09");  // 1 September 2026 is a Tuesday
  const struct {
    int col, row;
    Colour colour;  // of the day header
    const char* hint;
  } cases[] = {
      {21, 0, colours::kRed, "9/21 敬老の日"},
      {22, 0, colours::kRed, "9/22 国民の休日"},  // between two holidays
      {23, 0, colours::kRed, "9/23 秋分の日"},
      {24, 0, colours::kBlack, "当月保存"},  // a Thursday: the hint stays
      {19, 0, colours::kBlue, "当月保存"},   // a Saturday
      {20, 0, colours::kRed, "当月保存"},    // a Sunday
      {21, 1, colours::kRed, "当月保存"},    // below the holiday's header
      {0, 0, colours::kBlack, "当月保存"},   // the corner
  };
  for (const auto& c : cases) {
    model->MouseMoved(HintArea::kSaveButton, 3);
    const int refreshes = shell.refreshes;
    model->RosterMouseMoved(shell.CentreOf(c.col, c.row));
    EXPECT_EQ(model->hint(), c.hint) << c.col << "," << c.row;
    EXPECT_EQ(shell.refreshes > refreshes, c.hint != std::string("当月保存")) << c.col;
    EXPECT_EQ(model->PaintRosterCell(c.col, 0, shell.RosterCellRect(c.col, 0), {}).text_colour,
              c.colour)
        << c.col;
  }
  // The header text stays as it is written.
  EXPECT_EQ(Text(21, 0), "21\r\n" + Sjis("月"));
  // Beside the grid nothing is found, and the hint stays.
  model->RosterMouseMoved({-5, -5});
  EXPECT_EQ(model->hint(), "当月保存");

  // With the closing day 25 the period starts on 26 August: 敬老の日 moves
  // to column 27.
  model->ClosingDayBoxEntered();
  model->ClosingDayEdited("25");
  model->ClosingDayBoxLeft();
  ASSERT_TRUE(Text(1, 0).starts_with("26\r\n"));
  model->RosterMouseMoved(shell.CentreOf(27, 0));
  EXPECT_EQ(model->hint(), "9/21 敬老の日");
  EXPECT_EQ(model->PaintRosterCell(27, 0, shell.RosterCellRect(27, 0), {}).text_colour,
            colours::kRed);
  EXPECT_EQ(model->PaintRosterCell(21, 0, shell.RosterCellRect(21, 0), {}).text_colour,
            colours::kBlack);  // 15 September, a Tuesday
}

// The shell measures (here 15 pixels a double-byte character, 8 a single
// one); the model says where a text too wide for its cell starts, and the
// hint shows it whole.
TEST_F(MainWindowModelTest, ANameTooWideForItsCellStartsAtItsFirstCharacterAndIsHinted) {
  Start();
  roster().grid.SetText(3, 1, Sjis("日勤"));
  roster().grid.SetText(4, 1, Sjis("日"));
  roster().grid.SetText(0, 2, Sjis("長谷川 健太郎"));
  const struct {
    int col, row;
    TextAlignment alignment;
    const char* hint;
  } cases[] = {
      {3, 1, TextAlignment::kLeft, "日勤"},            // 30 pixels in 19
      {4, 1, TextAlignment::kCentre, "当月保存"},      // 15 in 19: the hint stays
      {33, 0, TextAlignment::kTopLeft, "日勤"},        // a type's header, 30 in 21
      {36, 0, TextAlignment::kTopCentre, "当月保存"},  // "日" on the second line
      {0, 2, TextAlignment::kLeft, "長谷川 健太郎"},   // 98 in 70
      {0, 1, TextAlignment::kCentre, "当月保存"},
      {5, 1, TextAlignment::kCentre, "当月保存"},  // empty
  };
  for (const auto& c : cases) {
    model->MouseMoved(HintArea::kSaveButton, 3);
    EXPECT_EQ(
        model->PaintRosterCell(c.col, c.row, shell.RosterCellRect(c.col, c.row), {}).alignment,
        c.alignment)
        << c.col << "," << c.row;
    model->RosterMouseMoved(shell.CentreOf(c.col, c.row));
    EXPECT_EQ(model->hint(), c.hint) << c.col << "," << c.row;
  }
  // The totals' labels are as wide as the names: "日勤" fits there.
  EXPECT_EQ(model->PaintTotalsCell(0, 1, Rect{0, 0, 70, 21}, {}).alignment, TextAlignment::kCentre);
  EXPECT_EQ(model->PaintTotalsCell(0, 1, Rect{0, 0, 19, 21}, {}).alignment, TextAlignment::kLeft);
}

TEST_F(MainWindowModelTest, AnErrorIsReportedAndTheWindowGoesOn) {
  Start();
  // A directory where the month file belongs: the save fails.
  std::filesystem::create_directory(dir.File("202606.txt"));
  Press(MouseButton::kLeft, 3, 1);
  model->SaveClicked();
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].icon, MessageIcon::kError);
  EXPECT_EQ(shell.messages[0].caption, "ロタブ");
  EXPECT_FALSE(shell.messages[0].text.empty());
  Press(MouseButton::kLeft, 4, 1);
  EXPECT_EQ(Text(4, 1), Sjis("日勤"));
}

TEST_F(MainWindowModelTest, TheClosingDayBoxTakesDigitsAndFillsAnEmptiedBoxOnLeaving) {
  Start();
  model->ClosingDayBoxEntered();
  // BackSpace twice on "20", then 2 and 5.
  const std::pair<const char*, const char*> typed[] = {
      {"2", "2"},   {"", ""},      {"2", "2"}, {"25", "25"}, {"+5", "25"}, {" 5", "25"},
      {"2a", "25"}, {"123", "25"}, {"0", "0"}, {"05", "05"}, {"0", "0"},   {"", ""},
  };
  for (const auto& [text, shown] : typed) EXPECT_EQ(model->ClosingDayEdited(text), shown) << text;
  model->ClosingDayBoxLeft();
  EXPECT_EQ(roster().closing_day, "1");
  EXPECT_TRUE(Text(1, 0).starts_with("2\r\n"));  // the period starts on 2 May
  EXPECT_TRUE(shell.messages.empty());

  // Closed while the box is empty, it is stored as day 1, not as the month end.
  model->ClosingDayEdited("");
  model->Closing({10, 10});
  EXPECT_EQ(platform::ReadProfileString(dir.File("init.ini"), "rotab", "sime", "?"), "1");
}

TEST(ErrorReportText, AppendsAFullStopAfterCharactersThatSortAfterIt) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"I/O エラー 5", "I/O エラー 5."},
      {"書き込めません", "書き込めません."},
      {"done.", "done."},
      {"ends with a blank ", "ends with a blank "},
      {"(closing)", "(closing)"},
      {"", ""},
      {"𠮷", "𠮷."},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorReportText(c.message), c.shown) << c.message;
}

}  // namespace
}  // namespace rotab
