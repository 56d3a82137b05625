// The words and values of need.txt's lines, shared by its reader and its
// writer: the keys, quoted names, numbers, ranges and dates.
#include "storage/conditions_text.h"

#include "core/list_files.h"
#include "core/text.h"
#include "core/whole_number.h"
#include "platform/cp932.h"
#include "storage/conditions_file.h"

namespace rotab::conditions_text {
namespace {

using platform::Utf8ToCp932;

constexpr char kRunLimitKey[] = "連続勤務の上限";
constexpr char kDaysOffKey[] = "公休数";
constexpr char kTypeKey[] = "種別";
constexpr char kKindKey[] = "区分";
constexpr char kNotNextDayKey[] = "翌日不可";
constexpr const char* kNeedKeys[kDayClassCount] = {"平日", "土曜", "日曜・祝日"};
constexpr char kWorkKind[] = "勤務";
constexpr char kDayOffKind[] = "休み";
constexpr char kRequiredNextDayKey[] = "翌日必須";
constexpr char kSkillNeedKey[] = "技能人数";
constexpr char kStaffKey[] = "職員";
constexpr char kBarredTypesKey[] = "入らない種別";
constexpr char kTypeCountKey[] = "回数";
constexpr char kWorkDaysKey[] = "勤務日数";
constexpr char kOwnDaysOffKey[] = "個人の公休数";
constexpr char kOwnRunLimitKey[] = "個人の連続勤務の上限";
constexpr char kWeekendsKey[] = "週末勤務の上限";
constexpr char kDaysOffRunKey[] = "連休の最少日数";
constexpr char kSkillsKey[] = "技能";
constexpr char kSpecialDayKey[] = "特別な日";
constexpr char kSpecialNeedKey[] = "人数";

}  // namespace

namespace {

Words MakeWords() {
  Words w;
  w.run_limit = Utf8ToCp932(kRunLimitKey);
  w.days_off = Utf8ToCp932(kDaysOffKey);
  w.type = Utf8ToCp932(kTypeKey);
  w.kind = Utf8ToCp932(kKindKey);
  w.not_next_day = Utf8ToCp932(kNotNextDayKey);
  for (int k = 0; k < kDayClassCount; ++k) w.need[k] = Utf8ToCp932(kNeedKeys[k]);
  w.work = Utf8ToCp932(kWorkKind);
  w.day_off = Utf8ToCp932(kDayOffKind);
  w.required_next_day = Utf8ToCp932(kRequiredNextDayKey);
  w.skill_need = Utf8ToCp932(kSkillNeedKey);
  w.staff = Utf8ToCp932(kStaffKey);
  w.barred_types = Utf8ToCp932(kBarredTypesKey);
  w.type_count = Utf8ToCp932(kTypeCountKey);
  w.work_days = Utf8ToCp932(kWorkDaysKey);
  w.own_days_off = Utf8ToCp932(kOwnDaysOffKey);
  w.own_run_limit = Utf8ToCp932(kOwnRunLimitKey);
  w.weekends = Utf8ToCp932(kWeekendsKey);
  w.days_off_run = Utf8ToCp932(kDaysOffRunKey);
  w.skills = Utf8ToCp932(kSkillsKey);
  w.special_day = Utf8ToCp932(kSpecialDayKey);
  w.special_need = Utf8ToCp932(kSpecialNeedKey);
  w.range_mark = Utf8ToCp932("～");
  return w;
}

}  // namespace

const Words& FileWords() {
  static const Words words = MakeWords();
  return words;
}

bool IsBlank(unsigned char byte) { return byte >= 1 && byte <= ' '; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Quoted(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// The bytes of the character at `p`: a lead byte and a trail byte are one.
// A lead byte before a byte that can't trail it (a quote, a comma, the end)
// stands alone, so that no name, however odd its bytes, swallows the quote
// or the comma that ends it.
std::size_t CharacterLength(std::string_view text, std::size_t p) {
  if (!IsLeadByte(static_cast<unsigned char>(text[p])) || p + 1 >= text.size()) return 1;
  const auto trail = static_cast<unsigned char>(text[p + 1]);
  return trail >= 0x40 && trail <= 0xFC && trail != 0x7F ? 2 : 1;
}

// The names of a value: quoted names, or bare ones up to the next ","
// (when `list`) or the line end.
std::vector<std::string> ReadNames(std::string_view value, bool list) {
  std::vector<std::string> names;
  std::size_t p = 0;
  auto skip_blanks = [&] {
    while (p < value.size() && IsBlank(value[p])) ++p;
  };
  skip_blanks();
  while (p < value.size()) {
    std::string name;
    if (value[p] == '"') {
      ++p;
      bool closed = false;
      while (p < value.size()) {
        if (value[p] == '"') {
          if (p + 1 < value.size() && value[p + 1] == '"') {
            name += '"';
            p += 2;
            continue;
          }
          ++p;
          closed = true;
          break;
        }
        const std::size_t step = CharacterLength(value, p);
        name.append(value.substr(p, step));
        p += step;
      }
      if (!closed) throw BadValue{"名前を閉じる \" がありません"};
      skip_blanks();
      if (p < value.size() && !(list && value[p] == ',')) {
        throw BadValue{"\" で閉じた名前の後ろに余計な文字があります"};
      }
    } else {
      const std::size_t start = p;
      while (p < value.size() && !(list && value[p] == ',')) {
        p += CharacterLength(value, p);
      }
      name = std::string(TrimBlanks(value.substr(start, p - start)));
      if (name.empty()) {
        if (p < value.size()) ++p;  // an empty place in a list: ",,"
        skip_blanks();
        continue;
      }
    }
    // No type list holds a longer name: it could never be used.
    if (name.size() > kMaxListLineBytes) {
      throw BadValue{"名前が長すぎます（" + std::to_string(kMaxListLineBytes) + " バイトまで）"};
    }
    names.push_back(std::move(name));
    if (p < value.size() && value[p] == ',') ++p;
    skip_blanks();
  }
  return names;
}

// A whole number from `low` to `high`, as the dialog takes it (WholeNumberOf).
int ReadNumber(std::string_view value, int low, int high) {
  const std::string range = std::to_string(low) + "～" + std::to_string(high);
  const std::optional<int> number = WholeNumberOf(value);
  if (!number) throw BadValue{range + " の整数ではありません"};
  if (*number < low || *number > high) throw BadValue{range + " の範囲にありません"};
  return *number;
}

// At most the first `length` characters of a CP932 text, "…" after a cut.
std::string Shortened(std::string_view text, std::size_t length) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size() && characters < length; ++characters) {
    end += CharacterLength(text, end);
  }
  if (end >= text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + Utf8ToCp932("…");
}

// A count's range as written: 4～8, ～12, 2～, or 5 for exactly five; "~" and
// "-" do for "～".
CountRange ReadRange(std::string_view value) {
  const Words& words = FileWords();
  std::size_t mark = value.find(words.range_mark);
  std::size_t mark_length = words.range_mark.size();
  if (mark == std::string_view::npos) {
    mark = value.find_first_of("~-");
    mark_length = 1;
  }
  CountRange range;
  if (mark == std::string_view::npos) {
    range.min = range.max = ReadNumber(value, 0, kMaxCount);
    return range;
  }
  const std::string_view low = TrimBlanks(value.substr(0, mark));
  const std::string_view high = TrimBlanks(value.substr(mark + mark_length));
  if (!low.empty()) range.min = ReadNumber(low, 0, kMaxCount);
  if (!high.empty()) range.max = ReadNumber(high, 0, kMaxCount);
  if (range.Empty()) throw BadValue{"回数の範囲がありません（4～8 のように書きます）"};
  if (range.min && range.max && *range.min > *range.max)
    throw BadValue{"回数の範囲の下限が上限より大きくなっています"};
  return range;
}

std::string RangeText(const CountRange& range) {
  if (range.min && range.max && *range.min == *range.max) return std::to_string(*range.min);
  return (range.min ? std::to_string(*range.min) : std::string()) + FileWords().range_mark +
         (range.max ? std::to_string(*range.max) : std::string());
}

// A date as yyyy/m/d, in ASCII or full-width digits.
Date ReadDate(std::string_view value) {
  const BadValue bad{"日付は 2026/12/24 のように書きます"};
  int parts[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int part = 0;
  for (std::size_t p = 0; p < value.size();) {
    const auto c = static_cast<unsigned char>(value[p]);
    int digit = -1;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
      ++p;
    } else if (c == 0x82 && p + 1 < value.size() &&
               static_cast<unsigned char>(value[p + 1]) >= 0x4F &&
               static_cast<unsigned char>(value[p + 1]) <= 0x58) {
      digit = static_cast<unsigned char>(value[p + 1]) - 0x4F;
      p += 2;
    } else if (c == '/' && part < 2) {
      ++part;
      ++p;
      continue;
    } else {
      throw bad;
    }
    if (++digits[part] > 4) throw bad;
    parts[part] = parts[part] * 10 + digit;
  }
  const Date date{parts[0], parts[1], parts[2]};
  if (part != 2 || digits[2] == 0 || date.year < 1900 || date.month < 1 || date.month > 12 ||
      date.day < 1 || date.day > DaysInMonth(date.year, date.month))
    throw bad;
  return date;
}

std::string DateText(const Date& date) {
  return std::to_string(date.year) + "/" + std::to_string(date.month) + "/" +
         std::to_string(date.day);
}

// A name, then `count` more values: "リーダー",1,1,1.
std::vector<std::string> ReadNameAndValues(std::string_view value, std::size_t count,
                                           const char* form) {
  std::vector<std::string> parts = ReadNames(value, true);
  if (parts.size() != count + 1) throw BadValue{std::string(form) + " のように書きます"};
  return parts;
}

void AddNameOnce(std::vector<std::string>& names, std::string name) {
  for (const std::string& listed : names) {
    if (EqualsIgnoringLatinCase(listed, name)) return;
  }
  names.push_back(std::move(name));
}

std::string QuotedList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    if (!list.empty()) list += ',';
    list += Quoted(name);
  }
  return list;
}

std::string Line(const std::string& text) { return text + "\r\n"; }

}  // namespace rotab::conditions_text
