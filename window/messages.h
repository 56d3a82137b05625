// The texts the window shows in its message boxes (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace rotab {

inline constexpr char kApplicationTitle[] = "ロタブ";
// The roster assistant's button, right of the work conditions' button.
inline constexpr char kAutoFillButtonCaption[] = "自動作成";

// An error as the error report shows it: a full stop is appended when the
// message's last character sorts after "." and ends no sentence ("。", "？",
// "！"), so that a system's reason ("...拒否されました") ends as a sentence and
// the program's own texts keep their one end.
std::string ErrorReportText(std::string_view message);

}  // namespace rotab
