// One rule for every file of the program folder that the program writes over
// (the month files, the work conditions file): what the program did not read
// whole, or what changed on disk since it was read, is kept aside under a name
// of its own before the write, so that nothing a person wrote is ever lost,
// and the person is told where. The write itself is all or nothing, the
// version it replaces kept as the one-generation backup.
#pragma once

#include <optional>
#include <string>

#include "core/roster_model.h"

namespace rotab {

// Why a write must first keep the file it replaces.
enum class KeepBeforeWrite {
  kNo,
  kNotReadWhole,   // what the program shows may be less than the file holds
  kChangedOnDisk,  // another program wrote it (or made it) since it was read
};

// `as_read`: the file as the program last read it whole or wrote it (a
// missing file counts, with nothing in it); none when it was not read whole.
// A file that can't be read now is taken as changed.
KeepBeforeWrite MustKeepBeforeWrite(const std::optional<FileAsRead>& as_read,
                                    const std::string& path);

// What a write did beyond writing its file.
struct WriteOutcome {
  // Where the file the write replaced was kept aside: "<stem>-yyyymmdd-
  // hhmmss.txt" beside it, the date and time of the write, with "-2", "-3",
  // ... after it when that name is taken. "" when nothing was kept aside.
  std::string kept_copy_path;
  KeepBeforeWrite why = KeepBeforeWrite::kNo;
  // The version replaced could not take the backup's name (a folder of that
  // name, a read-only backup): the older backup stays, and the kept copy, if
  // any, is the only other version.
  bool backup_missed = false;
  std::string backup_path;
};

// Writes `content` as the whole of `path` (a symbolic link is written
// through), keeping the version it replaces as `backup_path`, and first, when
// MustKeepBeforeWrite says so, under a name of its own beside it. A failed
// write leaves the old file as it was, keeps no copy, and raises the
// input-output error text, the file, and `not_saved` (UTF-8: what was not
// saved, a sentence). `as_read` becomes the file as written.
WriteOutcome ReplaceKeepingAside(const std::string& path, const std::string& content,
                                 const std::string& backup_path, const std::string& stem,
                                 const std::string& not_saved, std::optional<FileAsRead>& as_read);

// The lines that tell what a write did beyond its file (UTF-8), "" when
// nothing: `changed_on_disk` and `not_read_whole` say why a copy was kept.
std::string WriteOutcomeText(const WriteOutcome& outcome, const std::string& changed_on_disk,
                             const std::string& not_read_whole);

}  // namespace rotab
