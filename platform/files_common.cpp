// The parts of the file layer that every platform shares.
#include <chrono>
#include <random>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/files_internal.h"
#include "platform/files_testing.h"

namespace rotab::platform {
namespace {

std::optional<std::size_t>& WriteBudget() {
  static std::optional<std::size_t> budget;
  return budget;
}

std::size_t& WriteCalls() {
  static std::size_t calls = 0;
  return calls;
}

constexpr std::string_view kTemporaryMark = ".~rotab-";
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::string_view kTemporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryRandomLength = 6;

}  // namespace

namespace internal {

std::string TemporaryNameFor(const std::string& path) {
  // The clock joins the seed where the library's random device is a fixed
  // sequence; a name that is taken all the same is tried again by the caller.
  static std::mt19937 random{
      std::random_device{}() ^
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
  std::string name = path;
  name += kTemporaryMark;
  for (std::size_t i = 0; i < kTemporaryRandomLength; ++i) {
    name += kTemporaryLetters[random() % kTemporaryLetters.size()];
  }
  name += kTemporaryEnd;
  return name;
}

bool IsTemporaryName(const std::string& name, const std::string& name_prefix) {
  const std::size_t tail = kTemporaryMark.size() + kTemporaryRandomLength + kTemporaryEnd.size();
  if (name.size() <= tail || name.size() < name_prefix.size() + tail ||
      !name.starts_with(name_prefix)) {
    return false;
  }
  const std::string_view end = std::string_view(name).substr(name.size() - tail);
  if (!end.starts_with(kTemporaryMark) || !end.ends_with(kTemporaryEnd)) return false;
  const std::string_view random = end.substr(kTemporaryMark.size(), kTemporaryRandomLength);
  return random.find_first_not_of(kTemporaryLetters) == std::string_view::npos;
}

std::string FormatPathAndReason(const std::string& pattern, const std::string& path,
                                const std::string& reason) {
  const auto first = pattern.find("%s");
  const auto second = pattern.find("%s", first + 2);
  return pattern.substr(0, first) + path + pattern.substr(first + 2, second - first - 2) + reason +
         pattern.substr(second + 2);
}

}  // namespace internal

std::string IoErrorText(int error_number) {
  switch (error_number) {
    case 2:
      return "ファイルが見つかりません";
    case 3:
      return "ファイル名の指定が間違っています";
    case 4:
      return "オープンしたファイルが多すぎます";
    case 5:
      return "ファイルへのアクセスが拒否されました";
    case 101:
      return "ディスクがいっぱいです";
    default:
      return FormatMessage("I/O エラー (%d)", std::to_string(error_number));
  }
}

void FailWritesAfter(std::optional<std::size_t> bytes) { WriteBudget() = bytes; }

std::size_t BytesAllowedToWrite(std::size_t wanted) {
  ++WriteCalls();
  auto& budget = WriteBudget();
  if (!budget) return wanted;
  const std::size_t allowed = wanted < *budget ? wanted : *budget;
  *budget -= allowed;
  return allowed;
}

std::size_t WriteCallCount() { return WriteCalls(); }

}  // namespace rotab::platform
