// Program entry: one running instance per user, no command line, the main
// window in fixed pixels.
#include <QApplication>

#include "platform/files.h"
#include "platform/single_instance.h"
#include "shell/qt/app_setup.h"
#include "shell/qt/main_window.h"

int main(int argc, char* argv[]) {
  // A second start ends at once, quietly; the running window stays as it is.
  if (rotab::platform::AcquireInstanceLock("_axgls") ==
      rotab::platform::InstanceLock::kHeldByOther) {
    return 0;
  }
  rotab::PrepareApplicationEnvironment();
  // No argument reaches Qt either: only the program's name is passed on.
  int qt_argc = argc > 0 ? 1 : 0;
  QApplication application(qt_argc, argv);
  rotab::ConfigureApplication();

  rotab::MainWindow form(rotab::platform::ProgramDirectory());
  form.show();
  return QApplication::exec();
}
