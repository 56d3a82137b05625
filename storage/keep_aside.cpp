#include "storage/keep_aside.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"

namespace rotab {
namespace {

// Keeps the file as it is now under a name of its own beside it.
std::string KeepAside(const std::string& path, const std::string& stem) {
  const std::string file = platform::ResolveLinks(path);
  const platform::LocalTime now = platform::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.day.year, now.day.month,
                now.day.day, now.hour, now.minute, now.second);
  // A second write in the same second takes the next number.
  for (int number = 1; number <= 100; ++number) {
    const std::string copy = platform::Beside(
        file, stem + "-" + stamp + (number > 1 ? "-" + std::to_string(number) : "") + ".txt");
    if (platform::KeepCopy(file, copy)) return copy;
  }
  throw Error(platform::IoErrorText(5));
}

}  // namespace

KeepBeforeWrite MustKeepBeforeWrite(const std::optional<FileAsRead>& as_read,
                                    const std::string& path) {
  if (!as_read) return KeepBeforeWrite::kNotReadWhole;
  // A file that went away leaves nothing to keep; a link that leads nowhere
  // has nothing behind it either.
  if (!platform::PathExists(path)) return KeepBeforeWrite::kNo;
  if (!as_read->existed) return KeepBeforeWrite::kChangedOnDisk;
  try {
    if (platform::ReadWholeFile(path) == as_read->bytes) return KeepBeforeWrite::kNo;
  } catch (const Error&) {
    // What can't be read now can't be compared: it is kept, if it can be.
  }
  return KeepBeforeWrite::kChangedOnDisk;
}

WriteOutcome ReplaceKeepingAside(const std::string& path, const std::string& content,
                                 const std::string& backup_path, const std::string& stem,
                                 const std::string& not_saved, std::optional<FileAsRead>& as_read) {
  WriteOutcome outcome;
  outcome.backup_path = backup_path;
  const auto failed = [&](const Error& error) {
    return Error(std::string(error.what()) + "\nファイル: " + platform::PathForMessages(path) +
                 "\n" + not_saved);
  };
  const KeepBeforeWrite keep = MustKeepBeforeWrite(as_read, path);
  // A link that leads to no file yet replaces nothing.
  if (keep != KeepBeforeWrite::kNo && platform::PathExists(platform::ResolveLinks(path))) {
    try {
      outcome.kept_copy_path = KeepAside(path, stem);
    } catch (const Error& error) {
      // What can't be kept aside is not written over.
      throw failed(error);
    }
    outcome.why = keep;
  }
  try {
    outcome.backup_missed = !platform::ReplaceFileContent(path, content, backup_path);
  } catch (const Error& error) {
    // The old file stays as it was; a copy of it is not needed.
    if (!outcome.kept_copy_path.empty()) platform::RemoveFile(outcome.kept_copy_path);
    throw failed(error);
  }
  // The file now holds what was written: later writes compare with it.
  as_read = FileAsRead{true, content};
  platform::RemoveStaleTemporaryFiles(platform::Beside(platform::ResolveLinks(path), ""), stem);
  return outcome;
}

}  // namespace rotab

namespace rotab {

std::string WriteOutcomeText(const WriteOutcome& outcome, const std::string& changed_on_disk,
                             const std::string& not_read_whole) {
  std::string text;
  if (!outcome.kept_copy_path.empty()) {
    text = (outcome.why == KeepBeforeWrite::kChangedOnDisk ? changed_on_disk : not_read_whole) +
           "\nその内容を失わないよう、置き換える前のファイルを次の名前で残しました:\n" +
           platform::PathForMessages(outcome.kept_copy_path);
  }
  if (outcome.backup_missed) {
    if (!text.empty()) text += "\n";
    text += "置き換える前のファイルを " + platform::PathForMessages(outcome.backup_path) +
            " として残せませんでした（同じ名前のフォルダーか、読み取り専用のファイルがあります）。"
            "そこにあるのは、それより前の版です。";
  }
  return text;
}

}  // namespace rotab
