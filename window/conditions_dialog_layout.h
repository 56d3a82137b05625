// What the work conditions dialog's pages share: the names the model's files
// use for its fields, the day classes' captions and the places of the controls
// common to both pages. Only the dialog model's own files include it.
#pragma once

#include "window/conditions_dialog_model.h"

namespace rotab::conditions_dialog_layout {

using Field = ConditionsField;
using FieldKind = ConditionsField::Kind;

inline constexpr const char* kNeedCaptions[kDayClassCount] = {"平日", "土曜", "日曜・祝日"};

inline constexpr int kMargin = 12;
inline constexpr int kPageTop = 8;
inline constexpr int kPageButtonWidth = 140;

}  // namespace rotab::conditions_dialog_layout
