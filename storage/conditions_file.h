// The work conditions file "need.txt" in the program directory: CP932 text
// that a person reads and edits in Notepad (UTF-8 saved by an editor is read
// too). It opens with comment lines (";") that explain it, then the settings
// for everyone, then one block per type, each opened by its name:
//
//   連続勤務の上限=5
//   公休数=
//   種別="夜"
//     区分=勤務
//     平日=1
//     土曜=1
//     日曜・祝日=1
//     翌日不可="日","早"
//     翌日必須="明"
//     技能人数="リーダー",1,1,1
//
//   職員="佐藤"
//     入らない種別="夜"
//     回数="遅",4～8
//     勤務日数=～12
//
//   特別な日=2026/12/24
//     人数="日",4
//
// A type name stands between double quotes, a quote inside it doubled, so that
// any name (one holding "=", ",", spaces or full-width characters) comes back
// as it was; a name typed without quotes is read from the "=" to the line end,
// and in a list up to the next ",". An empty 公休数 means the period's default.
// The lines of a staff block and of a special day are written only where
// something is stated, so a file without them is written back as it was.
//
// Reading is forgiving: a missing file gives the defaults and no word; a line
// that can't be read leaves the defaults of what it would have set, and the
// user is told with the file and the line. Writing is all or nothing, the
// version replaced kept as "need.bak".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/work_conditions.h"

namespace rotab {

inline constexpr char kConditionsFile[] = "need.txt";
inline constexpr char kConditionsBackupFile[] = "need.bak";

// `app_dir` ends with its separator, as Roster::app_dir does.
std::string ConditionsFilePath(const std::string& app_dir);
std::string ConditionsBackupPath(const std::string& app_dir);

// A line of the file that could not be read, and why (UTF-8).
struct ConditionsLineProblem {
  int line = 0;  // 1-based, as an editor counts
  std::string reason;
};

struct ParsedConditions {
  WorkConditions conditions;
  std::vector<ConditionsLineProblem> problems;
};

// The file's bytes for the conditions (CP932, CR LF).
std::string FormatConditionsFile(const WorkConditions& conditions);

// The conditions from the file's bytes, with every line that could not be read.
ParsedConditions ParseConditionsFile(const std::string& content);

// Reads the conditions file of `app_dir`. Missing: the defaults, no notice.
// Anything that keeps a line or the whole file from being read adds one
// notice (CP932) naming the file and the lines to `notices`. Raises nothing.
WorkConditions LoadConditions(const std::string& app_dir, std::vector<std::string>& notices);

// Writes the conditions file all or nothing, keeping the version it replaces
// as "need.bak". A failure leaves the old file as it was and raises the
// input-output error text.
void SaveConditions(const std::string& app_dir, const WorkConditions& conditions);

// The notice (CP932) that the conditions of some names count for nothing
// because the type list lacks them, naming them; none when it lacks none.
std::optional<std::string> MissingNamesNotice(const WorkConditions& conditions,
                                              const TypeList& types);

// The same for staff names with rules of their own that the staff list lacks.
std::optional<std::string> MissingStaffNotice(const WorkConditions& conditions,
                                              const RosterGrid& grid);

}  // namespace rotab
