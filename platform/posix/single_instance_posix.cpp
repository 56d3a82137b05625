// The lock is a file in the user's runtime directory, held with flock() on a
// descriptor that stays open until the process ends. The system drops the
// lock of a process that ends in any way, so no stale lock can ever keep the
// program from starting. The lock file holds the holder's process id while it
// runs and is emptied when the process ends normally: a lock file that still
// holds an id when the lock is free was left by an instance that crashed.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "platform/single_instance.h"

namespace rotab::platform {
namespace {

// The locks this process holds, by name, with their descriptors.
std::map<std::string, int>& HeldLocks() {
  static auto* held = new std::map<std::string, int>;  // outlives the exit handler
  return *held;
}

void EmptyLockFilesAtExit() {
  for (const auto& [name, fd] : HeldLocks()) {
    if (ftruncate(fd, 0) != 0) {
      // The next start then reports a take-over, which is harmless.
    }
  }
}

std::string LockFilePath(const std::string& name) {
  std::string safe_name = name;
  for (char& c : safe_name) {
    if (c == '/') c = '_';
  }
  // The runtime directory belongs to the user alone; /tmp is shared, so the
  // user id goes into the name there.
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  if (runtime != nullptr && runtime[0] == '/' && stat(runtime, &info) == 0 &&
      S_ISDIR(info.st_mode)) {
    return std::string(runtime) + "/" + safe_name + ".lock";
  }
  return "/tmp/" + safe_name + "-" + std::to_string(getuid()) + ".lock";
}

}  // namespace

InstanceLock AcquireInstanceLock(const std::string& name) {
  if (HeldLocks().count(name) != 0) return InstanceLock::kAcquired;
  const std::string path = LockFilePath(name);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return InstanceLock::kUnavailable;
  // A file another user made could be locked by them to keep us from
  // starting; it is not ours to trust.
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid()) {
    close(fd);
    return InstanceLock::kUnavailable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? InstanceLock::kHeldByOther : InstanceLock::kUnavailable;
  }
  char left_behind;
  const bool crashed = pread(fd, &left_behind, 1, 0) == 1;
  const std::string id = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) != 0 || pwrite(fd, id.data(), id.size(), 0) < 0) {
    // The lock is held all the same; only a crash would go unnoticed.
  }
  if (HeldLocks().empty()) atexit(EmptyLockFilesAtExit);
  HeldLocks()[name] = fd;
  return crashed ? InstanceLock::kTakenOver : InstanceLock::kAcquired;
}

}  // namespace rotab::platform
