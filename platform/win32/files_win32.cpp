#include <algorithm>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/files_testing.h"
#include "platform/win32/system_text_win32.h"
#include "platform/win32/windows_api.h"

namespace rotab::platform {
namespace {

using win32::AnsiToUtf8;
using win32::FullPathOf;
using win32::SystemErrorText;

// Sync clients and virus scanners open a file for a moment right after it
// changed; a replace that meets them waits this long in all before it fails.
constexpr int kReplaceAttempts = 20;
constexpr DWORD kReplacePauseMs = 50;

bool IsTransientSharingError(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now, so that a failing close can be seen.
  bool Close() {
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// Fills the two "%s" of a message in order; the first value may hold "%s"
// itself (a path may) without taking the second one's place.
std::string FormatPathAndReason(const std::string& pattern, const std::string& path,
                                const std::string& reason) {
  const auto first = pattern.find("%s");
  const auto second = pattern.find("%s", first + 2);
  return pattern.substr(0, first) + path + pattern.substr(first + 2, second - first - 2) + reason +
         pattern.substr(second + 2);
}

// Creates a new, empty file beside `path` for its next content. Its name is
// unique for this process, and CREATE_NEW never takes over a stranger's file.
HANDLE CreateTemporaryBeside(const std::string& path, std::string& temporary) {
  const std::string stem = path + ".~" + std::to_string(GetCurrentProcessId()) + "-";
  for (int attempt = 0;; ++attempt) {
    temporary = stem + std::to_string(attempt) + ".tmp";
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS || attempt == 100) {
      return file;
    }
  }
}

// Writes as much as the test seam allows; a write that puts nothing out is a
// full disk. Returns the number of bytes written.
std::size_t WriteSome(HANDLE file, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t wanted = std::min<std::size_t>(size - done, 1 << 20);
    const DWORD allowed = static_cast<DWORD>(BytesAllowedToWrite(wanted));
    DWORD written = 0;
    if (allowed == 0) {
      SetLastError(ERROR_DISK_FULL);
      break;
    }
    if (!WriteFile(file, data + done, allowed, &written, nullptr)) break;
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      break;
    }
    done += written;
  }
  return done;
}

// The number of the input-output text for a system error number.
int IoErrorNumberOf(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return 101;
    default:
      return static_cast<int>(error);
  }
}

[[noreturn]] void ThrowIoError(DWORD error) { throw Error(IoErrorText(IoErrorNumberOf(error))); }

// Puts `temporary` in the place of `path`. Returns 0 or the system's error
// number.
DWORD MoveIntoPlace(const std::string& temporary, const std::string& path) {
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (MoveFileExA(temporary.c_str(), path.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return 0;
    }
    return GetLastError();
  }
  // The replace call keeps the attributes of the file it replaces, as an
  // edit in place would.
  if (ReplaceFileA(path.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                   nullptr, nullptr)) {
    return 0;
  }
  return GetLastError();
}

}  // namespace

std::string ProgramDirectory() {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      const std::string program(buffer.data(), length);
      return program.substr(0, program.find_last_of("\\/") + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string ShortPathOf(const std::string& path) {
  const DWORD size = GetShortPathNameA(path.c_str(), nullptr, 0);
  if (size == 0) return path;
  std::vector<char> buffer(size);
  const DWORD length = GetShortPathNameA(path.c_str(), buffer.data(), size);
  // A second answer of 0, or one that no longer fits, means the path changed
  // in between; the path as given is then still the best name for it.
  if (length == 0 || length >= size) return path;
  return std::string(buffer.data(), length);
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  return MoveFileA(from.c_str(), to.c_str()) != 0;
}

std::string ReadWholeFile(const std::string& path) {
  // Readers may share the file; a program writing it keeps us out.
  Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD error = 0;
  std::string content;
  if (!file.valid()) {
    error = GetLastError();
  } else {
    char chunk[64 * 1024];
    for (;;) {
      DWORD read = 0;
      if (!ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr)) {
        error = GetLastError();
        break;
      }
      if (read == 0) break;
      content.append(chunk, read);
    }
  }
  if (error != 0) {
    throw Error(FormatPathAndReason("ファイル %s を開けません。%s", AnsiToUtf8(FullPathOf(path)),
                                    SystemErrorText(error)));
  }
  return content;
}

void ReplaceFileContent(const std::string& path, const std::string& content,
                        const std::string& backup_path) {
  // A directory is no file to replace (the replace call would put the file in
  // the place of an empty one under Wine), and a read-only file is not to be
  // replaced; both fail at once, without the waits for a sharing violation.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
  if (existed && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    ThrowIoError(ERROR_ACCESS_DENIED);
  }
  std::string temporary;
  DWORD error = 0;
  {
    Handle file(CreateTemporaryBeside(path, temporary));
    if (!file.valid()) ThrowIoError(GetLastError());
    if (WriteSome(file.get(), content.data(), content.size()) != content.size() ||
        !FlushFileBuffers(file.get()) || !file.Close()) {
      error = GetLastError();
    }
  }
  // The backup is made ready before the old version is replaced and takes
  // its name only after the new one is in place: a failed save leaves the
  // older backup as it was.
  std::string backup;
  if (error == 0 && existed && !backup_path.empty()) {
    Handle placeholder(CreateTemporaryBeside(backup_path, backup));
    const bool made = placeholder.valid();
    if (!made || !placeholder.Close() || !CopyFileA(path.c_str(), backup.c_str(), FALSE)) {
      error = GetLastError();
      if (made) DeleteFileA(backup.c_str());
      backup.clear();
    }
  }
  for (int attempt = 1; error == 0; ++attempt) {
    const DWORD moved = MoveIntoPlace(temporary, path);
    if (moved == 0) {
      // The content is saved; a backup that can't take its name leaves the
      // older one, which is no reason to report a failure. Windows keeps a
      // read-only older backup; Wine would replace it, so it is asked first.
      const DWORD older = GetFileAttributesA(backup_path.c_str());
      const bool keep_older = older != INVALID_FILE_ATTRIBUTES && (older & FILE_ATTRIBUTE_READONLY);
      if (!backup.empty() &&
          (keep_older || !MoveFileExA(backup.c_str(), backup_path.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))) {
        DeleteFileA(backup.c_str());
      }
      return;
    }
    if (attempt == kReplaceAttempts || !IsTransientSharingError(moved)) {
      error = moved;
      break;
    }
    Sleep(kReplacePauseMs);
  }
  DeleteFileA(temporary.c_str());
  if (!backup.empty()) DeleteFileA(backup.c_str());
  ThrowIoError(error);
}

bool IsFileInUse(const std::string& path) {
  Handle file(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  return !file.valid() && FileExists(path);
}

OutputFile::OutputFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    throw Error(FormatPathAndReason("ファイル \"%s\". %s を作成できません",
                                    AnsiToUtf8(FullPathOf(path)), SystemErrorText(error)));
  }
  handle_ = file;
}

OutputFile::~OutputFile() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
}

void OutputFile::Close() {
  if (handle_ == nullptr) return;
  HANDLE file = static_cast<HANDLE>(handle_);
  handle_ = nullptr;
  if (!CloseHandle(file)) throw Error("ストリームへの書き込みエラー");
}

std::size_t OutputFile::Write(const void* data, std::size_t size) {
  return WriteSome(static_cast<HANDLE>(handle_), static_cast<const char*>(data), size);
}

}  // namespace rotab::platform
