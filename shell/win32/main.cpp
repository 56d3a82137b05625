// Program entry on Windows: one running instance per user, no command line,
// the main window in fixed pixels.
#include <windows.h>
// windows.h comes first: the other system headers build on it.
#include <commctrl.h>

#include "platform/files.h"
#include "platform/single_instance.h"
#include "shell/win32/main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
  // A second start ends at once, quietly; the running window stays as it is.
  if (rotab::platform::AcquireInstanceLock("_axgls") ==
      rotab::platform::InstanceLock::kHeldByOther) {
    return 0;
  }
  // The standard controls, and the tooltips of the conditions dialog.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  rotab::win32::MainWindow::RegisterClasses(instance);
  rotab::win32::MainWindow window(instance, rotab::platform::ProgramDirectory());
  window.Show(show_command);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (window.PreviewMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    window.CheckFocusChange();
  }
  return static_cast<int>(message.wParam);
}
