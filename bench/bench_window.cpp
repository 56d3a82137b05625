// The window at full size: 20 staff, 6 types, a 31-day month with every day
// cell holding a type and many a mark. Measures the start-up from creating
// the window to its first painted roster, and one full repaint of the roster
// grid. Runs on Qt's offscreen platform unless told otherwise; the peak
// resident memory of the process is reported with each benchmark.
//
//   build/bench/bench_window --benchmark_repetitions=9 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/cp932.h"
#include "shell/qt/app_setup.h"
#include "shell/qt/main_window.h"
#include "shell/qt/message_box.h"

namespace rotab {
namespace {

void WriteFile(const QTemporaryDir& dir, const char* name, const std::string& utf8) {
  QFile file(dir.filePath(QString::fromUtf8(name)));
  file.open(QIODevice::WriteOnly);
  const std::string bytes = platform::Utf8ToCp932(utf8);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// January 2026: 31 days under the month-end rule.
void WriteFullRoster(const QTemporaryDir& dir) {
  std::string staff;
  std::string month;
  for (int row = 1; row <= 20; ++row) {
    const std::string name = "職員" + std::to_string(row);
    staff += name + "\r\n";
    month += name + "=";
    for (int day = 1; day <= 31; ++day) {
      const int type = 1 + (row + day) % 6;
      const int mark = (row * day) % 5 == 0 ? (row + day) % 2 + 1 : 0;
      month += std::to_string(type + 10 * mark) + (day < 31 ? "," : "\r\n");
    }
  }
  WriteFile(dir, "list1.txt", staff);
  WriteFile(dir, "list2.txt", "日\r\n夜\r\n早\r\n遅\r\n休\r\n研\r\n");
  WriteFile(dir, "202601.txt", month);
}

std::string ProgramDir(const QTemporaryDir& dir) { return dir.path().toStdString() + "/"; }

class PaintWatcher : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

void ReportPeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_WindowConstructionToFirstPaint(benchmark::State& state) {
  QTemporaryDir dir;
  WriteFullRoster(dir);
  for (auto _ : state) {
    auto form = std::make_unique<MainWindow>(ProgramDir(dir));
    PaintWatcher watcher;
    form->roster_grid->viewport()->installEventFilter(&watcher);
    form->show();
    while (!watcher.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    form->roster_grid->viewport()->removeEventFilter(&watcher);
    state.PauseTiming();
    form.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  ReportPeakMemory(state);
}
BENCHMARK(BM_WindowConstructionToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_FullRepaintOfRoster(benchmark::State& state) {
  QTemporaryDir dir;
  WriteFullRoster(dir);
  MainWindow form(ProgramDir(dir));
  form.show();
  QCoreApplication::processEvents();
  form.roster_grid->SetCurrentCell(15, 10);  // crosshair and highlights in place
  for (auto _ : state) form.roster_grid->RepaintNow();
  ReportPeakMemory(state);
}
BENCHMARK(BM_FullRepaintOfRoster)->Unit(benchmark::kMicrosecond);

// One undo and one redo of an edit, each with its recount and the repaint of
// the roster it asks for.
void BM_UndoAndRedoWithRepaint(benchmark::State& state) {
  QTemporaryDir dir;
  WriteFullRoster(dir);
  MainWindow form(ProgramDir(dir));
  form.show();
  QCoreApplication::processEvents();
  form.model().Activated();
  for (int i = 0; i < 2; ++i) form.model().GuardTimerTicked();
  form.roster_grid->SetCurrentCell(15, 10);
  form.model().KeyDown(vk::k1 + 2, KeyFocus::kElsewhere, false, false);
  for (auto _ : state) {
    form.model().KeyDown(vk::kZ, KeyFocus::kElsewhere, true, false);
    form.model().KeyDown(vk::kY, KeyFocus::kElsewhere, true, false);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_UndoAndRedoWithRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rotab

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  rotab::PrepareApplicationEnvironment();
  QApplication application(argc, argv);
  rotab::ConfigureApplication();
  rotab::platform::SetTodayForTesting(rotab::platform::CalendarDay{2026, 1, 15});
  rotab::SetMessageBoxForTesting(
      [](QWidget*, rotab::MessageIcon, const QString&, const QString& text) {
        qFatal("unexpected message: %s", qPrintable(text));
      });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
