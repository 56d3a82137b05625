#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/files_internal.h"
#include "platform/files_testing.h"
#include "platform/win32/system_text_win32.h"
#include "platform/win32/windows_api.h"

namespace rotab::platform {
namespace {

using internal::FormatPathAndReason;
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

// Creates a new, empty file beside `path` for its next content. CREATE_NEW
// never takes over a file that is there already.
HANDLE CreateTemporaryBeside(const std::string& path, std::string& temporary) {
  for (int attempt = 0;; ++attempt) {
    temporary = internal::TemporaryNameFor(path);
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

std::uint64_t Ticks(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The long form of a full path: short (8.3) names made long; the path itself
// when that fails.
std::string LongPathOf(const std::string& path) {
  const DWORD size = GetLongPathNameA(path.c_str(), nullptr, 0);
  if (size == 0) return path;
  std::vector<char> buffer(size);
  const DWORD length = GetLongPathNameA(path.c_str(), buffer.data(), size);
  if (length == 0 || length >= size) return path;
  return std::string(buffer.data(), length);
}

// True for two paths that differ at most in letter case.
bool NamesTheSamePath(const std::string& a, const std::string& b) {
  return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                        b.data(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

// How a replacement reports that it can't make the file: with the
// input-output text of the error (the month file, the settings), or with the
// creation error that names the file (the export).
enum class CreateFailure { kIoText, kNamingTheFile };

// True unless the replaced version could not take the backup's name.
bool Replace(const std::string& given_path, const std::string& content,
             const std::string& backup_path, CreateFailure style) {
  // Through a symbolic link to the file it leads to, so that the link stays a
  // link: the replace call would put a plain file in the link's place, and
  // under Wine also delete the file it led to. The backup stays where it was
  // asked for, beside the link, as a file of its own.
  const std::string path = ResolveLinks(given_path);
  const auto cannot_create = [&](DWORD error, const std::string& reason) {
    if (style == CreateFailure::kIoText) ThrowIoError(error);
    throw Error(FormatPathAndReason("ファイル \"%s\". %s を作成できません",
                                    AnsiToUtf8(FullPathOf(given_path)), reason));
  };
  // A directory is no file to replace (the replace call would put the file in
  // the place of an empty one under Wine), and a read-only file is not to be
  // replaced; both fail at once, without the waits for a sharing violation.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
  if (existed && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    cannot_create(ERROR_ACCESS_DENIED, internal::kFolderReason);
  }
  if (existed && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    cannot_create(ERROR_ACCESS_DENIED, SystemErrorText(ERROR_ACCESS_DENIED));
  }
  std::string temporary;
  DWORD error = 0;
  {
    Handle file(CreateTemporaryBeside(path, temporary));
    if (!file.valid()) {
      const DWORD failure = GetLastError();
      cannot_create(failure, SystemErrorText(failure));
    }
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
      // older one, which is no reason to fail the write. Windows keeps a
      // read-only older backup; Wine would replace it, so it is asked first.
      const DWORD older = GetFileAttributesA(backup_path.c_str());
      const bool keep_older = older != INVALID_FILE_ATTRIBUTES && (older & FILE_ATTRIBUTE_READONLY);
      if (!backup.empty() &&
          (keep_older || !MoveFileExA(backup.c_str(), backup_path.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))) {
        DeleteFileA(backup.c_str());
        return false;
      }
      return true;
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

std::string PathForMessages(const std::string& path) { return AnsiToUtf8(FullPathOf(path)); }

std::string Beside(const std::string& path, const std::string& name) {
  const auto separator = path.find_last_of("\\/");
  return (separator == std::string::npos ? std::string() : path.substr(0, separator + 1)) + name;
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool PathExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ResolveLinks(const std::string& path) {
  // A symbolic link of Windows carries the reparse-point attribute, but one
  // made on the Unix side of Wine carries none and looks like the file it
  // leads to; so every file that opens is asked for its final path. A file
  // that is no link answers its own full path.
  Handle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) return path;
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleA(
        file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
    if (length == 0) return path;
    if (length < buffer.size()) {
      std::string final_path(buffer.data(), length);
      // The answer comes in the long-path form, "\\?\C:\..." or
      // "\\?\UNC\server\...".
      if (final_path.rfind("\\\\?\\UNC\\", 0) == 0) {
        final_path = "\\\\" + final_path.substr(8);
      } else if (final_path.rfind("\\\\?\\", 0) == 0) {
        final_path = final_path.substr(4);
      }
      // The path as given where it names the file itself, also when it spells
      // it otherwise (short names, other letter case), as the caller may have
      // chosen that spelling.
      return NamesTheSamePath(final_path, LongPathOf(FullPathOf(path))) ? path : final_path;
    }
    buffer.resize(length + 1);
  }
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  return MoveFileA(from.c_str(), to.c_str()) != 0;
}

void RemoveFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  }
  DeleteFileA(path.c_str());
}

std::string ReadWholeFile(const std::string& path) {
  const auto fail = [&path](const std::string& reason) {
    throw Error(
        FormatPathAndReason("ファイル %s を開けません。%s", AnsiToUtf8(FullPathOf(path)), reason));
  };
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    fail(internal::kFolderReason);
  }
  // Readers may share the file; a program writing it keeps us out.
  Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) fail(SystemErrorText(GetLastError()));
  // A pipe or a device could give bytes without end.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) fail(internal::kNotARegularFileReason);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) fail(SystemErrorText(GetLastError()));
  if (static_cast<std::uint64_t>(size.QuadPart) > kMaxFileBytes) fail(internal::kTooLargeReason);
  std::string content;
  content.reserve(static_cast<std::size_t>(size.QuadPart));
  char chunk[64 * 1024];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr)) {
      fail(SystemErrorText(GetLastError()));
    }
    if (read == 0) break;
    content.append(chunk, read);
    // The file grew while it was read.
    if (content.size() > kMaxFileBytes) fail(internal::kTooLargeReason);
  }
  return content;
}

bool ReplaceFileContent(const std::string& path, const std::string& content,
                        const std::string& backup_path) {
  return Replace(path, content, backup_path, CreateFailure::kIoText);
}

void WriteFileAtOnce(const std::string& path, const std::string& content) {
  Replace(path, content, "", CreateFailure::kNamingTheFile);
}

bool KeepCopy(const std::string& path, const std::string& copy_path) {
  const std::string source = ResolveLinks(path);
  const DWORD attributes = GetFileAttributesA(source.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) ThrowIoError(GetLastError());
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) ThrowIoError(ERROR_ACCESS_DENIED);
  if (PathExists(copy_path)) return false;
  // The bytes are copied under a temporary name first, which the copy takes
  // only when it is complete.
  std::string temporary;
  {
    Handle placeholder(CreateTemporaryBeside(copy_path, temporary));
    if (!placeholder.valid()) ThrowIoError(GetLastError());
  }
  if (!CopyFileA(source.c_str(), temporary.c_str(), FALSE)) {
    const DWORD error = GetLastError();
    RemoveFile(temporary);
    ThrowIoError(error);
  }
  // The copy is the user's to keep and to remove, whatever the original's
  // attributes were.
  const DWORD copied = GetFileAttributesA(temporary.c_str());
  if (copied != INVALID_FILE_ATTRIBUTES && (copied & FILE_ATTRIBUTE_READONLY) != 0) {
    SetFileAttributesA(temporary.c_str(), copied & ~FILE_ATTRIBUTE_READONLY);
  }
  if (!MoveFileA(temporary.c_str(), copy_path.c_str())) {
    const DWORD error = GetLastError();
    RemoveFile(temporary);
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
    ThrowIoError(error);
  }
  return true;
}

void RemoveStaleTemporaryFiles(const std::string& directory, const std::string& name_prefix) {
  std::string folder = directory;
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // A minute, in the 100-nanosecond steps of file times, is far longer than
  // any write of ours takes.
  constexpr std::uint64_t kMinute = 60ULL * 10'000'000ULL;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        !internal::IsTemporaryName(found.cFileName, name_prefix)) {
      continue;
    }
    const std::uint64_t changed = Ticks(found.ftLastWriteTime);
    if (Ticks(now) > changed && Ticks(now) - changed >= kMinute) {
      RemoveFile(folder + found.cFileName);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

bool IsFileInUse(const std::string& path) {
  Handle file(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  return !file.valid() && FileExists(path);
}

}  // namespace rotab::platform
