#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/files_internal.h"
#include "platform/files_testing.h"
#include "platform/posix/full_path.h"

namespace rotab::platform {
namespace {

// Fills the placeholders of a message from left to right; a value that itself
// holds "%s" (a path may) is not filled again.
std::string Fill(const std::string& pattern, std::initializer_list<std::string> values) {
  std::string result;
  std::size_t from = 0;
  for (const std::string& value : values) {
    const std::size_t at = pattern.find("%s", from);
    if (at == std::string::npos) break;
    result.append(pattern, from, at - from);
    result += value;
    from = at + 2;
  }
  result.append(pattern, from, std::string::npos);
  return result;
}

// The reason for a failure in the user's language for the errors a user can
// meet with these files, the C library's text for the rest.
std::string ReasonText(int error) {
  switch (error) {
    case ENOENT:
      return "ファイルまたはフォルダーが存在しません";
    case EACCES:
    case EPERM:
      return "アクセスが拒否されました";
    case EISDIR:
      return internal::kFolderReason;
    case ENOTDIR:
      return "パスの途中にフォルダーでないものがあります";
    case EROFS:
      return "書き込みできない場所です";
    case ENOSPC:
    case EDQUOT:
      return "ディスクに空きがありません";
    case EMFILE:
    case ENFILE:
      return "開いているファイルが多すぎます";
    case ENAMETOOLONG:
      return "ファイル名が長すぎます";
    case EBUSY:
    case ETXTBSY:
      return "ファイルは使用中です";
    default: {
      char buffer[256];
      return strerror_r(error, buffer, sizeof buffer);
    }
  }
}

// The system error numbers of the input-output texts, from the C library's.
int IoErrorNumberOf(int error) {
  switch (error) {
    case ENOENT:
      return 2;
    case ENAMETOOLONG:
    case EINVAL:
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return 5;
    case ENOSPC:
    case EDQUOT:
      return 101;
    default:
      return error;
  }
}

[[noreturn]] void ThrowIoError(int error) { throw Error(IoErrorText(IoErrorNumberOf(error))); }

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new, empty file beside `path` whose name no other file has;
// returns its descriptor (or -1 with errno set) and its name in `name`.
int CreateUniqueSibling(const std::string& path, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = internal::TemporaryNameFor(path);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes everything, as far as the test seam lets it; false with errno set
// when the bytes could not all be written.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const std::size_t allowed = BytesAllowedToWrite(size);
    if (allowed == 0) {
      errno = ENOSPC;
      return false;
    }
    const ssize_t written = write(fd, data, allowed);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Copies what is left to read of `in` to `out`; false with errno set when a
// read or a write fails.
bool CopyBytes(int in, int out) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    if (!WriteAll(out, buffer, static_cast<std::size_t>(got))) return false;
  }
}

// Makes a copy of `from` at `to`, which must not exist yet: a second link to
// the same file where the file system has links, a copy of the bytes elsewhere.
bool Duplicate(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) == 0) return true;
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  bool copied = out >= 0 && CopyBytes(in, out);
  const int error = errno;
  close(in);
  if (out >= 0 && close(out) != 0) copied = false;
  if (!copied && out >= 0) unlink(to.c_str());
  errno = error;
  return copied;
}

// Removes a temporary file unless it was put in place.
class TemporaryFile {
 public:
  ~TemporaryFile() {
    if (!name.empty()) unlink(name.c_str());
  }
  std::string name;
};

// True for a file that Windows would not replace: one without any write
// permission (its read-only attribute), which root's right to write anything
// does not change, or one this user may not write.
bool IsReadOnly(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ((info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0);
}

// True when another process holds an fcntl lock (of the open-file kind or
// the classic kind) that would conflict with a lock of `type` on the file.
bool OtherProcessLocks(int fd, short type) {
  for (int command : {F_OFD_GETLK, F_GETLK}) {
    struct flock probe {};
    probe.l_type = type;
    probe.l_whence = SEEK_SET;
    if (fcntl(fd, command, &probe) == 0) return probe.l_type != F_UNLCK;
  }
  return false;
}

// True when another program holds a write lock on the open file. Windows
// does not open a file for reading while another program has it open for
// writing; a write lock is how programs here say that they write a file.
bool HeldByAWriter(int fd) {
  if (OtherProcessLocks(fd, F_RDLCK)) return true;
  if (flock(fd, LOCK_SH | LOCK_NB) != 0) return errno == EWOULDBLOCK;
  flock(fd, LOCK_UN);
  return false;
}

// How a replacement reports that it can't make the file: with the
// input-output text of the error (the month file, the settings), or with the
// creation error that names the file (the export).
enum class CreateFailure { kIoText, kNamingTheFile };

// True unless the replaced version could not take the backup's name.
bool Replace(const std::string& given_path, const std::string& content,
             const std::string& backup_path, CreateFailure style) {
  // Through a symbolic link to the file it leads to, so that the link stays a
  // link. The backup stays where it was asked for, beside the link, as a file
  // of its own: beside the file the link leads to, a file of that name may be
  // another one's.
  const std::string path = ResolveLinks(given_path);
  const auto cannot_create = [&](int error, const std::string& reason) {
    if (style == CreateFailure::kIoText) ThrowIoError(error);
    throw Error(Fill("ファイル \"%s\". %s を作成できません", {FullPathOf(given_path), reason}));
  };

  struct stat old {};
  const bool existed = stat(path.c_str(), &old) == 0;
  if (existed && S_ISDIR(old.st_mode)) cannot_create(EISDIR, internal::kFolderReason);
  if (existed && !S_ISREG(old.st_mode)) cannot_create(EACCES, internal::kNotARegularFileReason);
  if (IsReadOnly(path)) cannot_create(EACCES, ReasonText(EACCES));
  TemporaryFile temporary;
  const int fd = CreateUniqueSibling(path, temporary.name);
  if (fd < 0) {
    const int error = errno;
    temporary.name.clear();
    // A new file can't be missing: the directory it should go into is.
    cannot_create(error == ENOENT ? ENOTDIR : error, ReasonText(error));
  }
  if (existed) fchmod(fd, old.st_mode & 07777);
  if (!WriteAll(fd, content.data(), content.size()) || fsync(fd) != 0) {
    const int error = errno;
    close(fd);
    ThrowIoError(error);
  }
  if (close(fd) != 0) ThrowIoError(errno);

  // The backup is made ready before the old version is replaced, and takes
  // its name only after the new one is in place: a failed save leaves the
  // older backup as it was.
  TemporaryFile backup;
  if (!backup_path.empty() && existed) {
    const int backup_fd = CreateUniqueSibling(backup_path, backup.name);
    if (backup_fd < 0) {
      backup.name.clear();
      ThrowIoError(errno);
    }
    close(backup_fd);
    unlink(backup.name.c_str());
    if (!Duplicate(path, backup.name)) ThrowIoError(errno);
  }
  if (rename(temporary.name.c_str(), path.c_str()) != 0) ThrowIoError(errno);
  temporary.name.clear();
  // The new content is saved from here on; a backup that can't take its name
  // leaves the older backup in place, which is no reason to fail the write.
  const bool backup_missed =
      !backup.name.empty() &&
      (IsReadOnly(backup_path) || rename(backup.name.c_str(), backup_path.c_str()) != 0);
  if (!backup_missed) backup.name.clear();
  // Makes the rename itself durable; file systems that can't do this keep
  // the content all the same.
  const int directory = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
  return !backup_missed;
}

}  // namespace

std::string ProgramDirectory() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
    // Without /proc the files are looked for where the program was started.
    return FullPathOf("");
  }
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/') + 1);
}

std::string ShortPathOf(const std::string& path) { return path; }

std::string PathForMessages(const std::string& path) { return FullPathOf(path); }

std::string Beside(const std::string& path, const std::string& name) {
  const auto slash = path.rfind('/');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

std::string ResolveLinks(const std::string& path) {
  std::string current = path;
  // The system itself follows at most 40 links in one lookup.
  for (int hop = 0; hop <= 40; ++hop) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(current.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(length));
    current = target[0] == '/' ? target : Beside(current, target);
  }
  return path;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // The file system can't rename without replacing: a second link followed by
  // the removal of the first does the same, and link() never replaces.
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  // Nor links: claim the target name with a new empty file first, so that the
  // rename replaces only that.
  struct stat info {};
  if (lstat(from.c_str(), &info) != 0) return false;
  const int placeholder = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (placeholder < 0) return false;
  close(placeholder);
  if (rename(from.c_str(), to.c_str()) == 0) return true;
  unlink(to.c_str());
  return false;
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

std::string ReadWholeFile(const std::string& path) {
  const auto fail = [&path](const std::string& reason) {
    throw Error(Fill("ファイル %s を開けません。%s", {FullPathOf(path), reason}));
  };
  // Without O_NONBLOCK a named pipe would keep the open waiting for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fail(ReasonText(errno));
  const auto close_and_fail = [&](const std::string& reason) {
    close(fd);
    fail(reason);
  };
  struct stat info {};
  if (fstat(fd, &info) != 0) close_and_fail(ReasonText(errno));
  if (S_ISDIR(info.st_mode)) close_and_fail(internal::kFolderReason);
  // A pipe or a device (/dev/zero) could give bytes without end.
  if (!S_ISREG(info.st_mode)) close_and_fail(internal::kNotARegularFileReason);
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
    close_and_fail(internal::kTooLargeReason);
  }
  if (HeldByAWriter(fd)) close_and_fail(ReasonText(EBUSY));
  // A regular file never keeps a read waiting; reads go on as usual.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string content;
  content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) close_and_fail(ReasonText(errno));
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
    // The file grew while it was read.
    if (content.size() > kMaxFileBytes) close_and_fail(internal::kTooLargeReason);
  }
  close(fd);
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
  struct stat info {};
  if (stat(source.c_str(), &info) != 0) ThrowIoError(errno);
  if (!S_ISREG(info.st_mode)) ThrowIoError(S_ISDIR(info.st_mode) ? EISDIR : EACCES);
  if (PathExists(copy_path)) return false;
  // The bytes are copied under a temporary name first, which the copy takes
  // only when it is complete; a second link would be no copy, since it would
  // change with the file.
  TemporaryFile temporary;
  const int out = CreateUniqueSibling(copy_path, temporary.name);
  if (out < 0) {
    temporary.name.clear();
    ThrowIoError(errno);
  }
  const int in = open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  bool copied = in >= 0 && CopyBytes(in, out);
  if (copied && fsync(out) != 0) copied = false;
  const int error = errno;
  if (in >= 0) close(in);
  if (close(out) != 0 && copied) ThrowIoError(errno);
  if (!copied) ThrowIoError(error);
  if (!RenameNoReplace(temporary.name, copy_path)) {
    if (PathExists(copy_path)) return false;
    ThrowIoError(errno);
  }
  temporary.name.clear();
  return true;
}

void RemoveStaleTemporaryFiles(const std::string& directory, const std::string& name_prefix) {
  DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
  if (listing == nullptr) return;
  const std::string folder =
      directory.empty() || directory.back() == '/' ? directory : directory + "/";
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (!internal::IsTemporaryName(name, name_prefix)) continue;
    struct stat info {};
    const std::string path = folder + name;
    // A minute is far longer than any write of ours takes.
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && now - info.st_mtime >= 60) {
      unlink(path.c_str());
    }
  }
  closedir(listing);
}

bool IsFileInUse(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // An office suite that has the file open leaves this file beside it.
  if (FileExists(Beside(path, ".~lock." + NameOf(path) + "#"))) return true;
  // Without O_NONBLOCK a named pipe put there meanwhile would keep the open
  // waiting.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;  // exists but can't be read: just as unusable
  bool in_use = false;
  if (OtherProcessLocks(fd, F_WRLCK)) in_use = true;
  if (!in_use) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      flock(fd, LOCK_UN);
    } else if (errno == EWOULDBLOCK) {
      in_use = true;
    }
  }
  close(fd);
  return in_use;
}

}  // namespace rotab::platform
