// Files and paths, as the roster needs them. Paths are byte strings in the
// platform's narrow encoding (CP932 on Windows, UTF-8 elsewhere).
#pragma once

#include <string>

namespace rotab::platform {

// The directory of the running program's file, with a trailing separator, in
// its long form.
std::string ProgramDirectory();

// The short (8.3) form of a path; the path unchanged where the platform has no
// short form or the conversion fails.
std::string ShortPathOf(const std::string& path);

bool FileExists(const std::string& path);

// Renames a file; never replaces an existing target. False when the rename
// did not happen (no source, target exists, any system failure).
bool RenameNoReplace(const std::string& from, const std::string& to);

// The whole content of a file. Raises the system's file-open error, naming the
// full path and the system's reason, when it can't be read.
std::string ReadWholeFile(const std::string& path);

// Writes `content` as the new content of `path` without ever destroying the
// old one: the bytes go to a temporary file in the same directory, are flushed
// to disk, and replace `path` in one rename. When `backup_path` is not empty
// and `path` existed, the replaced version is kept there (one generation).
// On failure the old file is untouched, the temporary file removed, and
// Error is raised with the input-output text of the system's error number.
void ReplaceFileContent(const std::string& path, const std::string& content,
                        const std::string& backup_path);

// The input-output error text for a system error number: 2, 3, 4, 5 and 101
// have texts of their own, any other n gives "I/O エラー (n)".
std::string IoErrorText(int error_number);

// True when `path` exists and another program holds it so that it may not be
// replaced now (the export's lock test).
bool IsFileInUse(const std::string& path);

// Creates `path` anew (truncating it) for writing; raises
// "ファイル "%s". %s を作成できません" with the full path and the system's reason.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Writes up to `size` bytes; returns how many were written.
  std::size_t Write(const void* data, std::size_t size);

 private:
  void* handle_ = nullptr;
};

}  // namespace rotab::platform
