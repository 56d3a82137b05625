// The printed roster through Qt: the page model's pages painted into a PDF
// with Qt's own PDF output, read back by poppler's pdftotext (a reader that
// shares nothing with us) and turned into a picture by pdftoppm.
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <map>

#include "platform/clock.h"
#include "platform/cp932.h"
#include "print/page_model.h"
#include "shell/qt/app_setup.h"
#include "shell/qt/printing.h"
#include "test_support/print_probes.h"
#include "test_support/print_roster.h"

namespace {

QString U(const std::string& cp932) {
  return QString::fromStdString(rotab::platform::Cp932ToUtf8(cp932));
}

// A text without its white space: pdftotext spaces words by their places,
// which says nothing about their order.
// The wave dash of the period comes back as either of its two Unicode forms.
QString Squeezed(QString text) {
  return text.remove(QRegularExpression(QStringLiteral("\\s")))
      .replace(QChar(0xFF5E), QChar(0x301C));
}

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    qWarning() << program << arguments << process.readAllStandardError();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Writes the roster's pages into a PDF at 300 dpi; `origin`: where the
// printable area starts on the paper, in those dots.
void WritePdf(const QString& path, const rotab::Roster& roster,
              QPageLayout::Orientation orientation, QPageSize::PageSizeId paper,
              std::vector<rotab::PrintPage>* pages, QPoint* origin = nullptr,
              const rotab::PrintOptions& options = {}) {
  QPdfWriter writer(path);
  writer.setResolution(300);
  writer.setPageSize(QPageSize(paper));
  writer.setPageOrientation(orientation);
  writer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
  *pages = rotab::LayOutPrintPages(roster, rotab::PrintAreaOf(writer), options);
  if (origin != nullptr) *origin = writer.pageLayout().paintRectPixels(300).topLeft();
  QVERIFY(rotab::PaintPrintPages(writer, *pages));
}

// The median grey of a box of an 8-bit grey picture.
int MedianGrey(const QImage& image, const QRect& box) {
  std::vector<int> greys;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (image.valid(x, y)) greys.push_back(qGray(image.pixel(x, y)));
    }
  }
  if (greys.empty()) return -1;
  std::nth_element(greys.begin(), greys.begin() + greys.size() / 2, greys.end());
  return greys[greys.size() / 2];
}

}  // namespace

class TestPrinting : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    rotab::ConfigureApplication();
    rotab::platform::SetTodayForTesting(rotab::platform::CalendarDay{2026, 12, 13});
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      QSKIP("pdftotext (poppler-utils) is not installed");
  }

  void thePdfHoldsEveryNameTypeAndTotalInReadingOrder_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("paper");
    QTest::newRow("A4 landscape") << int(QPageLayout::Landscape) << int(QPageSize::A4);
    QTest::newRow("A4 portrait") << int(QPageLayout::Portrait) << int(QPageSize::A4);
    QTest::newRow("A3 landscape") << int(QPageLayout::Landscape) << int(QPageSize::A3);
  }

  void thePdfHoldsEveryNameTypeAndTotalInReadingOrder() {
    QFETCH(int, orientation);
    QFETCH(int, paper);
    const rotab::Roster roster = rotab::testing::MakePrintRoster();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("roster.pdf"));
    std::vector<rotab::PrintPage> pages;
    WritePdf(pdf, roster, static_cast<QPageLayout::Orientation>(orientation),
             static_cast<QPageSize::PageSizeId>(paper), &pages);
    QCOMPARE(pages.size(), std::size_t{1});
    const QString text =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 20);

    // The title and the print date on the first line of text.
    const QString first = Squeezed(lines.first());
    QVERIFY2(first.contains(Squeezed(U(rotab::PrintTitle(roster)))), qPrintable(lines.first()));
    QVERIFY(first.endsWith(QString::fromUtf8("印刷日2026年12月13日")));

    // Each staff row reads as its name, its day cells and its counts, in
    // that order, on a line of its own, and the rows come in list order.
    const rotab::RosterGrid& grid = roster.grid;
    int last_line = 0;
    for (int row = 1; row <= grid.StaffCount(); ++row) {
      QString expected = U(grid.Text(0, row));
      for (int col = 1; col <= 31; ++col) expected += U(grid.Text(col, row));
      for (int col = rotab::RosterGrid::kMarkCountColumn; col < rotab::RosterGrid::kColumns; ++col)
        expected += U(grid.Text(col, row));
      expected = Squeezed(expected);
      int found = -1;
      for (int i = 0; i < lines.size(); ++i) {
        if (Squeezed(lines[i]) == expected) found = i;
      }
      QVERIFY2(found > last_line, qPrintable(QStringLiteral("row %1: %2").arg(row).arg(expected)));
      last_line = found;
    }
    // The per-day totals follow, label first.
    for (int r = 0; r < rotab::TotalsGrid::kRows; ++r) {
      QString expected;
      for (int col = 0; col <= 31; ++col) expected += U(roster.totals.Text(col, r));
      int found = -1;
      for (int i = last_line + 1; i < lines.size() && found < 0; ++i) {
        if (Squeezed(lines[i]) == expected) found = i;
      }
      QVERIFY2(found > last_line, qPrintable(QStringLiteral("totals %1: %2").arg(r).arg(expected)));
      last_line = found;
    }
    // The legend last.
    QVERIFY(Squeezed(lines.mid(last_line + 1).join(QString()))
                .contains(QString::fromUtf8("土曜日曜・祝日希望休1希望休2")));
  }

  void pageOneBecomesAPicture() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
      QSKIP("pdftoppm (poppler-utils) is not installed");
    const rotab::Roster roster = rotab::testing::MakePrintRoster();
    const QString pdf = QDir::current().filePath(QStringLiteral("printed_roster.pdf"));
    std::vector<rotab::PrintPage> pages;
    // As a ward sets it: its name and two stamp boxes.
    rotab::PrintOptions options;
    options.team_name = rotab::platform::Utf8ToCp932("3階東病棟");
    options.stamp_captions = {rotab::platform::Utf8ToCp932("作成者"),
                              rotab::platform::Utf8ToCp932("承認者")};
    WritePdf(pdf, roster, QPageLayout::Landscape, QPageSize::A4, &pages, nullptr, options);
    const QString text = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(Squeezed(text).contains(QString::fromUtf8("3階東病棟")));
    QVERIFY(text.contains(QString::fromUtf8("作成者")) &&
            text.contains(QString::fromUtf8("承認者")));
    const QString png = QDir::current().filePath(QStringLiteral("printed_roster"));
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-f"),
         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
         QStringLiteral("-singlefile"), pdf, png});
    QImage image(png + QStringLiteral(".png"));
    QVERIFY(!image.isNull());
    QVERIFY(image.width() > image.height());  // landscape
    // Black ink and grey shading on white paper.
    bool grey = false, black = false;
    for (int y = 0; y < image.height(); y += 2) {
      for (int x = 0; x < image.width(); x += 2) {
        const int v = qGray(image.pixel(x, y));
        grey = grey || (v > 150 && v < 235);
        black = black || v < 60;
      }
    }
    QVERIFY(grey);
    QVERIFY(black);
  }

  // The printed greys, read from the PDF as a grey picture: a weekend day's
  // cells are as grey as its legend square, and the kinds of day stand apart
  // by a margin that a monochrome printer's halftones keep.
  void eachKindOfDayPrintsTheGreyOfItsLegend() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
      QSKIP("pdftoppm (poppler-utils) is not installed");
    const rotab::Roster roster = rotab::testing::MakePrintRoster();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("roster.pdf"));
    std::vector<rotab::PrintPage> pages;
    QPoint origin;
    WritePdf(pdf, roster, QPageLayout::Landscape, QPageSize::A4, &pages, &origin);
    constexpr int kDpi = 150;
    const QString picture = dir.filePath(QStringLiteral("page"));
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(kDpi),
         QStringLiteral("-singlefile"), pdf, picture});
    const QImage image(picture + QStringLiteral(".pgm"));
    QVERIFY(!image.isNull());
    std::map<std::string, int> grey;
    for (const rotab::testing::ShadeProbe& probe : rotab::testing::ShadeProbes(pages[0], roster)) {
      const auto at = [&](int dots) { return dots * kDpi / 300; };
      const QRect box(at(origin.x() + probe.box.x), at(origin.y() + probe.box.y),
                      std::max(1, at(probe.box.width)), std::max(1, at(probe.box.height)));
      grey[probe.day_kind + " " + probe.place] = MedianGrey(image, box);
    }
    QCOMPARE(grey.size(), std::size_t{5});
    QVERIFY2(grey["weekday body"] >= 250, qPrintable(QString::number(grey["weekday body"])));
    for (const char* kind : {"saturday", "sunday"}) {
      const int body = grey[std::string(kind) + " body"];
      const int legend = grey[std::string(kind) + " legend"];
      QVERIFY2(
          std::abs(body - legend) <= 3,
          qPrintable(QStringLiteral("%1: body %2, legend %3").arg(kind).arg(body).arg(legend)));
    }
    QVERIFY2(grey["weekday body"] - grey["saturday body"] >= 30 &&
                 grey["saturday body"] - grey["sunday body"] >= 30,
             qPrintable(QStringLiteral("weekday %1, saturday %2, sunday %3")
                            .arg(grey["weekday body"])
                            .arg(grey["saturday body"])
                            .arg(grey["sunday body"])));
  }
};

QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
