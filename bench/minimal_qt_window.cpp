// The floor for any Qt Widgets program with our window's content: one window
// of our size (872 × 547) holding a plain QTableWidget of 39 columns and 21
// rows, filled with about the data of a full roster (20 staff, a 31-day month
// of one-character types, request marks as background colours, the counts).
// The start-up and key benchmarks run it beside the program to see how far
// above the floor the program stands.
//
// Its cells stand where the roster grid's do (a 1-pixel frame, then a
// 70-pixel name column, 19-pixel day columns, 21-pixel count columns and a
// 40-pixel header row over 21-pixel rows, each with a 1-pixel line), so that
// the key benchmark finds cell (c, r) at the same spot in both windows. The
// current cell starts at (1, 1), as the roster's does.
//
// Usage: minimal_qt_window [--at X,Y] [--empty]
//   --at     the window's top-left corner
//   --empty  a bare window of the same size without the table: what Qt
//            itself costs
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QString>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kColumns = 39;  // name, 31 days, the mark count, 6 type counts
constexpr int kRows = 21;     // the header row and 20 staff
constexpr int kDays = 31;
constexpr int kTypes = 6;

// The window title the benchmarks look for.
constexpr char kTitle[] = "Qt table floor";

void Fill(QTableWidget& table) {
  const QString types[kTypes] = {QString::fromUtf8("日"), QString::fromUtf8("夜"),
                                 QString::fromUtf8("早"), QString::fromUtf8("遅"),
                                 QString::fromUtf8("休"), QString::fromUtf8("研")};
  const QString weekdays[7] = {QString::fromUtf8("木"), QString::fromUtf8("金"),
                               QString::fromUtf8("土"), QString::fromUtf8("日"),
                               QString::fromUtf8("月"), QString::fromUtf8("火"),
                               QString::fromUtf8("水")};
  for (int day = 1; day <= kDays; ++day) {
    table.setItem(0, day,
                  new QTableWidgetItem(QString::number(day) + '\n' + weekdays[(day - 1) % 7]));
  }
  table.setItem(0, kDays + 1, new QTableWidgetItem(QString::fromUtf8("希望")));
  for (int t = 0; t < kTypes; ++t) table.setItem(0, kDays + 2 + t, new QTableWidgetItem(types[t]));

  // The same roster as the program's benchmarks write.
  for (int row = 1; row < kRows; ++row) {
    table.setItem(row, 0, new QTableWidgetItem(QString::fromUtf8("職員") + QString::number(row)));
    int marks = 0;
    int counts[kTypes] = {};
    for (int day = 1; day <= kDays; ++day) {
      const int type = (row + day) % kTypes;
      const int mark = (row * day) % 5 == 0 ? (row + day) % 2 + 1 : 0;
      auto* item = new QTableWidgetItem(types[type]);
      item->setTextAlignment(Qt::AlignCenter);
      if (mark != 0) {
        item->setBackground(QBrush(mark == 1 ? QColor(255, 200, 200) : QColor(200, 200, 255)));
        ++marks;
      }
      ++counts[type];
      table.setItem(row, day, item);
    }
    table.setItem(row, kDays + 1, new QTableWidgetItem(QString::number(marks)));
    for (int t = 0; t < kTypes; ++t)
      table.setItem(row, kDays + 2 + t, new QTableWidgetItem(QString::number(counts[t])));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  int left = 30;
  int top = 100;
  bool empty = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--at") == 0 && i + 1 < argc &&
        std::sscanf(argv[i + 1], "%d,%d", &left, &top) == 2) {
      ++i;
    } else if (std::strcmp(argv[i], "--empty") == 0) {
      empty = true;
    } else {
      std::fprintf(stderr, "usage: minimal_qt_window [--at X,Y] [--empty]\n");
      return 2;
    }
  }

  QWidget window;
  window.setWindowTitle(QString::fromUtf8(kTitle));
  window.resize(872, 547);
  window.move(left, top);
  if (empty) {
    window.show();
    return QApplication::exec();
  }

  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* table = new QTableWidget(kRows, kColumns, &window);
  layout->addWidget(table);

  table->setFrameStyle(QFrame::Box | QFrame::Plain);
  table->setLineWidth(1);
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  // Section sizes include the 1-pixel grid line after each cell; the
  // headers' font would keep them wider.
  table->horizontalHeader()->setMinimumSectionSize(1);
  table->verticalHeader()->setMinimumSectionSize(1);
  table->setColumnWidth(0, 71);
  for (int c = 1; c < kColumns; ++c) table->setColumnWidth(c, c <= kDays ? 20 : 22);
  table->setRowHeight(0, 41);
  for (int r = 1; r < kRows; ++r) table->setRowHeight(r, 22);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Fill(*table);
  table->setCurrentCell(1, 1);
  table->setFocus();
  window.show();
  return QApplication::exec();
}
