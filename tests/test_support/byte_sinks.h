// Byte sinks for tests of the writers: one that keeps everything, one that
// stops taking bytes after a given count, as a full disk does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "export/biff_writer.h"

namespace rotab::testing {

class StringSink : public ByteSink {
 public:
  std::size_t Write(const void* data, std::size_t size) override {
    bytes.append(static_cast<const char*>(data), size);
    return size;
  }
  std::string bytes;
};

class FailingSink : public ByteSink {
 public:
  explicit FailingSink(std::size_t capacity) : capacity_(capacity) {}
  std::size_t Write(const void* data, std::size_t size) override {
    const std::size_t taken = std::min(size, capacity_ - bytes.size());
    bytes.append(static_cast<const char*>(data), taken);
    return taken;
  }
  std::string bytes;

 private:
  std::size_t capacity_;
};

}  // namespace rotab::testing
