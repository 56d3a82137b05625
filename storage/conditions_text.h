// The words and values of need.txt's lines, shared by its reader and its
// writer (storage/conditions_file.cpp): the keys in CP932, quoted names and
// lists of them, whole numbers, count ranges (4～8, ～12, 2～) and dates.
// Every reader raises BadValue with the reason the user is told.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/staff_conditions.h"
#include "core/work_conditions.h"

namespace rotab::conditions_text {

// The file's own words, in CP932 as the lines are.
struct Words {
  std::string run_limit;
  std::string days_off;
  std::string type;
  std::string kind;
  std::string not_next_day;
  std::string need[kDayClassCount];
  std::string work;
  std::string day_off;
  std::string required_next_day;
  std::string skill_need;
  std::string staff;
  std::string barred_types;
  std::string type_count;
  std::string work_days;
  std::string own_days_off;
  std::string own_run_limit;
  std::string weekends;
  std::string days_off_run;
  std::string skills;
  std::string special_day;
  std::string special_need;
  std::string range_mark;
};

const Words& FileWords();

// A value that can't be read: the reason, in UTF-8.
struct BadValue {
  std::string reason;
};

bool IsBlank(unsigned char byte);
std::string_view TrimBlanks(std::string_view text);
// A name between double quotes, a quote inside it doubled.
std::string Quoted(const std::string& name);
std::string QuotedList(const std::vector<std::string>& names);
// A line of the file: the text and CR LF.
std::string Line(const std::string& text);
// The bytes of the character at `p`: a lead byte and its trail byte are one.
std::size_t CharacterLength(std::string_view text, std::size_t p);
// The names of a value: quoted names, or bare ones up to the next "," (when
// `list`) or the line end.
std::vector<std::string> ReadNames(std::string_view value, bool list);
// A whole number from `low` to `high`.
int ReadNumber(std::string_view value, int low, int high);
// At most the first `length` characters of a CP932 text, "…" after a cut.
std::string Shortened(std::string_view text, std::size_t length);
CountRange ReadRange(std::string_view value);
std::string RangeText(const CountRange& range);
Date ReadDate(std::string_view value);
std::string DateText(const Date& date);
// A name, then `count` more values: "リーダー",1,1,1; `form` shows how.
std::vector<std::string> ReadNameAndValues(std::string_view value, std::size_t count,
                                           const char* form);
void AddNameOnce(std::vector<std::string>& names, std::string name);

}  // namespace rotab::conditions_text
