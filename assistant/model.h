// The roster assistant's model: a month's rostering problem in numbers only
// (staff, days, types, rules and weights), with no text, file or grid in it.
// session/roster_fill turns a roster and its work conditions into this model
// and the result back into the grid; a benchmark's reader builds it from the
// benchmark's own files.
//
// Every cell of the result holds one type index or kOff (a day off given by
// the assistant; the caller writes it as its day-off type or leaves it empty).
// A type is either a work type (it covers a need, counts as work) or a
// day-off type (it counts as a day off wherever a rule asks about work).
//
// Hard rules are never broken by a cell the assistant fills: fixed cells,
// days off (a level-2 mark), types the person may not work, barred and
// required successions, and every limit whose weight is kHard. Soft rules
// cost their weight per unit they are missed by; the search minimises the
// sum. Cells that are fixed are never changed, even where they break a rule
// themselves; their part in a break is counted but cannot be mended.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace rotab::assistant {

// A weight that makes a limit a hard rule.
inline constexpr long long kHard = -1;

// A cell value that is no type: a day off the assistant gives.
inline constexpr int kOff = -1;
// A fixed cell holding a text that names no type (the leader's own): it is
// no work, so it counts as a day off, breaks a run of work days and is under
// no next-day rule.
inline constexpr int kOtherText = -2;

enum class TypeKind { kWork, kDayOff };

struct ShiftType {
  TypeKind kind = TypeKind::kWork;
  int minutes = 0;  // its length, for minute limits; 0 where no limit uses it
};

// A lower and an upper limit on a count, each with its weight per unit
// missed (kHard: never broken by the fill). An absent bound is no rule.
struct Limit {
  std::optional<int> min;
  std::optional<int> max;
  long long min_weight = kHard;
  long long max_weight = kHard;
};

// A wish about one cell: to work `type` (on) or not to work it (off), with
// the weight paid when it is not granted. type = kOff stands for any work:
// off, "not to work at all" (a level-1 mark); on, "to work, whatever type".
struct Request {
  int day = 0;
  int type = kOff;  // a work type index, or kOff: any work
  bool on = true;   // true: wants this type; false: wants not to work it
  long long weight = 1;
};

struct Staff {
  // Per day of the period: a fixed type index or kOtherText, or nullopt for a
  // cell the assistant fills.
  std::vector<std::optional<int>> fixed;
  // Per day: a day off that must stay one (a level-2 mark).
  std::vector<bool> day_off;
  // Per type: may this person work it. Empty: every type.
  std::vector<bool> allowed;
  // Per type: how many of it in the period. Empty: no rule.
  std::vector<Limit> type_count;
  // Work in the period: in days, or in minutes where `work_in_minutes`.
  Limit work;
  bool work_in_minutes = false;
  Limit consecutive_work;              // runs of work days (max; min is the shortest run)
  Limit consecutive_off;               // runs of days off (min only is used)
  Limit weekends;                      // weekends with work (max only is used)
  std::optional<int> days_off_target;  // soft: cost weights.days_off_gap per day
  std::vector<Request> requests;
  std::vector<int> skills;  // skill indices this person holds
  // The previous month's last days, oldest first: type indices, kOff or
  // kOtherText. Empty: no previous month is known.
  std::vector<int> previous_days;
};

// Per day and work type.
struct Cover {
  int need = 0;
  long long under_weight = 0;  // per person missing
  std::optional<int> max;      // none: no upper limit
  long long over_weight = 0;   // per person beyond max
};

struct SkillCover {
  int type = 0;
  int skill = 0;
  int day = 0;
  int need = 0;          // at least so many on `type` that day holding `skill`
  long long weight = 0;  // per person missing
};

// The weights of the terms that are not per rule.
struct Weights {
  long long days_off_gap = 0;  // per day of |days off - target|
  long long fairness = 0;      // per unit of (most - fewest) of a work type
};

struct Model {
  int days = 0;
  // The weekday of day 0: 0 Monday ... 6 Sunday; a weekend is a Saturday
  // and the Sunday after it, either worked.
  int first_weekday = 0;
  // Whether a run that touches the period's last day counts against a
  // minimum run (benchmarks assume the run goes on after the period).
  bool min_runs_open_at_end = true;
  std::vector<ShiftType> types;
  // barred_next[a][b]: type b may not come the day after work type a.
  std::vector<std::vector<bool>> barred_next;
  // required_next[a]: the type that must come the day after type a, or -1.
  std::vector<int> required_next;
  std::vector<std::vector<Cover>> cover;  // [day][type]
  std::vector<SkillCover> skill_cover;
  std::vector<Staff> staff;
  Weights weights;

  int TypeCount() const { return static_cast<int>(types.size()); }
  int StaffCount() const { return static_cast<int>(staff.size()); }
  bool IsWork(int type) const {
    return type >= 0 && type < TypeCount() && types[type].kind == TypeKind::kWork;
  }
};

// Tuning of the search; the result depends only on the model and these.
struct SearchSettings {
  std::uint64_t seed = 20261213;
  // The search's budget in moves tried (platform independent, so the
  // result is the same everywhere); a time budget may cut it short.
  long long move_budget = 0;  // 0: the default for the model's size
  double seconds = 0;         // 0: no time limit
  // With a time limit and move_budget 0, the search goes on until the time
  // is up (a benchmark's run); the result then depends on the machine.
  // Simulated annealing instead of late-acceptance hill climbing for a
  // move budget (it always anneals on a time limit): better on models whose
  // hard rules fence the rosters in, but in floating point, so a result may
  // differ between platforms.
  bool anneal = false;
};

}  // namespace rotab::assistant
