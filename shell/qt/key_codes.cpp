#include "shell/qt/key_codes.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "window/main_window_model.h"

namespace rotab {

int VirtualKeyOf(const QKeyEvent& event) {
  // Windows hands over the virtual-key code itself.
  if (QGuiApplication::platformName() == QLatin1String("windows") &&
      event.nativeVirtualKey() != 0) {
    return static_cast<int>(event.nativeVirtualKey());
  }
  const int key = event.key();
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return keypad ? key - Qt::Key_0 + vk::kNumpad1 - 1 : key;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // Qt's letter keys are the capitals
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::kReturn;
    case Qt::Key_Space:
      return vk::kSpace;
    case Qt::Key_Delete:
      return vk::kDelete;
    case Qt::Key_Up:
      return vk::kUp;
    case Qt::Key_Down:
      return vk::kDown;
    default:
      break;
  }
  // With Shift the digit row gives punctuation, whose key the table still
  // means; X11 numbers the digit keys 1 to 0 as key codes 10 to 19.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    const quint32 code = event.nativeScanCode();
    if (code >= 10 && code <= 18) return static_cast<int>(code - 10) + vk::k1;
  }
  return 0xFF;
}

}  // namespace rotab
