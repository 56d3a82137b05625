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
// Reading is forgiving and bounded: a missing file gives the defaults and no
// word; a line that can't be read leaves the defaults of what it would have
// set, and the user is told with the file and the line; what lies past the
// limits below is not read and told the same way. Writing is all or nothing,
// the version replaced kept as "need.bak", and a file that was not read whole
// or changed on disk since is first kept aside as "need-yyyymmdd-hhmmss.txt"
// (storage/keep_aside.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/list_files.h"
#include "core/work_conditions.h"
#include "storage/keep_aside.h"

namespace rotab {

inline constexpr char kConditionsFile[] = "need.txt";
inline constexpr char kConditionsBackupFile[] = "need.bak";
// The name a copy kept aside begins with.
inline constexpr char kConditionsStem[] = "need";

// Far beyond any file the program writes (a few lines per type); what lies
// past them is not read, so a start never waits on a file that is no
// conditions file, and the file counts as not read whole. A line the program
// writes stays within kMaxConditionsLineBytes: a name holds at most
// kMaxListLineBytes, as the type list's names do, and a 翌日不可 line at
// most kMaxBarredNames of them, each quoted with its quotes doubled.
inline constexpr int kMaxConditionsLines = 10000;
inline constexpr std::size_t kMaxConditionsLineBytes = 16384;
inline constexpr std::size_t kMaxConditionsTypes = 100;  // type blocks
inline constexpr std::size_t kMaxBarredNames = 20;       // names in one 翌日不可
// Lines that could not be read are kept up to here, and counted beyond.
inline constexpr std::size_t kMaxProblemsKept = 100;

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
  // The first kMaxProblemsKept lines that could not be read, and how many
  // more there were. None: the file was read whole.
  std::vector<ConditionsLineProblem> problems;
  std::size_t more_problems = 0;
};

// The file's bytes for the conditions (CP932, CR LF).
std::string FormatConditionsFile(const WorkConditions& conditions);

// The conditions from the file's bytes, with every line that could not be read.
ParsedConditions ParseConditionsFile(const std::string& content);

// Reads the conditions file of `app_dir`. Missing: the defaults, no notice.
// Anything that keeps a line or the whole file from being read adds one
// notice (CP932) naming the file and at most ten lines to `notices`. Raises
// nothing. `as_read`, when given, becomes the file as read when it was read
// whole (a missing file counts), none otherwise.
WorkConditions LoadConditions(const std::string& app_dir, std::vector<std::string>& notices,
                              std::optional<FileAsRead>* as_read = nullptr);

// Writes the conditions file all or nothing, keeping the version it replaces
// as "need.bak", and first keeping it aside when `as_read` says it was not
// read whole or it changed on disk since (see ReplaceKeepingAside). A failure
// leaves the old file as it was and raises the input-output error text with
// the file and that the conditions were not saved. `as_read` becomes the file
// as written.
WriteOutcome SaveConditions(const std::string& app_dir, const WorkConditions& conditions,
                            std::optional<FileAsRead>& as_read);

// The text (CP932) to show after a save that kept a copy aside or missed its
// backup, naming where; "" when there is nothing to tell.
std::string ConditionsSavedMessage(const WriteOutcome& outcome);

// The notice (CP932) that the conditions of some names count for nothing
// because the type list lacks them, naming at most ten of them and how many
// more; none when it lacks none.
std::optional<std::string> MissingNamesNotice(const WorkConditions& conditions,
                                              const TypeList& types);

// The same for staff names with rules of their own that the staff list lacks.
std::optional<std::string> MissingStaffNotice(const WorkConditions& conditions,
                                              const RosterGrid& grid);

}  // namespace rotab
