// Files and paths, as the roster needs them. Paths are byte strings in the
// platform's narrow encoding (CP932 on Windows, UTF-8 elsewhere). Tests can
// make the writes of ReplaceFileContent and OutputFile fail part-way through
// platform/files_testing.h.
#pragma once

#include <string>

namespace rotab::platform {

// The directory of the running program's file, with a trailing separator, in
// its long form.
std::string ProgramDirectory();

// The short (8.3) form of a path; the path unchanged where the platform has no
// short form or the conversion fails.
std::string ShortPathOf(const std::string& path);

// True for anything at `path` that is not a directory: a directory of the
// data file's name is no data file, and writing it fails later with its own
// error.
bool FileExists(const std::string& path);

// Renames a file; never replaces an existing target. False when the rename
// did not happen (no source, target exists, any system failure).
bool RenameNoReplace(const std::string& from, const std::string& to);

// The whole content of a file. Raises the system's file-open error, naming the
// full path and the system's reason, when it can't be read, also while another
// program writes it (has it open for writing on Windows, holds a write lock
// elsewhere); programs that only read it don't keep it from being read.
std::string ReadWholeFile(const std::string& path);

// Writes `content` as the new content of `path` without ever destroying the
// old one: the bytes go to a temporary file in the same directory, are flushed
// to disk, and replace `path` in one rename. When `backup_path` is not empty
// and `path` existed, the replaced version is kept there (one generation).
// A read-only file (one without any write permission) is not replaced, nor
// is a read-only backup. On failure the old file and the older backup are
// untouched, the temporary
// file removed, and Error is raised with the input-output text of the system's
// error number. The backup takes its name only once the new content is in
// place; failing to rename it then leaves the older backup and is not
// reported, since the content itself is saved.
void ReplaceFileContent(const std::string& path, const std::string& content,
                        const std::string& backup_path);

// The input-output error text for a system error number: 2, 3, 4, 5 and 101
// have texts of their own, any other n gives "I/O エラー (n)".
std::string IoErrorText(int error_number);

// True when `path` exists and another program holds it so that it may not be
// replaced now (the export's lock test): the file can't be opened for reading,
// or another program has it open with a lock of any kind. Where programs hold
// files open without locks, an office suite's lock file ".~lock.<name>#"
// beside the file counts as holding it too. False for a missing file and for
// a directory.
bool IsFileInUse(const std::string& path);

// Creates `path` anew (truncating it) for writing, marked in use for
// IsFileInUse while it is open; raises
// "ファイル "%s". %s を作成できません" with the full path and the system's reason.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Writes up to `size` bytes; returns how many were written (fewer only
  // when the system refused the rest, for example on a full disk).
  std::size_t Write(const void* data, std::size_t size);
  // Closes the file; raises "ストリームへの書き込みエラー" when the system reports
  // that written bytes did not reach the file (some file systems tell only at
  // close). The destructor closes a file not closed yet and reports nothing.
  void Close();

 private:
  void* handle_ = nullptr;
};

}  // namespace rotab::platform
