// The identifiers and window classes of the main window's controls.
#pragma once

#include <windows.h>

#include "window/colours.h"
#include "window/hints.h"

namespace rotab::win32 {

inline constexpr char kMainWindowClass[] = "RotabMainWindow";
inline constexpr char kPanelClass[] = "RotabPanel";

enum ControlId : int {
  kStaffListButton = 101,
  kTypeListButton,
  kTypeSelector,
  kTypeModeButton,
  kMarkModeButton,
  kPreviousMonthButton,
  kNextMonthButton,
  kSaveButton,
  kExportButton,
  kClosingDayOption,
  kMonthEndOption,
  kClosingDayBox,
  kMonthLabel,
  kHintLabel,
  kUnsavedLabel,
  kOpenWorkbookCommand,
  kPrintButton,
  kConditionsButton,
  kShortfallLabel,
  kAutoFillButton,
  kPrintCommand,
  kPrintSettingsCommand,
};

inline constexpr UINT_PTR kGuardTimer = 1;

// What a panel keeps in its user data: its colour, the hint over it, and
// whether it has a raised edge.
struct PanelData {
  Colour colour;
  HintArea hint;
  bool raised = false;
};
// Posted to move the crosshair lines once a paint cycle has ended.
inline constexpr UINT kMoveCrosshairMessage = WM_APP + 1;

}  // namespace rotab::win32
