// What each cell of the two grids looks like.
#include <gtest/gtest.h>

#include "core/day_headers.h"
#include "platform/cp932.h"
#include "test_support/roster_builder.h"
#include "window/cell_look.h"

namespace rotab {
namespace {

std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

TEST(CellLook, RosterBackgroundsByKindMarkEditCellAndSelection) {
  Roster roster = testing::MakeRoster({"A", "B", "C"}, {"X"}, 30);
  roster.grid.SetMark(3, 1, 1);
  roster.grid.SetMark(4, 1, 2);
  roster.grid.SetMark(5, 2, 1);
  roster.grid.SetText(6, 0, "6");  // no weekday colour in this test
  roster.edit_col = 6;
  roster.edit_row = 2;
  const struct {
    int col, row;
    bool selected;
    Colour background, text;
  } cases[] = {
      {1, 0, false, FromRgb(224, 224, 220), colours::kBlack},     // header
      {6, 0, false, FromRgb(224, 255, 255), colours::kBlack},     // header of the edit column
      {0, 0, false, FromRgb(224, 224, 220), colours::kBlack},     // the corner
      {0, 1, false, FromRgb(224, 224, 220), colours::kBlack},     // name
      {0, 2, true, FromRgb(224, 255, 255), colours::kBlack},      // name of the edit row
      {3, 1, false, FromRgb(224, 200, 48), colours::kBlack},      // mark 1
      {4, 1, false, FromRgb(224, 224, 144), colours::kBlack},     // mark 2
      {7, 1, false, FromRgb(248, 248, 248), colours::kBlack},     // plain day
      {33, 1, false, FromRgb(248, 248, 248), colours::kBlack},    // count
      {6, 2, true, FromRgb(234, 234, 234), FromRgb(0, 60, 185)},  // selected in the edit row
      {5, 2, true, FromRgb(242, 218, 34), FromRgb(0, 60, 185)},   // ... with mark 1
      {4, 1, true, FromRgb(224, 224, 144), colours::kBlack},      // selected, other row
  };
  for (const auto& c : cases) {
    const CellLook look = RosterCellLook(roster, c.col, c.row, c.selected);
    EXPECT_EQ(look.background, c.background) << c.col << "," << c.row;
    EXPECT_EQ(look.text_colour, c.text) << c.col << "," << c.row;
    EXPECT_EQ(look.font, FontRole::kCell);
  }
}

TEST(CellLook, DayHeadersAreColouredByWeekdayAndShortOnesStandLow) {
  Roster roster = testing::MakeRoster({"A"}, {}, 30);
  roster.grid.SetText(6, 0, "6\r\n" + Sjis("土"));
  roster.grid.SetText(7, 0, "7\r\n" + Sjis("日"));
  roster.grid.SetText(8, 0, "8\r\n" + Sjis("月"));
  roster.grid.SetText(36, 0, Sjis("日"));  // a type named "日"
  roster.grid.SetText(33, 0, Sjis("日勤"));
  EXPECT_EQ(RosterCellLook(roster, 6, 0, false).text_colour, colours::kBlue);
  EXPECT_EQ(RosterCellLook(roster, 7, 0, false).text_colour, colours::kRed);
  EXPECT_EQ(RosterCellLook(roster, 8, 0, false).text_colour, colours::kBlack);
  const CellLook type_header = RosterCellLook(roster, 36, 0, false);
  EXPECT_EQ(type_header.text_colour, colours::kBlack);
  EXPECT_EQ(type_header.text, "\r\n" + Sjis("日"));  // one character: on the second line
  EXPECT_EQ(type_header.alignment, TextAlignment::kTopCentre);
  EXPECT_EQ(RosterCellLook(roster, 33, 0, false).text, Sjis("日勤"));
  EXPECT_EQ(HeaderTextAsDrawn("\r\n" + Sjis("希")), "\r\n" + Sjis("希"));
  EXPECT_EQ(HeaderTextAsDrawn(""), "\r\n");
}

TEST(CellLook, ATextTooWideForItsCellStartsAtTheLeftEdgeAtTheSameHeight) {
  const struct {
    TextAlignment centred;
    int text_width, cell_width;
    TextAlignment drawn;
  } cases[] = {
      {TextAlignment::kCentre, 19, 19, TextAlignment::kCentre},  // just fits
      {TextAlignment::kCentre, 20, 19, TextAlignment::kLeft},
      {TextAlignment::kTopCentre, 30, 21, TextAlignment::kTopLeft},
      {TextAlignment::kTopCentre, 15, 21, TextAlignment::kTopCentre},
      {TextAlignment::kBottomCentre, 24, 19, TextAlignment::kBottomLeft},
  };
  for (const auto& c : cases) {
    CellLook look;
    look.text = Sjis("日勤");
    look.alignment = c.centred;
    FitTextToCell(look, c.text_width, c.cell_width);
    EXPECT_EQ(look.alignment, c.drawn) << c.text_width << " in " << c.cell_width;
  }
  CellLook empty;
  FitTextToCell(empty, 40, 19);
  EXPECT_EQ(empty.alignment, TextAlignment::kCentre);
}

TEST(CellLook, PublicHolidaysAreRedLikeSundaysAlsoOnASaturday) {
  // January 2028 opens on a Saturday that is 元日; 10 January is 成人の日.
  Roster roster = testing::MakeRoster({"A"}, {});
  roster.target_month = Date{2028, 1, 1};
  WriteDayHeaders(roster);
  const std::string first_header = roster.grid.Text(1, 0);
  EXPECT_EQ(first_header, "1\r\n" + Sjis("土"));
  const struct {
    int col;
    Colour colour;
  } cases[] = {
      {1, colours::kRed},     // 元日, a Saturday
      {2, colours::kRed},     // Sunday
      {3, colours::kBlack},   // Monday
      {8, colours::kBlue},    // Saturday
      {10, colours::kRed},    // 成人の日, a Monday
      {11, colours::kBlack},  // Tuesday
  };
  for (const auto& c : cases)
    EXPECT_EQ(RosterCellLook(roster, c.col, 0, false).text_colour, c.colour) << c.col;
  // Only the colour changes: the header reads as it is written.
  EXPECT_EQ(RosterCellLook(roster, 1, 0, false).text, first_header);
  EXPECT_EQ(RosterCellLook(roster, 1, 1, false).text_colour, colours::kBlack);

  // Before the first month switch the headers tell no date: the weekday
  // names alone colour them.
  roster.target_month.reset();
  EXPECT_EQ(RosterCellLook(roster, 1, 0, false).text_colour, colours::kBlue);
  EXPECT_EQ(RosterCellLook(roster, 10, 0, false).text_colour, colours::kBlack);
}

TEST(CellLook, TotalsLabelsNeverShowTheSelectionValuesStandOnTheBottom) {
  Roster roster = testing::MakeRoster({"A"}, {"X"});
  roster.totals.SetText(0, 1, "X");
  roster.totals.SetText(5, 1, "2");
  const CellLook label = TotalsCellLook(roster, 0, 1, true, true);
  EXPECT_EQ(label.background, colours::kFixedCell);
  EXPECT_EQ(label.font, FontRole::kCellBold);
  EXPECT_FALSE(label.focus_rectangle);
  const CellLook value = TotalsCellLook(roster, 5, 1, true, true);
  EXPECT_EQ(value.text, "2");
  EXPECT_EQ(value.background, FromRgb(234, 234, 234));
  EXPECT_EQ(value.alignment, TextAlignment::kBottomCentre);
  EXPECT_TRUE(value.focus_rectangle);
  EXPECT_EQ(TotalsCellLook(roster, 6, 1, false, false).background, FromRgb(248, 248, 248));
}

TEST(CellLook, ADayShortOfItsNeedStandsOutFromEveryOtherLook) {
  Roster roster = testing::MakeRoster({"A"}, {"X"});
  roster.totals.SetText(5, 1, "1");
  const CellLook short_cell = TotalsCellLook(roster, 5, 1, false, false, true);
  EXPECT_EQ(short_cell.text, "1");
  EXPECT_EQ(short_cell.text_colour, colours::kShortfallText);
  const CellLook short_selected = TotalsCellLook(roster, 5, 1, true, false, true);
  EXPECT_EQ(short_selected.text_colour, colours::kShortfallText);
  // Neither background is any other cell's.
  for (Colour background : {short_cell.background, short_selected.background}) {
    for (Colour other :
         {colours::kValueCell, colours::kValueCell ^ colours::kSelectionXor, colours::kFixedCell,
          colours::kEditCellHeader, colours::kMark1, colours::kMark2,
          colours::kMark1 ^ colours::kSelectionXor, colours::kMark2 ^ colours::kSelectionXor}) {
      EXPECT_NE(background, other);
    }
  }
  // A label never shows it.
  EXPECT_EQ(TotalsCellLook(roster, 0, 1, false, false, true).background, colours::kFixedCell);
}

}  // namespace
}  // namespace rotab
