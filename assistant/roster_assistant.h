// The roster assistant: fills the empty day cells of a month so that every
// day is covered, fairly, honouring the leave requests.
//
// Its input is a problem in which everything is already resolved to numbers
// (staff, days, type indices, needs, rules); the adapter that reads a Roster
// and its work conditions builds it. Its output is a value for each empty
// cell, the score of the whole roster and what stays uncovered, with why.
//
// Hard rules, never broken by a cell the assistant fills:
//  - a day with a level-2 leave mark is a day off;
//  - a type barred on the day after a work type X never follows X (the rule
//    reads the day before the period from the previous month's last days);
//  - no run of work days longer than the run limit (runs go on from the
//    previous month's last days).
// Cells the leader filled are never changed, even where they break a rule
// themselves; a filled cell only never joins such a break.
//
// Among the fills that keep the hard rules it minimises
//   1000 x shortfall      (sum over days and work types of max(0, need - count))
//  + 100 x leave worked   (level-1 leave days holding a work type)
//  +  10 x days-off gap   (sum over staff of |days off - target days off|)
//  +   1 x spread         (sum over work types of the most - the fewest of
//                          that type among the staff)
// where a day off is any day of the period without a work type.
//
// The same problem gives the same result on every platform: the search uses
// its own random numbers and integer arithmetic only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace rotab::assistant {

enum class TypeKind { kWork, kDayOff };

// What a day cell of a staff row holds before the assistant runs.
struct GivenCell {
  static constexpr int kEmpty = -1;  // the assistant fills it
  // Filled with a text that names no type: the leader's, kept; it is no work
  // type, so the day counts as a day off, breaks a run of work days and is
  // under no next-day rule.
  static constexpr int kOtherText = -2;

  int type = kEmpty;  // a type index, kEmpty or kOtherText
  int mark = 0;       // leave request: 0 none, 1 first level, 2 second level
};

struct StaffRow {
  int row = 0;                  // the roster row, carried through for the caller
  std::vector<GivenCell> days;  // one per day of the period
  // The previous month's last days, oldest first, as type indices (or
  // GivenCell::kOtherText / kEmpty for a day without a type); empty when there
  // is no previous month's file. Only the last run-limit days matter.
  std::vector<int> previous_days;
};

struct Problem {
  int days = 0;                 // of the period, 28-31 in the roster; any count here
  std::vector<TypeKind> kinds;  // per type, in list order
  // The type written into a day off: the first day-off type in list order,
  // or -1 (days off then stay empty).
  int day_off_type = -1;
  // need[d][t]: staff needed on day d for work type t (0 for day-off types);
  // what the named staff rows must cover.
  std::vector<std::vector<int>> need;
  // not_next[x][y]: type y must not come on the day after work type x. Read
  // only for work types x: a day off puts no rule on the day after it.
  std::vector<std::vector<bool>> not_next;
  int run_limit = 5;        // the longest run of work days in a row
  int target_days_off = 0;  // per staff member, in the period
  std::vector<StaffRow> staff;

  int TypeCount() const { return static_cast<int>(kinds.size()); }
  int StaffCount() const { return static_cast<int>(staff.size()); }
  bool IsWork(int type) const {
    return type >= 0 && type < TypeCount() && kinds[type] == TypeKind::kWork;
  }
};

struct Score {
  long long shortfall = 0;
  long long leave_worked = 0;
  long long days_off_gap = 0;
  long long spread = 0;

  long long Total() const {
    return 1000 * shortfall + 100 * leave_worked + 10 * days_off_gap + spread;
  }
  bool operator==(const Score&) const = default;
};

// Why a need stays uncovered. Everyone on leave when nobody works the type
// and everyone else is on leave; too few staff when the need is larger than
// the staff who could take the type that day at all; otherwise the reason
// that holds for most of the staff who are not working that type that day.
enum class UncoveredReason {
  kEveryoneOnLeave,    // a level-2 mark or a day off the leader set, for everyone
  kAlreadyPlaced,      // working another type that day
  kAtRunLimit,         // one more work day would run longer than the limit
  kBarredByDayBefore,  // the type may not follow the day before
  kBarredByDayAfter,   // the leader's type on the day after may not follow it
  kTooFewStaff,        // need > able: even all who could take it are too few
};

struct Uncovered {
  int day = 0;  // 0-based day of the period
  int type = 0;
  int missing = 0;  // need - count
  int need = 0;
  // The staff who could take the type that day: those on it, and those whose
  // cell is empty without a level-2 mark.
  int able = 0;
  UncoveredReason reason = UncoveredReason::kEveryoneOnLeave;
  // How many staff members each reason holds for, indexed by the reason.
  std::array<int, 6> staff_by_reason{};
};

struct Solution {
  // A value that leaves a cell empty: a day off where there is no day-off
  // type, or where the day-off type may not follow the day before.
  static constexpr int kLeaveEmpty = -1;
  // Marks a cell the leader filled, which stays as it is.
  static constexpr int kKept = -2;

  // fill[s][d]: the type to write into each empty cell, kLeaveEmpty, or
  // kKept for a filled one.
  std::vector<std::vector<int>> fill;
  Score score;                       // of the whole roster after the fill
  std::vector<Uncovered> uncovered;  // by day, then type
};

// Tuning of the search; the defaults are what the program uses. The result
// depends only on the problem and these.
struct SearchSettings {
  std::uint64_t seed = 20261213;
  // Moves tried in the local search: so many, plus so many per empty cell.
  long long base_moves = 100000;
  int moves_per_cell = 1000;
  // How many moves back a score is still accepted, in the search's first
  // half and in its second.
  int history_length = 500;
  int settle_history_length = 20;
};

// Throws std::invalid_argument for a problem whose sizes do not agree.
Solution Solve(const Problem& problem, const SearchSettings& settings = {});

}  // namespace rotab::assistant
