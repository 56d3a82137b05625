// The parts of the file layer that every platform shares.
#include <string>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/files_testing.h"

namespace rotab::platform {
namespace {

std::optional<std::size_t>& WriteBudget() {
  static std::optional<std::size_t> budget;
  return budget;
}

}  // namespace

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
  auto& budget = WriteBudget();
  if (!budget) return wanted;
  const std::size_t allowed = wanted < *budget ? wanted : *budget;
  *budget -= allowed;
  return allowed;
}

}  // namespace rotab::platform
