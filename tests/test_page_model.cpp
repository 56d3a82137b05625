// The printed pages: what each page lists, where, and that it fits the paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "core/day_headers.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "print/page_model.h"
#include "test_support/print_roster.h"

namespace rotab {
namespace {

using testing::MakePrintRoster;

std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

// Printable areas: the paper less 5 mm on every side.
PrintArea Paper(double width_mm, double height_mm, int dpi_x = 600, int dpi_y = 600) {
  return {static_cast<int>((width_mm - 10) / 25.4 * dpi_x),
          static_cast<int>((height_mm - 10) / 25.4 * dpi_y), dpi_x, dpi_y};
}
const PrintArea kA4Landscape = Paper(297, 210);

double Points(int device_units, int dpi) { return device_units * 72.0 / dpi; }

std::vector<const PrintItem*> TextsOf(const PrintPage& page, const std::string& text) {
  std::vector<const PrintItem*> found;
  for (const PrintItem& item : page.items) {
    if (item.kind == PrintItemKind::kText && item.text == text) found.push_back(&item);
  }
  return found;
}

// The one text item of a text on a page; fails the test when there is none
// or more than one.
const PrintItem& OnlyText(const PrintPage& page, const std::string& text) {
  static const PrintItem none;
  const auto found = TextsOf(page, text);
  EXPECT_EQ(found.size(), 1u) << platform::Cp932ToUtf8(text);
  return found.empty() ? none : *found.front();
}

bool Contains(const PageRect& outer, const PageRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

// The cell boxes of a page, found from its texts: a column by its day
// header's number (or count header), a row by its staff name (or totals label).
struct Grid {
  std::map<int, std::pair<int, int>> column_x;  // roster column -> left, right
  std::map<int, std::pair<int, int>> row_y;     // staff row -> top, bottom
};

void ExpectInCell(const PrintItem& item, std::pair<int, int> x, std::pair<int, int> y,
                  const std::string& what) {
  EXPECT_GE(item.box.x, x.first) << what;
  EXPECT_LE(item.box.Right(), x.second) << what;
  EXPECT_GE(item.box.y, y.first) << what;
  EXPECT_LE(item.box.Bottom(), y.second) << what;
}

class PageModelTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetTodayForTesting(platform::CalendarDay{2026, 12, 13}); }
  void TearDown() override { platform::SetTodayForTesting(std::nullopt); }
};

TEST_F(PageModelTest, EveryNameTypeAndTotalStandsInItsCell) {
  const Roster roster = MakePrintRoster();
  const std::vector<PrintPage> pages = LayOutPrintPages(roster, kA4Landscape);
  ASSERT_EQ(pages.size(), 1u);
  const PrintPage& page = pages[0];

  EXPECT_EQ(PrintTitle(roster), Sjis("2026年12月 勤務表（12月1日〜12月31日）"));
  const PrintItem& title = OnlyText(page, PrintTitle(roster));
  const PrintItem& date = OnlyText(page, Sjis("印刷日 2026年12月13日"));
  EXPECT_TRUE(title.bold);
  EXPECT_EQ(date.alignment, PrintAlignment::kRight);
  EXPECT_GT(date.box.Right(), title.box.Right());

  // Columns: each day's number and weekday head its column.
  const RosterGrid& grid = roster.grid;
  std::map<int, PageRect> column;
  int header_bottom = 0;
  for (int col = 1; col <= 31; ++col) {
    const std::string& header = grid.Text(col, 0);
    const std::size_t br = header.find("\r\n");
    const auto numbers = TextsOf(page, header.substr(0, br));
    // "1" to "6" are also counts: the day number is the one in the header row.
    const PrintItem* number = *std::min_element(
        numbers.begin(), numbers.end(), [](auto* a, auto* b) { return a->box.y < b->box.y; });
    column[col] = number->box;
    header_bottom = std::max(header_bottom, number->box.Bottom());
    EXPECT_GT(number->box.y, title.box.y);
  }
  for (int col = 2; col <= 31; ++col) EXPECT_GE(column[col].x, column[col - 1].Right()) << col;
  // Count columns, headed by "希" and the type names, right of the days.
  const std::vector<std::string> count_headers = {
      Sjis("希"), Sjis("日勤"), Sjis("夜勤"), Sjis("早"), Sjis("遅"), Sjis("休"), Sjis("明")};
  for (int k = 0; k < 7; ++k) {
    const auto found = TextsOf(page, count_headers[k]);
    const PrintItem* header = *std::min_element(
        found.begin(), found.end(), [](auto* a, auto* b) { return a->box.y < b->box.y; });
    column[RosterGrid::kMarkCountColumn + k] = header->box;
    EXPECT_GE(header->box.x, column[31].Right());
  }

  // Rows: each name once, left of the days, in list order.
  int last_top = header_bottom - 1;
  for (int row = 1; row <= 20; ++row) {
    const PrintItem& name = OnlyText(page, grid.Text(0, row));
    EXPECT_EQ(name.alignment, PrintAlignment::kLeft);
    EXPECT_LE(name.box.Right(), column[1].x);
    EXPECT_GT(name.box.y, last_top);
    last_top = name.box.y;
    const std::pair<int, int> y{name.box.y, name.box.Bottom()};
    // Every text in this row's band is the cell of the column it stands in.
    std::map<int, std::string> shown;
    for (const PrintItem& item : page.items) {
      if (item.kind != PrintItemKind::kText || item.box.y != name.box.y || &item == &name) continue;
      for (const auto& [col, box] : column) {
        if (item.box.x >= box.x && item.box.Right() <= box.Right()) shown[col] = item.text;
      }
    }
    for (int col = 1; col < RosterGrid::kColumns; ++col) {
      if (col > RosterGrid::kFirstTypeCountColumn + 5) break;
      const std::string expected = grid.Text(col, row);
      EXPECT_EQ(shown.count(col) ? shown[col] : "", expected) << "row " << row << " col " << col;
      if (!expected.empty()) {
        const PrintItem* cell = nullptr;
        for (const PrintItem* item : TextsOf(page, expected)) {
          if (item->box.y == y.first && item->box.x >= column[col].x &&
              item->box.Right() <= column[col].Right())
            cell = item;
        }
        ASSERT_NE(cell, nullptr);
        ExpectInCell(*cell, {column[col].x, column[col].Right()}, y, "cell");
      }
    }
  }

  // The per-day totals: under the last staff row, labels left, counts in
  // the day columns.
  const PrintItem& last_name = OnlyText(page, grid.Text(0, 20));
  int totals_top = last_name.box.Bottom();
  for (int r = 0; r < 7; ++r) {
    const std::string& label = roster.totals.Text(0, r);
    const auto labels = TextsOf(page, label);
    const PrintItem* label_item = nullptr;
    for (const PrintItem* item : labels) {
      if (item->box.y >= totals_top && item->box.Right() <= column[1].x) label_item = item;
    }
    ASSERT_NE(label_item, nullptr) << r;
    EXPECT_TRUE(label_item->bold);
    totals_top = label_item->box.Bottom();
    for (int col = 1; col <= 31; ++col) {
      const std::string& total = roster.totals.Text(col, r);
      const PrintItem* found = nullptr;
      for (const PrintItem& item : page.items) {
        if (item.kind == PrintItemKind::kText && item.box.y == label_item->box.y &&
            item.box.x >= column[col].x && item.box.Right() <= column[col].Right())
          found = &item;
      }
      EXPECT_EQ(found ? found->text : "", total) << "totals row " << r << " col " << col;
    }
  }
}

// Every item of every page lies inside the printable area, pens included.
void ExpectInsideArea(const std::vector<PrintPage>& pages, const PrintArea& area) {
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const PrintItem& item : pages[p].items) {
      const int half_pen =
          item.kind == PrintItemKind::kRectangle || item.kind == PrintItemKind::kLine
              ? (item.pen + 1) / 2
              : 0;
      EXPECT_GE(item.box.x - half_pen, 0) << "page " << p + 1;
      EXPECT_GE(item.box.y - half_pen, 0) << "page " << p + 1;
      EXPECT_LE(item.box.Right() + half_pen, area.width) << "page " << p + 1;
      EXPECT_LE(item.box.Bottom() + half_pen, area.height) << "page " << p + 1;
      EXPECT_GE(item.box.width, 0);
      EXPECT_GE(item.box.height, 0);
      if (item.kind == PrintItemKind::kText) {
        EXPECT_GT(item.text_size, 0);
      }
    }
  }
}

// The smallest text of the day cells, in points.
double SmallestCellText(const PrintPage& page, const Roster& roster, const PrintArea& area) {
  double smallest = 1000;
  for (const PrintItem& item : page.items) {
    if (item.kind != PrintItemKind::kText) continue;
    for (int k = 0; k < roster.types.Count(); ++k) {
      if (item.text == roster.types.TypeAt(k))
        smallest = std::min(smallest, Points(item.text_size, area.dots_per_inch_y));
    }
  }
  return smallest;
}

TEST_F(PageModelTest, AFullMonthFitsOnePageOfEveryUsualPaper) {
  const Roster roster = MakePrintRoster();
  const struct {
    const char* paper;
    PrintArea area;
    double least_points;
  } cases[] = {
      {"A4 landscape", kA4Landscape, 8.0},
      {"A4 landscape 300 dpi", Paper(297, 210, 300, 300), 8.0},
      {"A4 landscape 600x300 dpi", Paper(297, 210, 600, 300), 8.0},
      {"A4 landscape, 10 mm margins", Paper(287, 200), 8.0},
      {"A3 landscape", Paper(420, 297), 10.0},
      {"A3 portrait", Paper(297, 420), 8.0},
      {"A4 portrait", Paper(210, 297), 5.5},
      {"Letter landscape 72 dpi", Paper(279.4, 215.9, 72, 72), 8.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paper);
    const std::vector<PrintPage> pages = LayOutPrintPages(roster, c.area);
    ASSERT_EQ(pages.size(), 1u);
    ExpectInsideArea(pages, c.area);
    EXPECT_GE(SmallestCellText(pages[0], roster, c.area), c.least_points);
    for (int row = 1; row <= 20; ++row) OnlyText(pages[0], roster.grid.Text(0, row));
    OnlyText(pages[0], PrintTitle(roster));
    // One page: no page number.
    EXPECT_TRUE(TextsOf(pages[0], "1 / 1").empty());
  }
}

TEST_F(PageModelTest, RowsGoOnToMorePagesThatRepeatTheHeaders) {
  const Roster roster = MakePrintRoster();
  // Paper as wide as A4 but less than two thirds as high: the text shrinks
  // to 8 pt, and then the rows go on.
  const PrintArea strip = Paper(297, 130);
  const std::vector<PrintPage> pages = LayOutPrintPages(roster, strip);
  ASSERT_GE(pages.size(), 2u);
  ExpectInsideArea(pages, strip);
  EXPECT_GE(SmallestCellText(pages[0], roster, strip), 8.0);
  const std::string count = std::to_string(pages.size());
  std::map<int, int> name_pages;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    const PrintPage& page = pages[p];
    OnlyText(page, PrintTitle(roster));
    OnlyText(page, std::to_string(p + 1) + " / " + count);
    // The day headers: every weekday name of the month, 31 in all.
    int weekdays = 0;
    for (const char* day : {"日", "月", "火", "水", "木", "金", "土"})
      weekdays += static_cast<int>(TextsOf(page, Sjis(day)).size());
    EXPECT_EQ(weekdays, 31);
    for (int row = 1; row <= 20; ++row) {
      if (!TextsOf(page, roster.grid.Text(0, row)).empty()) name_pages[row] = static_cast<int>(p);
    }
    // The totals come once, on the last page: their label "希" stands there
    // beside the mark count's header.
    EXPECT_EQ(TextsOf(page, roster.totals.Text(0, 0)).size(), p + 1 == pages.size() ? 2u : 1u);
  }
  // Every name once, in order across the pages.
  ASSERT_EQ(name_pages.size(), 20u);
  for (int row = 2; row <= 20; ++row) EXPECT_GE(name_pages[row], name_pages[row - 1]);
}

// The grey of the fill under a box, white where there is none.
int GreyUnder(const PrintPage& page, const PageRect& box) {
  int grey = 255;
  for (const PrintItem& item : page.items) {
    if (item.kind == PrintItemKind::kFill && item.grey != 0 && Contains(item.box, box))
      grey = item.grey;
  }
  return grey;
}

// The topmost text item of a text: a day number in the header row, a name
// rather than the same words further down.
const PrintItem* Topmost(const PrintPage& page, const std::string& text) {
  const PrintItem* found = nullptr;
  for (const PrintItem* item : TextsOf(page, text)) {
    if (found == nullptr || item->box.y < found->box.y) found = item;
  }
  return found;
}

// The legend's square of an entry: the rectangle left of its words.
PageRect LegendSquare(const PrintPage& page, const char* words) {
  const PrintItem& text = OnlyText(page, Sjis(words));
  PageRect square;
  for (const PrintItem& item : page.items) {
    if (item.kind == PrintItemKind::kRectangle && item.box.y == text.box.y &&
        item.box.Right() <= text.box.x && item.box.x > square.x)
      square = item.box;
  }
  return square;
}

TEST_F(PageModelTest, EachKindOfDayHasOneGreyFromHeaderToLegend) {
  // November 2026: the 3rd (a Tuesday) and the 23rd (a Monday) are
  // holidays; the 7th is a Saturday, the 8th a Sunday, the 2nd a Monday.
  const Roster roster = MakePrintRoster(3, Date{2026, 11, 1});
  const PrintPage page = LayOutPrintPages(roster, kA4Landscape).at(0);
  const PrintItem* name = Topmost(page, roster.grid.Text(0, 2));
  const PrintItem* totals_label = nullptr;  // the last totals row
  for (const PrintItem* item : TextsOf(page, roster.totals.Text(0, 6)))
    if (item->box.x < name->box.Right()) totals_label = item;
  ASSERT_NE(totals_label, nullptr);
  const struct {
    int col;
    const char* legend;  // nullptr: a weekday, white
    bool bold;
  } days[] = {{2, nullptr, false},
              {7, "土曜", false},
              {8, "日曜・祝日", true},
              {3, "日曜・祝日", true},
              {23, "日曜・祝日", true}};
  std::map<std::string, int> class_grey;
  for (const auto& day : days) {
    SCOPED_TRACE(day.col);
    const std::string& header = roster.grid.Text(day.col, 0);
    const PrintItem* number = Topmost(page, header.substr(0, header.find("\r\n")));
    const PrintItem* weekday = nullptr;
    for (const PrintItem* item : TextsOf(page, header.substr(header.find("\r\n") + 2)))
      if (item->box.x == number->box.x && item->box.y > number->box.y) weekday = item;
    ASSERT_NE(weekday, nullptr);
    EXPECT_EQ(weekday->bold, day.bold);
    const PageRect body{number->box.x + 1, name->box.y + 1, number->box.width - 2,
                        name->box.height - 2};
    const PageRect totals{number->box.x + 1, totals_label->box.y + 1, number->box.width - 2,
                          totals_label->box.height - 2};
    const int grey = GreyUnder(page, number->box);
    EXPECT_EQ(GreyUnder(page, body), grey);
    EXPECT_EQ(GreyUnder(page, totals), grey);
    if (day.legend == nullptr) {
      EXPECT_EQ(grey, 255);
      continue;
    }
    const PageRect square = LegendSquare(page, day.legend);
    EXPECT_EQ(GreyUnder(page, {square.x + 1, square.y + 1, 2, 2}), grey);
    class_grey[day.legend] = grey;
  }
  // Apart from white and from each other by more than a printer's halftone
  // blurs, and light enough for black text.
  EXPECT_LE(class_grey["土曜"], 255 - 35);
  EXPECT_LE(class_grey["日曜・祝日"], class_grey["土曜"] - 35);
  EXPECT_GE(class_grey["日曜・祝日"], 140);
}

TEST_F(PageModelTest, MarksAreBarsAboveTheTextSolidOrDashed) {
  const Roster roster = MakePrintRoster(20);
  const PrintPage page = LayOutPrintPages(roster, kA4Landscape).at(0);
  // Black fills are the marks' bars and nothing else.
  std::vector<const PrintItem*> bars;
  for (const PrintItem& item : page.items)
    if (item.kind == PrintItemKind::kFill && item.grey == 0) bars.push_back(&item);
  const auto bars_in = [&](const PageRect& cell) {
    std::vector<const PrintItem*> found;
    for (const PrintItem* bar : bars)
      if (Contains(cell, bar->box)) found.push_back(bar);
    return found;
  };
  int marked = 0;
  for (int row = 1; row <= 20; ++row) {
    const PrintItem* name = Topmost(page, roster.grid.Text(0, row));
    for (int col = 1; col <= 31; ++col) {
      const std::string& header = roster.grid.Text(col, 0);
      const PrintItem* number = Topmost(page, header.substr(0, header.find("\r\n")));
      const PageRect cell{number->box.x, name->box.y, number->box.width, name->box.height};
      const RequestMark mark = roster.grid.Mark(col, row);
      const auto found = bars_in(cell);
      SCOPED_TRACE(::testing::Message() << "col " << col << " row " << row);
      if (mark == 0) {
        EXPECT_TRUE(found.empty());
        continue;
      }
      ++marked;
      // One bar across the cell for level 1; dashes for level 2.
      if (mark == 1) {
        ASSERT_EQ(found.size(), 1u);
        EXPECT_GT(found[0]->box.width, cell.width / 2);
      } else {
        ASSERT_GE(found.size(), 3u);
        for (const PrintItem* dash : found) EXPECT_LT(dash->box.width, cell.width / 4);
      }
      // Above the cell's text, however wide (two-character types included),
      // and off the cell's lines.
      for (const PrintItem* bar : found) {
        EXPECT_GT(bar->box.y, cell.y);
        EXPECT_GT(bar->box.x, cell.x);
        EXPECT_LT(bar->box.Right(), cell.Right());
        for (const PrintItem* text : TextsOf(page, roster.grid.Text(col, row))) {
          if (!Contains(cell, text->box)) continue;
          const int text_top = text->box.y + (text->box.height - text->text_size) / 2;
          EXPECT_LT(bar->box.Bottom(), text_top);
        }
      }
    }
  }
  EXPECT_GT(marked, 10);
  // The legend shows both signs on white, and says what "希" counts.
  EXPECT_EQ(bars_in(LegendSquare(page, "希望休1")).size(), 1u);
  EXPECT_GE(bars_in(LegendSquare(page, "希望休2")).size(), 3u);
  EXPECT_EQ(GreyUnder(page, LegendSquare(page, "希望休1")), 255);
  OnlyText(page, Sjis("希＝希望休の数"));
}

TEST_F(PageModelTest, TheLegendStandsRightUnderTheTable) {
  const Roster roster = MakePrintRoster();
  for (const PrintArea& area : {kA4Landscape, Paper(210, 297), Paper(297, 130)}) {
    const std::vector<PrintPage> pages = LayOutPrintPages(roster, area);
    for (const PrintPage& page : pages) {
      // The lowest line of the table and the legend's first words.
      int table_bottom = 0;
      for (const PrintItem& item : page.items)
        if (item.kind == PrintItemKind::kLine || item.kind == PrintItemKind::kRectangle)
          if (item.box.y < OnlyText(page, Sjis("土曜")).box.y)
            table_bottom = std::max(table_bottom, item.box.Bottom());
      const PrintItem& legend = OnlyText(page, Sjis("土曜"));
      EXPECT_GT(legend.box.y, table_bottom);
      EXPECT_LT(legend.box.y - table_bottom, legend.box.height);
    }
  }
}

TEST_F(PageModelTest, TheTitleNamesThePeriodOfTheClosingRule) {
  Roster roster = MakePrintRoster(2);
  roster.closing_rule = ClosingRule::kClosingDay;
  roster.closing_day = "20";
  WriteDayHeaders(roster);
  EXPECT_EQ(PrintTitle(roster), Sjis("2026年12月 勤務表（11月21日〜12月20日）"));
  roster.target_month = Date{2027, 3, 1};
  roster.closing_day = "28";
  WriteDayHeaders(roster);
  EXPECT_EQ(PrintTitle(roster), Sjis("2027年3月 勤務表（3月1日〜3月28日）"));
  roster.target_month.reset();
  EXPECT_EQ(PrintTitle(roster), "");
}

TEST_F(PageModelTest, LongTextsShrinkThenEndInAnEllipsis) {
  Roster roster = MakePrintRoster(2);
  const std::string long_name = Sjis("寿限無寿限無五劫の擦り切れ海砂利水魚");
  roster.grid.SetText(0, 1, long_name);
  roster.grid.SetText(5, 2, Sjis("日勤夜勤早番"));
  const PrintPage page = LayOutPrintPages(roster, kA4Landscape).at(0);
  const PrintItem& other = OnlyText(page, roster.grid.Text(0, 2));
  const struct {
    std::string text;
    PrintAlignment alignment;
  } cases[] = {{long_name, PrintAlignment::kLeft}, {Sjis("日勤夜勤早番"), PrintAlignment::kCentre}};
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::Cp932ToUtf8(c.text));
    EXPECT_TRUE(TextsOf(page, c.text).empty());
    // The text's beginning and "…", smaller than the others, in its cell.
    const PrintItem* shown = nullptr;
    for (const PrintItem& item : page.items) {
      if (item.kind == PrintItemKind::kText && item.text.size() > 2 &&
          item.text.compare(item.text.size() - 2, 2, Sjis("…")) == 0 &&
          c.text.compare(0, item.text.size() - 2, item.text, 0, item.text.size() - 2) == 0)
        shown = &item;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->alignment, c.alignment);
    EXPECT_GE(shown->text.size(), 4u);
    EXPECT_LT(shown->text_size, other.text_size);
    // The name column did not grow past its limit.
    if (c.alignment == PrintAlignment::kLeft) {
      EXPECT_EQ(shown->box.Right(), other.box.Right());
    }
  }
}

TEST_F(PageModelTest, TheTeamNameLeadsTheTitleAndStampBoxesStandTopRight) {
  const Roster roster = MakePrintRoster();
  PrintOptions options;
  options.team_name = Sjis("3階東病棟");
  options.stamp_captions = {Sjis("作成者"), Sjis("師長"), Sjis("承認者")};
  const std::vector<PrintPage> pages = LayOutPrintPages(roster, kA4Landscape, options);
  ASSERT_EQ(pages.size(), 1u);
  ExpectInsideArea(pages, kA4Landscape);
  const PrintPage& page = pages[0];
  EXPECT_EQ(PrintTitle(roster, options.team_name),
            Sjis("3階東病棟　2026年12月 勤務表（12月1日〜12月31日）"));
  const PrintItem& title = OnlyText(page, PrintTitle(roster, options.team_name));
  const PrintItem& date = OnlyText(page, Sjis("印刷日 2026年12月13日"));
  const PrintItem* first_day = Topmost(page, "1");
  int left = kA4Landscape.width;
  int last_right = 0;
  for (const std::string& caption : options.stamp_captions) {
    SCOPED_TRACE(platform::Cp932ToUtf8(caption));
    const PrintItem& text = OnlyText(page, caption);
    // Its box: a rectangle around the caption with room below it for a seal.
    const PrintItem* box = nullptr;
    for (const PrintItem& item : page.items)
      if (item.kind == PrintItemKind::kRectangle && Contains(item.box, text.box)) box = &item;
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->box.height, text.box.height * 3);
    EXPECT_GT(box->box.x, last_right - 1);  // left to right in their order
    last_right = box->box.Right();
    left = std::min(left, box->box.x);
    EXPECT_LT(box->box.Bottom(), first_day->box.y);
  }
  EXPECT_LT(title.box.Right(), left);
  EXPECT_LT(date.box.Right(), left);
  EXPECT_GE(SmallestCellText(page, roster, kA4Landscape), 8.0);

  // None of it when nothing is set.
  const PrintPage plain = LayOutPrintPages(roster, kA4Landscape).at(0);
  for (const std::string& caption : options.stamp_captions)
    EXPECT_TRUE(TextsOf(plain, caption).empty());
  OnlyText(plain, PrintTitle(roster));
}

TEST_F(PageModelTest, AnAreaWithoutRoomIsAnError) {
  const Roster roster = MakePrintRoster(2);
  for (const PrintArea& area :
       {PrintArea{0, 0, 600, 600}, PrintArea{5000, 3000, 0, 0}, PrintArea{10, 10, 600, 600}}) {
    EXPECT_THROW(LayOutPrintPages(roster, area), Error);
  }
}

}  // namespace
}  // namespace rotab
