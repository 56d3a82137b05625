#include "print/page_model.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/date.h"
#include "core/day_headers.h"
#include "core/holidays.h"
#include "platform/cp932.h"
#include "platform/error.h"

namespace rotab {
namespace {

// Every size below is a multiple of the base size: the point size of the
// cells' text. The base size is the largest at which the month fits the
// page's width, up to kLargestBaseSize; a page too low for all rows first
// shrinks the text down to kSmallestSplitSize, then puts rows on more pages.
constexpr double kLargestBaseSize = 11.0;
constexpr double kSmallestSplitSize = 8.0;
// Kept free inside the printable area, so the halves of the pens on the
// outer lines stay on the page.
constexpr double kMarginPt = 2.0;

constexpr double kTitleSize = 1.4;
constexpr double kSmallTextSize = 0.9;  // print date, legend, page number
constexpr double kTitleRow = 2.0;
constexpr double kGap = 0.5;
constexpr double kHeaderRow = 2.6;
constexpr double kRow = 1.6;
constexpr double kLegendRow = 1.8;
constexpr double kFooterRow = 1.4;
constexpr double kDayColumn = 2.3;  // two full-width characters and their padding
constexpr double kCountColumn = 2.3;
constexpr double kLeastNameColumn = 5.0;
constexpr double kMostNameColumn = 9.0;
constexpr double kPadding = 0.05;  // on each side of a text in its cell
// A text wider than its cell shrinks to fit, down to this share of its
// size; what is still too wide is clipped.
constexpr double kLeastTextShare = 0.6;
constexpr double kMarkSign = 0.3;  // the side of the mark's corner square
constexpr double kThinPen = 0.4;   // points
constexpr double kThickPen = 1.0;

// Greys that a monochrome printer keeps apart, and black text reads on all.
constexpr int kWhite = 255;
constexpr int kSaturdayHeaderGrey = 225;
constexpr int kSundayHeaderGrey = 195;
constexpr int kSaturdayColumnGrey = 243;
constexpr int kSundayColumnGrey = 230;
constexpr int kMark1Grey = 170;
constexpr int kMark2Grey = 208;
constexpr int kFixedCellGrey = 240;  // the names' and the labels' cells

// The page's own words, UTF-8 here, CP932 in the items.
std::string Text(const char* utf8) { return platform::Utf8ToCp932(utf8); }

// The estimated width of a CP932 text in ems of its font: a double-byte
// character is one em, a half-width kana half, any other byte a little more
// than half (the digits of proportional faces). Generous, so that the
// estimate fits what the printer draws.
double TextEms(const std::string& text) {
  double ems = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ems += 1.0;
      ++i;
    } else if (c >= 0xA1 && c <= 0xDF) {
      ems += 0.5;
    } else {
      ems += 0.6;
    }
  }
  return ems;
}

// The part of a header before and after its CR LF.
std::string HeaderLine(const std::string& header, int line) {
  const std::size_t br = header.find("\r\n");
  if (br == std::string::npos) return line == 0 ? header : std::string();
  return line == 0 ? header.substr(0, br) : header.substr(br + 2);
}

std::string DateText(const Date& date, bool with_year) {
  std::string text;
  if (with_year) text = std::to_string(date.year) + "年";
  return text + std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
}

DayClass ClassOfColumn(const Roster& roster, int col) {
  if (const std::optional<Date> date = DateOfDayColumn(roster, col)) return DayClassOf(*date);
  // Without a date the weekday in the header still tells the weekend.
  const std::string weekday = HeaderLine(roster.grid.Text(col, 0), 1);
  if (weekday == Text("土")) return DayClass::kSaturday;
  if (weekday == Text("日")) return DayClass::kSundayOrHoliday;
  return DayClass::kWeekday;
}

// Lays out the pages of one roster on one area.
class PageLayout {
 public:
  PageLayout(const Roster& roster, const PrintArea& area) : roster_(roster), area_(area) {
    days_ = roster.grid.PeriodLength();
    types_ = roster.types.Count();
    staff_ = roster.grid.StaffCount();
    double name_ems = 0;
    for (int row = 1; row <= staff_; ++row)
      name_ems = std::max(name_ems, TextEms(roster.grid.Text(RosterGrid::kNameColumn, row)));
    name_column_ = std::clamp(name_ems + 2 * kPadding, kLeastNameColumn, kMostNameColumn);
    ChooseBaseSize();
    PlaceColumns();
  }

  std::vector<PrintPage> Pages() {
    // Staff rows fill the pages in turn; the totals rows stay together,
    // after the last staff row.
    std::vector<std::pair<int, int>> staff_on_page;  // first row, row count
    int row = 1;
    int room = rows_per_page_;
    staff_on_page.push_back({1, 0});
    while (row <= staff_) {
      if (room == 0) {
        staff_on_page.push_back({row, 0});
        room = rows_per_page_;
      }
      ++staff_on_page.back().second;
      ++row;
      --room;
    }
    const bool totals_apart = room < TotalsRows();
    const int page_count = static_cast<int>(staff_on_page.size()) + (totals_apart ? 1 : 0);
    std::vector<PrintPage> pages;
    for (int i = 0; i < page_count; ++i) {
      const bool last = i == page_count - 1;
      const auto [first, count] = i < static_cast<int>(staff_on_page.size())
                                      ? staff_on_page[i]
                                      : std::pair<int, int>{staff_ + 1, 0};
      pages.push_back(Page(first, count, last, i + 1, page_count));
    }
    return pages;
  }

 private:
  int TotalsRows() const { return 1 + types_; }
  double WidthUnits() const {
    return name_column_ + days_ * kDayColumn + (1 + types_) * kCountColumn;
  }
  // Title, day headers, the gap before the totals, legend and page number.
  static double FixedHeightUnits() {
    return kTitleRow + kGap + kHeaderRow + kGap + kGap + kLegendRow + kFooterRow;
  }
  double AvailableWidthPt() const {
    return area_.width * 72.0 / area_.dots_per_inch_x - 2 * kMarginPt;
  }
  double AvailableHeightPt() const {
    return area_.height * 72.0 / area_.dots_per_inch_y - 2 * kMarginPt;
  }

  void ChooseBaseSize() {
    const double width = AvailableWidthPt();
    const double height = AvailableHeightPt();
    if (width <= 0 || height <= 0 || area_.dots_per_inch_x <= 0 || area_.dots_per_inch_y <= 0)
      throw Error("印刷できる範囲がありません。用紙の設定を確かめてください");
    base_ = std::min(kLargestBaseSize, width / WidthUnits());
    const double all_rows = FixedHeightUnits() + (staff_ + TotalsRows()) * kRow;
    const double one_page = height / all_rows;
    if (one_page < base_) base_ = std::max(one_page, std::min(base_, kSmallestSplitSize));
    // A page holds at least the totals and one staff row.
    const double least_page = height / (FixedHeightUnits() + (TotalsRows() + 1) * kRow);
    base_ = std::min(base_, least_page);
    rows_per_page_ =
        static_cast<int>(std::floor((height / base_ - FixedHeightUnits()) / kRow + 1e-9));
    rows_per_page_ = std::max(rows_per_page_, TotalsRows() + 1);
    if (Y(base_) < 1) throw Error("印刷できる範囲がありません。用紙の設定を確かめてください");
  }

  // Edges in device units from sizes in points.
  int X(double pt) const {
    return static_cast<int>(std::lround(pt * area_.dots_per_inch_x / 72.0));
  }
  int Y(double pt) const {
    return static_cast<int>(std::lround(pt * area_.dots_per_inch_y / 72.0));
  }
  int Pen(double pt) const { return std::max(1, X(pt)); }

  void PlaceColumns() {
    // The grid stands centred in the width; edges[i] is column i's left edge.
    const double left = kMarginPt + (AvailableWidthPt() - WidthUnits() * base_) / 2;
    double x = left;
    column_edges_.push_back(X(x));
    x += name_column_ * base_;
    column_edges_.push_back(X(x));
    for (int d = 0; d < days_; ++d) {
      x += kDayColumn * base_;
      column_edges_.push_back(X(x));
    }
    for (int c = 0; c < 1 + types_; ++c) {
      x += kCountColumn * base_;
      column_edges_.push_back(X(x));
    }
  }
  // Column i of the printed grid: 0 names, 1..days the days, then the mark
  // count and the type counts.
  int ColumnLeft(int i) const { return column_edges_[i]; }
  int ColumnRight(int i) const { return column_edges_[i + 1]; }
  int GridLeft() const { return column_edges_.front(); }
  int GridRight() const { return column_edges_.back(); }
  int DaysRight() const { return column_edges_[1 + days_]; }
  // The roster grid's column of printed column i.
  int GridColumnOf(int i) const {
    if (i <= days_) return i;
    return RosterGrid::kMarkCountColumn + (i - days_ - 1);
  }

  PrintItem TextItem(const PageRect& box, std::string text, double size_pt,
                     PrintAlignment alignment, bool bold) const {
    // A text too wide for its box shrinks, within limits.
    const double room_pt = box.width * 72.0 / area_.dots_per_inch_x - 2 * kPadding * base_;
    const double ems = TextEms(text);
    if (ems * size_pt > room_pt && ems > 0)
      size_pt = std::max(size_pt * kLeastTextShare, room_pt / ems);
    PrintItem item;
    item.kind = PrintItemKind::kText;
    const int pad = alignment == PrintAlignment::kCentre ? 0 : X(kPadding * base_);
    item.box = {box.x + pad, box.y, box.width - 2 * pad, box.height};
    item.text = std::move(text);
    item.alignment = alignment;
    item.bold = bold;
    item.text_size = std::max(1, Y(size_pt));
    return item;
  }
  static PrintItem Fill(const PageRect& box, int grey) {
    PrintItem item;
    item.kind = PrintItemKind::kFill;
    item.box = box;
    item.grey = grey;
    return item;
  }
  static PrintItem Outline(const PageRect& box, int pen) {
    PrintItem item;
    item.kind = PrintItemKind::kRectangle;
    item.box = box;
    item.pen = pen;
    return item;
  }
  static PrintItem Line(int x1, int y1, int x2, int y2, int pen) {
    PrintItem item;
    item.kind = PrintItemKind::kLine;
    item.box = {x1, y1, x2 - x1, y2 - y1};
    item.pen = pen;
    return item;
  }

  // The small square in a marked cell's corner: filled for the first level,
  // hollow for the second.
  void AddMarkSign(std::vector<PrintItem>& signs, const PageRect& cell, RequestMark mark) const {
    const int inset = std::max(1, X(0.05 * base_));
    const int side = std::max(2, X(kMarkSign * base_));
    const PageRect sign{cell.x + inset, cell.y + inset, side, side};
    if (mark == 1) {
      signs.push_back(Fill(sign, 0));
    } else {
      signs.push_back(Outline(sign, Pen(kThinPen)));
    }
  }

  int ColumnShade(int day_col, bool header) const {
    switch (ClassOfColumn(roster_, day_col)) {
      case DayClass::kSaturday:
        return header ? kSaturdayHeaderGrey : kSaturdayColumnGrey;
      case DayClass::kSundayOrHoliday:
        return header ? kSundayHeaderGrey : kSundayColumnGrey;
      case DayClass::kWeekday:
        break;
    }
    return kWhite;
  }

  PrintPage Page(int first_row, int row_count, bool with_totals, int number, int count) const {
    std::vector<PrintItem> fills, lines, texts, signs;
    const RosterGrid& grid = roster_.grid;
    const int thin = Pen(kThinPen);
    const int thick = Pen(kThickPen);
    double y = kMarginPt;

    // The title and the print date.
    const PageRect title_box{GridLeft(), Y(y), GridRight() - GridLeft(),
                             Y(y + kTitleRow * base_) - Y(y)};
    texts.push_back(
        TextItem({title_box.x, title_box.y, (title_box.width * 3) / 4, title_box.height},
                 PrintTitle(roster_), kTitleSize * base_, PrintAlignment::kLeft, true));
    texts.push_back(TextItem(
        {title_box.x + title_box.width / 2, title_box.y, title_box.width / 2, title_box.height},
        Text("印刷日 ") + Text(DateText(Today(), true).c_str()), kSmallTextSize * base_,
        PrintAlignment::kRight, false));
    y += (kTitleRow + kGap) * base_;

    // The day headers.
    const int header_top = Y(y);
    const int header_bottom = Y(y + kHeaderRow * base_);
    const int header_middle = Y(y + kHeaderRow * base_ / 2);
    const int columns = static_cast<int>(column_edges_.size()) - 1;
    for (int i = 0; i < columns; ++i) {
      const PageRect cell{ColumnLeft(i), header_top, ColumnRight(i) - ColumnLeft(i),
                          header_bottom - header_top};
      if (i == 0) {
        fills.push_back(Fill(cell, kFixedCellGrey));
        texts.push_back(TextItem(cell, Text("氏名"), base_, PrintAlignment::kCentre, true));
      } else if (i <= days_) {
        const int shade = ColumnShade(i, true);
        if (shade != kWhite) fills.push_back(Fill(cell, shade));
        const bool sunday = ClassOfColumn(roster_, i) == DayClass::kSundayOrHoliday;
        const std::string& header = grid.Text(i, 0);
        texts.push_back(TextItem({cell.x, cell.y, cell.width, header_middle - cell.y},
                                 HeaderLine(header, 0), base_, PrintAlignment::kCentre, sunday));
        texts.push_back(TextItem({cell.x, header_middle, cell.width, cell.Bottom() - header_middle},
                                 HeaderLine(header, 1), base_, PrintAlignment::kCentre, sunday));
      } else {
        fills.push_back(Fill(cell, kFixedCellGrey));
        // The mark count's header is "希" on its second line, the types' their names.
        const std::string& header = grid.Text(GridColumnOf(i), 0);
        const std::string shown = HeaderLine(header, 0).empty() ? HeaderLine(header, 1) : header;
        texts.push_back(TextItem(cell, shown, base_, PrintAlignment::kCentre, true));
      }
    }
    y += kHeaderRow * base_;

    // The staff rows.
    const int staff_top = header_bottom;
    for (int k = 0; k < row_count; ++k) {
      const int row = first_row + k;
      const int top = Y(y + k * kRow * base_);
      const int bottom = Y(y + (k + 1) * kRow * base_);
      for (int i = 0; i < columns; ++i) {
        const PageRect cell{ColumnLeft(i), top, ColumnRight(i) - ColumnLeft(i), bottom - top};
        const int col = GridColumnOf(i);
        if (i == 0) {
          fills.push_back(Fill(cell, kFixedCellGrey));
          texts.push_back(TextItem(cell, grid.Text(col, row), base_, PrintAlignment::kLeft, false));
          continue;
        }
        if (i <= days_) {
          const RequestMark mark = grid.Mark(col, row);
          const int shade = mark == 1 ? kMark1Grey : mark == 2 ? kMark2Grey : ColumnShade(i, false);
          if (shade != kWhite) fills.push_back(Fill(cell, shade));
          if (mark == 1 || mark == 2) AddMarkSign(signs, cell, mark);
        }
        if (!grid.Text(col, row).empty())
          texts.push_back(
              TextItem(cell, grid.Text(col, row), base_, PrintAlignment::kCentre, false));
      }
    }
    y += row_count * kRow * base_;
    const int staff_bottom = Y(y);

    // The lines of the header and the staff rows: thick around them, below
    // the headers, right of the names and between the days and the counts.
    for (int k = 1; k < row_count; ++k) {
      const int line_y = Y(y - (row_count - k) * kRow * base_);
      lines.push_back(Line(GridLeft(), line_y, GridRight(), line_y, thin));
    }
    for (int i = 1; i < columns; ++i) {
      const bool heavy = i == 1 || i == days_ + 1;
      lines.push_back(
          Line(ColumnLeft(i), header_top, ColumnLeft(i), staff_bottom, heavy ? thick : thin));
    }
    lines.push_back(Line(GridLeft(), staff_top, GridRight(), staff_top, thick));
    lines.push_back(Outline(
        {GridLeft(), header_top, GridRight() - GridLeft(), staff_bottom - header_top}, thick));

    // The per-day totals, under the days.
    if (with_totals) {
      y += kGap * base_;
      const int totals_top = Y(y);
      for (int r = 0; r < TotalsRows(); ++r) {
        const int top = Y(y + r * kRow * base_);
        const int bottom = Y(y + (r + 1) * kRow * base_);
        for (int i = 0; i <= days_; ++i) {
          const PageRect cell{ColumnLeft(i), top, ColumnRight(i) - ColumnLeft(i), bottom - top};
          if (i == 0) {
            fills.push_back(Fill(cell, kFixedCellGrey));
            texts.push_back(
                TextItem(cell, roster_.totals.Text(0, r), base_, PrintAlignment::kLeft, true));
            continue;
          }
          const int shade = ColumnShade(i, false);
          if (shade != kWhite) fills.push_back(Fill(cell, shade));
          if (!roster_.totals.Text(i, r).empty())
            texts.push_back(
                TextItem(cell, roster_.totals.Text(i, r), base_, PrintAlignment::kCentre, false));
        }
        if (r > 0) lines.push_back(Line(GridLeft(), top, DaysRight(), top, thin));
      }
      y += TotalsRows() * kRow * base_;
      const int totals_bottom = Y(y);
      for (int i = 1; i <= days_; ++i)
        lines.push_back(
            Line(ColumnLeft(i), totals_top, ColumnLeft(i), totals_bottom, i == 1 ? thick : thin));
      lines.push_back(Outline(
          {GridLeft(), totals_top, DaysRight() - GridLeft(), totals_bottom - totals_top}, thick));
    }

    // The legend and the page number stand at the foot of the page.
    const double foot = AvailableHeightPt() + kMarginPt - (kLegendRow + kFooterRow) * base_;
    AddLegend(fills, lines, texts, signs, foot);
    if (count > 1) {
      const int top = Y(foot + kLegendRow * base_);
      texts.push_back(TextItem({GridLeft(), top, GridRight() - GridLeft(),
                                Y(foot + (kLegendRow + kFooterRow) * base_) - top},
                               std::to_string(number) + " / " + std::to_string(count),
                               kSmallTextSize * base_, PrintAlignment::kCentre, false));
    }

    PrintPage page;
    for (auto* part : {&fills, &lines, &texts, &signs})
      page.items.insert(page.items.end(), part->begin(), part->end());
    return page;
  }

  void AddLegend(std::vector<PrintItem>& fills, std::vector<PrintItem>& lines,
                 std::vector<PrintItem>& texts, std::vector<PrintItem>& signs,
                 double top_pt) const {
    struct Entry {
      int grey;
      RequestMark mark;
      const char* words;
    };
    const Entry entries[] = {{kSaturdayHeaderGrey, 0, "土曜"},
                             {kSundayHeaderGrey, 0, "日曜・祝日"},
                             {kMark1Grey, 1, "希望休1"},
                             {kMark2Grey, 2, "希望休2"}};
    const double swatch_top = top_pt + (kLegendRow - kRow) / 2 * base_;
    double x = GridLeft() * 72.0 / area_.dots_per_inch_x;
    for (const Entry& entry : entries) {
      const PageRect swatch{X(x), Y(swatch_top), X(x + kDayColumn * base_) - X(x),
                            Y(swatch_top + kRow * base_) - Y(swatch_top)};
      fills.push_back(Fill(swatch, entry.grey));
      lines.push_back(Outline(swatch, Pen(kThinPen)));
      if (entry.mark != 0) AddMarkSign(signs, swatch, entry.mark);
      x += (kDayColumn + 0.4) * base_;
      const std::string words = Text(entry.words);
      // Room to spare: a face's digits and middle dot may be wider than
      // the estimate, and nothing stands to the right.
      const double width = (TextEms(words) + 1.0) * kSmallTextSize * base_;
      texts.push_back(TextItem({X(x), swatch.y, X(x + width) - X(x), swatch.height}, words,
                               kSmallTextSize * base_, PrintAlignment::kLeft, false));
      x += width + 1.5 * base_;
    }
  }

  const Roster& roster_;
  PrintArea area_;
  int days_ = 0;
  int types_ = 0;
  int staff_ = 0;
  double name_column_ = kLeastNameColumn;
  double base_ = kLargestBaseSize;
  int rows_per_page_ = 0;
  std::vector<int> column_edges_;
};

}  // namespace

std::string PrintTitle(const Roster& roster) {
  if (!roster.target_month) return {};
  const Date month = *roster.target_month;
  std::string title = std::to_string(month.year) + "年" + std::to_string(month.month) + "月 勤務表";
  const std::optional<Date> first = DateOfDayColumn(roster, RosterGrid::kFirstDayColumn);
  const std::optional<Date> last = DateOfDayColumn(roster, roster.grid.PeriodLength());
  if (first && last) title += "（" + DateText(*first, false) + "〜" + DateText(*last, false) + "）";
  return platform::Utf8ToCp932(title);
}

std::vector<PrintPage> LayOutPrintPages(const Roster& roster, const PrintArea& area) {
  PageLayout layout(roster, area);
  return layout.Pages();
}

}  // namespace rotab
