#include "print/page_model.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/date.h"
#include "core/day_headers.h"
#include "core/holidays.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "print/page_text.h"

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
constexpr double kRow = 1.7;
constexpr double kLegendRow = 1.8;
constexpr double kFooterRow = 1.4;
constexpr double kDayColumn = 2.3;  // two full-width characters and their padding
constexpr double kCountColumn = 2.3;
constexpr double kLeastNameColumn = 5.0;
constexpr double kMostNameColumn = 9.0;
constexpr double kPadding = 0.05;  // on each side of a text in its cell
// A text wider than its cell shrinks to fit, down to this share of its
// size; what is still too wide is shortened with "…".
constexpr double kLeastTextShare = 0.6;
// A mark's bar runs along the top of its cell, in the band that a text of
// the base size, centred in a row, leaves free: (kRow - 1) / 2 above it.
constexpr double kMarkBarTop = 0.06;
constexpr double kMarkBarHeight = 0.14;
constexpr double kMarkBarInset = 0.15;  // from the cell's sides
constexpr double kMarkDash = 0.3;       // the second level's dashes and gaps
constexpr double kMarkDashGap = 0.2;
// Stamp boxes: a caption row over room for a seal about 12 mm across.
constexpr double kStampWidth = 4.4;
constexpr double kStampCaptionRow = 1.4;
constexpr double kStampRoom = 3.8;
constexpr double kThinPen = 0.4;  // points
constexpr double kThickPen = 1.0;

// One grey per kind of day, for its header, its cells, its totals and its
// legend square alike: far enough apart, and from white, that a monochrome
// laser printer's halftones keep them apart, and light enough for black text.
constexpr int kWhite = 255;
constexpr int kSaturdayGrey = 210;
constexpr int kSundayGrey = 165;
constexpr int kFixedCellGrey = 240;  // the names' and the labels' cells

// The page's own words, UTF-8 here, CP932 in the items.
std::string Text(const char* utf8) { return platform::Utf8ToCp932(utf8); }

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
  PageLayout(const Roster& roster, const PrintArea& area, const PrintOptions& options)
      : roster_(roster), area_(area), options_(options) {
    days_ = roster.grid.PeriodLength();
    types_ = roster.types.Count();
    staff_ = roster.grid.StaffCount();
    double name_ems = 0;
    for (int row = 1; row <= staff_; ++row)
      name_ems = std::max(name_ems, TextEms(roster.grid.Text(RosterGrid::kNameColumn, row)));
    name_column_ = std::clamp(name_ems + 2 * kPadding, kLeastNameColumn, kMostNameColumn);
    heading_ = options.stamp_captions.empty() ? kTitleRow
                                              : std::max(kTitleRow, kStampCaptionRow + kStampRoom);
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
  // The heading, day headers, the gaps before the totals and the legend, the
  // legend and the page number.
  double FixedHeightUnits() const {
    return heading_ + kGap + kHeaderRow + kGap + kGap + kLegendRow + kFooterRow;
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
  double XPt(int x) const { return x * 72.0 / area_.dots_per_inch_x; }
  double YPt(int y) const { return y * 72.0 / area_.dots_per_inch_y; }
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
    // A text too wide for its box shrinks, within limits; what is still too
    // wide keeps its beginning, which tells a name or a type, and ends in "…".
    const double room_pt = XPt(box.width) - 2 * kPadding * base_;
    const double ems = TextEms(text);
    if (ems * size_pt > room_pt && ems > 0) {
      size_pt = std::max(size_pt * kLeastTextShare, room_pt / ems);
      text = ShortenedToEms(text, room_pt / size_pt);
    }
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

  // The bar along the top of a marked cell, above its text: solid for the
  // first level, dashed for the second.
  void AddMarkSign(std::vector<PrintItem>& signs, const PageRect& cell, RequestMark mark) const {
    const double cell_top = YPt(cell.y);
    const int top = std::max(cell.y + Pen(kThinPen), Y(cell_top + kMarkBarTop * base_));
    const int bottom = std::max(top + 1, Y(cell_top + (kMarkBarTop + kMarkBarHeight) * base_));
    const double left = XPt(cell.x) + kMarkBarInset * base_;
    const double width = XPt(cell.width) - 2 * kMarkBarInset * base_;
    if (mark == 1) {
      signs.push_back(Fill({X(left), top, X(left + width) - X(left), bottom - top}, 0));
      return;
    }
    const int dashes = std::max(
        2, static_cast<int>((width + kMarkDashGap * base_) / ((kMarkDash + kMarkDashGap) * base_)));
    const double dash = kMarkDash * base_;
    const double step = dashes > 1 ? (width - dash) / (dashes - 1) : 0;
    for (int k = 0; k < dashes; ++k) {
      const double x = left + k * step;
      signs.push_back(Fill({X(x), top, X(x + dash) - X(x), bottom - top}, 0));
    }
  }

  static int ClassGrey(DayClass day_class) {
    switch (day_class) {
      case DayClass::kSaturday:
        return kSaturdayGrey;
      case DayClass::kSundayOrHoliday:
        return kSundayGrey;
      case DayClass::kWeekday:
        break;
    }
    return kWhite;
  }
  int ColumnShade(int day_col) const { return ClassGrey(ClassOfColumn(roster_, day_col)); }

  // The heading: the title and the print date, and the stamp boxes at the
  // right; `top_pt` is its top.
  void AddHeading(std::vector<PrintItem>& lines, std::vector<PrintItem>& texts,
                  double top_pt) const {
    const int pen = Pen(kThinPen);
    int right = GridRight();
    const int boxes = static_cast<int>(options_.stamp_captions.size());
    if (boxes > 0) {
      // Right to left from the grid's right edge, the last caption rightmost.
      const int top = Y(top_pt);
      const int middle = Y(top_pt + kStampCaptionRow * base_);
      const int bottom = Y(top_pt + (kStampCaptionRow + kStampRoom) * base_);
      const double left_pt = XPt(GridRight()) - boxes * kStampWidth * base_;
      for (int k = 0; k < boxes; ++k) {
        const int x = X(left_pt + k * kStampWidth * base_);
        const int x_right = X(left_pt + (k + 1) * kStampWidth * base_);
        lines.push_back(Outline({x, top, x_right - x, bottom - top}, pen));
        lines.push_back(Line(x, middle, x_right, middle, pen));
        texts.push_back(TextItem({x, top, x_right - x, middle - top}, options_.stamp_captions[k],
                                 kSmallTextSize * base_, PrintAlignment::kCentre, false));
      }
      right = X(left_pt - base_);
    }
    const PageRect title_box{GridLeft(), Y(top_pt), std::max(0, right - GridLeft()),
                             Y(top_pt + kTitleRow * base_) - Y(top_pt)};
    texts.push_back(TextItem(
        {title_box.x, title_box.y, (title_box.width * 3) / 4, title_box.height},
        PrintTitle(roster_, options_.team_name), kTitleSize * base_, PrintAlignment::kLeft, true));
    texts.push_back(TextItem(
        {title_box.x + title_box.width / 2, title_box.y, title_box.width / 2, title_box.height},
        Text("印刷日 ") + Text(DateText(Today(), true).c_str()), kSmallTextSize * base_,
        PrintAlignment::kRight, false));
  }

  PrintPage Page(int first_row, int row_count, bool with_totals, int number, int count) const {
    std::vector<PrintItem> fills, lines, texts, signs;
    const RosterGrid& grid = roster_.grid;
    const int thin = Pen(kThinPen);
    const int thick = Pen(kThickPen);
    double y = kMarginPt;

    AddHeading(lines, texts, y);
    y += (heading_ + kGap) * base_;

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
        const int shade = ColumnShade(i);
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
          const int shade = ColumnShade(i);
          if (shade != kWhite) fills.push_back(Fill(cell, shade));
          const RequestMark mark = grid.Mark(col, row);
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
    y += kGap * base_;
    if (with_totals) {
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
          const int shade = ColumnShade(i);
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
      y += kGap * base_;
    }

    // The legend right under the table, where it is read with it; the page
    // number at the foot of the page.
    AddLegend(fills, lines, texts, signs, y);
    if (count > 1) {
      const double foot = AvailableHeightPt() + kMarginPt - kFooterRow * base_;
      const int top = Y(foot);
      texts.push_back(
          TextItem({GridLeft(), top, GridRight() - GridLeft(), Y(foot + kFooterRow * base_) - top},
                   std::to_string(number) + " / " + std::to_string(count), kSmallTextSize * base_,
                   PrintAlignment::kCentre, false));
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
      bool swatch;
      int grey;
      RequestMark mark;
      const char* words;
    };
    const Entry entries[] = {{true, kSaturdayGrey, 0, "土曜"},
                             {true, kSundayGrey, 0, "日曜・祝日"},
                             {true, kWhite, 1, "希望休1"},
                             {true, kWhite, 2, "希望休2"},
                             {false, kWhite, 0, "希＝希望休の数"}};
    const double swatch_top = top_pt + (kLegendRow - kRow) / 2 * base_;
    const int swatch_y = Y(swatch_top);
    const int swatch_height = Y(swatch_top + kRow * base_) - swatch_y;
    double x = XPt(GridLeft());
    for (const Entry& entry : entries) {
      if (entry.swatch) {
        const PageRect swatch{X(x), swatch_y, X(x + kDayColumn * base_) - X(x), swatch_height};
        if (entry.grey != kWhite) fills.push_back(Fill(swatch, entry.grey));
        lines.push_back(Outline(swatch, Pen(kThinPen)));
        if (entry.mark != 0) AddMarkSign(signs, swatch, entry.mark);
        x += (kDayColumn + 0.4) * base_;
      }
      const std::string words = Text(entry.words);
      // Room to spare: a face's digits and middle dot may be wider than
      // the estimate, and nothing stands to the right.
      const double width = (TextEms(words) + 1.0) * kSmallTextSize * base_;
      texts.push_back(TextItem({X(x), swatch_y, X(x + width) - X(x), swatch_height}, words,
                               kSmallTextSize * base_, PrintAlignment::kLeft, false));
      x += width + 1.5 * base_;
    }
  }

  const Roster& roster_;
  PrintArea area_;
  const PrintOptions& options_;
  int days_ = 0;
  int types_ = 0;
  int staff_ = 0;
  double name_column_ = kLeastNameColumn;
  double heading_ = kTitleRow;
  double base_ = kLargestBaseSize;
  int rows_per_page_ = 0;
  std::vector<int> column_edges_;
};

}  // namespace

std::string PrintTitle(const Roster& roster, const std::string& team_name) {
  if (!roster.target_month) return {};
  const Date month = *roster.target_month;
  std::string title = std::to_string(month.year) + "年" + std::to_string(month.month) + "月 勤務表";
  const std::optional<Date> first = DateOfDayColumn(roster, RosterGrid::kFirstDayColumn);
  const std::optional<Date> last = DateOfDayColumn(roster, roster.grid.PeriodLength());
  if (first && last) title += "（" + DateText(*first, false) + "〜" + DateText(*last, false) + "）";
  const std::string month_title = platform::Utf8ToCp932(title);
  return team_name.empty() ? month_title : team_name + Text("　") + month_title;
}

std::vector<PrintPage> LayOutPrintPages(const Roster& roster, const PrintArea& area,
                                        const PrintOptions& options) {
  PageLayout layout(roster, area, options);
  return layout.Pages();
}

}  // namespace rotab
