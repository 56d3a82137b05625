// Files and paths, as the roster needs them. Paths are byte strings in the
// platform's narrow encoding (CP932 on Windows, UTF-8 elsewhere). Tests can
// make the writes of ReplaceFileContent and WriteFileAtOnce fail part-way
// through platform/files_testing.h.
//
// Every file is read only when it is a regular file of at most kMaxFileBytes,
// and opened so that a named pipe or a device can't keep the program waiting.
// Every write goes to a temporary file beside the file it replaces, named
// "<name>.~rotab-<six letters or digits>.tmp", which takes the file's place in
// one rename only once all of it reached the disk.
#pragma once

#include <cstddef>
#include <string>

namespace rotab::platform {

// No list, month or settings file comes near this size; a larger file is
// refused rather than read into memory.
inline constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

// The directory of the running program's file, with a trailing separator, in
// its long form.
std::string ProgramDirectory();

// The short (8.3) form of a path; the path unchanged where the platform has no
// short form or the conversion fails.
std::string ShortPathOf(const std::string& path);

// A path as messages show it: made full, in UTF-8.
std::string PathForMessages(const std::string& path);

// The path of `name` in the directory that holds `path` ("" as `name` gives
// that directory with its trailing separator).
std::string Beside(const std::string& path, const std::string& name);

// True for anything at `path` that is not a directory: a directory of the
// data file's name is no data file, and writing it fails later with its own
// error.
bool FileExists(const std::string& path);

// True for anything at `path` at all: a file, a directory, a pipe, a device,
// or a symbolic link, even one that leads nowhere.
bool PathExists(const std::string& path);

// The file that `path` finally names when it is a symbolic link (or a chain
// of them), also when that file does not exist yet (not on Windows, which
// can't open a link that leads nowhere); `path` unchanged when it is no link,
// and when the links run in a circle.
std::string ResolveLinks(const std::string& path);

// Renames a file; never replaces an existing target. False when the rename
// did not happen (no source, target exists, any system failure).
bool RenameNoReplace(const std::string& from, const std::string& to);

// Removes a file, also a read-only one; does nothing when it can't.
void RemoveFile(const std::string& path);

// The whole content of a regular file. Raises the system's file-open error
// "ファイル %s を開けません。%s", naming the full path and the reason, when it
// can't be read: it is missing, is no regular file (a directory, a named pipe,
// a device), holds more than kMaxFileBytes, or another program writes it (has
// it open for writing on Windows, holds a write lock elsewhere); programs that
// only read it don't keep it from being read.
std::string ReadWholeFile(const std::string& path);

// Writes `content` as the new content of `path` without ever destroying the
// old one: the bytes go to a temporary file in the same directory, are flushed
// to disk, and replace `path` in one rename. When `backup_path` is not empty
// and `path` existed, the replaced version is kept there (one generation).
// A symbolic link is saved through: the file it leads to is replaced and the
// link stays. The backup stays at `backup_path` as a file of its own, also
// when `path` is a link (a link at `backup_path` is replaced, not followed).
// A read-only file (one without any write permission) is not replaced, nor
// is a read-only backup, nor anything that is no regular file. On failure the
// old file and the older backup are untouched, the temporary file removed, and
// Error is raised with the input-output text of the system's error number. The
// backup takes its name only once the new content is in place; failing to
// rename it then leaves the older backup, raises nothing, since the content
// itself is saved, and answers false. True otherwise (no backup asked for, no
// old version to keep, or the backup kept).
bool ReplaceFileContent(const std::string& path, const std::string& content,
                        const std::string& backup_path);

// The export's write: `content` becomes the whole of `path` as
// ReplaceFileContent makes it, without a backup, so that a failure leaves the
// old file byte for byte and no temporary file. Raises
// "ファイル "%s". %s を作成できません", with the full path and the system's reason,
// when the file can't be made there (no such directory, a directory or another
// special file in its place, a read-only file), and the input-output text of the
// system's error when a write fails (IoErrorText(101) on a full disk).
void WriteFileAtOnce(const std::string& path, const std::string& content);

// Keeps a copy of the file `path` (following links) under `copy_path`, which
// is never replaced: false, with nothing done, when something is there
// already. A copy interrupted part-way never stands under `copy_path`. Raises
// the input-output error text when `path` is missing or no regular file, or
// the copy can't be made.
bool KeepCopy(const std::string& path, const std::string& copy_path);

// Removes what interrupted writes of this layer left behind in `directory`:
// its temporary files (only names of its own pattern) for files whose names
// begin with `name_prefix` ("" for all), once nobody changed them for a
// minute, so that a write still running keeps its own. Failures are ignored.
void RemoveStaleTemporaryFiles(const std::string& directory, const std::string& name_prefix);

// The input-output error text for a system error number: 2, 3, 4, 5 and 101
// have texts of their own, any other n gives "I/O エラー (n)".
std::string IoErrorText(int error_number);

// True when `path` is a regular file and another program holds it so that it
// may not be replaced now (the export's lock test): the file can't be opened
// for reading, or another program has it open with a lock of any kind. Where
// programs hold files open without locks, an office suite's lock file
// ".~lock.<name>#" beside the file counts as holding it too. False for a
// missing file and for anything that is no regular file (a directory, a named
// pipe, a device), which the write then refuses with its own error.
bool IsFileInUse(const std::string& path);

}  // namespace rotab::platform
