// A seam for tests of the write paths: makes the file writes of this layer
// (ReplaceFileContent and WriteFileAtOnce) fail part-way, as a full disk
// would, without needing a full disk, and counts them. Not for use by the
// program itself.
#pragma once

#include <cstddef>
#include <optional>

namespace rotab::platform {

// From now on, the writes succeed for `bytes` more bytes in all and then fail
// with the disk-full error (IoErrorText(101)); std::nullopt ends the failure.
void FailWritesAfter(std::optional<std::size_t> bytes);

// How many of the `wanted` bytes the next write may put out before the failure
// set by FailWritesAfter; `wanted` when none is set. Counts them as written.
// Both halves of the layer ask this before every write they make.
std::size_t BytesAllowedToWrite(std::size_t wanted);

// How many writes of file content this layer has asked the system for since
// the program started.
std::size_t WriteCallCount();

// Sets the failure for the life of one test, ending it on every path.
class ScopedWriteFailure {
 public:
  explicit ScopedWriteFailure(std::size_t bytes) { FailWritesAfter(bytes); }
  ~ScopedWriteFailure() { FailWritesAfter(std::nullopt); }
  ScopedWriteFailure(const ScopedWriteFailure&) = delete;
  ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;
};

}  // namespace rotab::platform
