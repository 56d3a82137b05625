#include "session/print_settings.h"

#include "core/text.h"
#include "platform/profile.h"
#include "session/session.h"

namespace rotab {
namespace {

constexpr char kTeamKey[] = "team";
constexpr char kStampsKey[] = "stamps";
constexpr char kSeparator[] = "\x81\x45";  // ・

std::string SettingsPath(const Roster& roster) { return roster.app_dir + kSettingsFile; }

std::string Quoted(const std::string& value) { return "\"" + value + "\""; }

}  // namespace

std::string WithoutEndBlanks(std::string text) {
  const auto starts_blank = [&] {
    return !text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.compare(0, 2, "\x81\x40") == 0);
  };
  while (starts_blank()) text.erase(0, text.front() == '\x81' ? 2 : 1);
  // From the end, blanks can only be told apart walking from the start: a
  // trail byte 0x40 may follow any lead byte.
  std::size_t end = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length =
        IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    const bool blank = (length == 1 && (text[i] == ' ' || text[i] == '\t')) ||
                       (length == 2 && text.compare(i, 2, "\x81\x40") == 0);
    i += length;
    if (!blank) end = i;
  }
  return text.substr(0, end);
}

std::vector<std::string> SplitStampCaptions(const std::string& text) {
  std::vector<std::string> captions;
  std::string caption;
  const auto take = [&] {
    std::string trimmed = WithoutEndBlanks(caption);
    if (!trimmed.empty()) captions.push_back(std::move(trimmed));
    caption.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length =
        IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    if (text.compare(i, length, kSeparator) == 0) {
      take();
    } else {
      caption.append(text, i, length);
    }
    i += length;
  }
  take();
  return captions;
}

std::string JoinStampCaptions(const std::vector<std::string>& captions) {
  std::string text;
  for (const std::string& caption : captions) {
    if (!text.empty()) text += kSeparator;
    text += caption;
  }
  return text;
}

PrintOptions ReadPrintOptions(const Roster& roster) {
  const std::string path = SettingsPath(roster);
  PrintOptions options;
  options.team_name = platform::ReadProfileString(path, kSettingsSection, kTeamKey, "");
  options.stamp_captions =
      SplitStampCaptions(platform::ReadProfileString(path, kSettingsSection, kStampsKey, ""));
  if (options.stamp_captions.size() > kMostStampBoxes)
    options.stamp_captions.resize(kMostStampBoxes);
  return options;
}

void WritePrintOptions(const Roster& roster, const PrintOptions& options) {
  platform::WriteProfileStrings(SettingsPath(roster), kSettingsSection,
                                {{kTeamKey, Quoted(options.team_name)},
                                 {kStampsKey, Quoted(JoinStampCaptions(options.stamp_captions))}});
}

}  // namespace rotab
