// The roster assistant's engine: fills every free cell of a model so that no
// hard rule is broken by a cell it fills and the sum of the soft rules'
// weights is as small as the search finds within its budget.
//
// What it needs: a Model whose sizes agree (Solve raises
// std::invalid_argument naming what does not). What it gives: the roster, the
// cost of each kind of rule, and every rule left unmet with how much, so that
// a caller can name it in its own words; for each need left short, why each
// staff member who is not on it could not be.
//
// The same model and settings give the same result on every platform when
// the search runs on its move budget: integer arithmetic and its own random
// numbers only.
#pragma once

#include <array>
#include <vector>

#include "assistant/model.h"

namespace rotab::assistant {

// A roster's cost: hard rules broken (units by which they are missed) and the
// weighted sum of the soft rules. Compared hard first.
struct Cost {
  long long hard = 0;
  long long soft = 0;

  Cost& operator+=(const Cost& o) {
    hard += o.hard;
    soft += o.soft;
    return *this;
  }
  Cost& operator-=(const Cost& o) {
    hard -= o.hard;
    soft -= o.soft;
    return *this;
  }
  friend Cost operator+(Cost a, const Cost& b) { return a += b; }
  friend Cost operator-(Cost a, const Cost& b) { return a -= b; }
  friend bool operator==(const Cost&, const Cost&) = default;
  friend bool operator<(const Cost& a, const Cost& b) {
    return a.hard != b.hard ? a.hard < b.hard : a.soft < b.soft;
  }
  friend bool operator<=(const Cost& a, const Cost& b) { return !(b < a); }
};

// The kinds of score term, one file each.
enum class Term {
  kCoverage,   // needs and maxima per day and type, skill cover
  kRequests,   // wishes to work or not to work a cell
  kSequences,  // runs of work and of days off, next-day rules
  kCounts,     // per person: counts per type, work, weekends, days-off target
  kFairness,   // per work type: the most minus the fewest among those allowed
};
inline constexpr int kTermCount = 5;

using TermCosts = std::array<Cost, kTermCount>;

// One rule left unmet in the result.
enum class Rule {
  kCoverUnder,      // day, type: value people on it, limit the need
  kCoverOver,       // day, type: value people on it, limit the maximum
  kSkillCover,      // day, type, skill: value holders on it, limit the need
  kRequestOn,       // staff, day, type (kOff: any work): not granted
  kRequestOff,      // staff, day, type (kOff: any work): worked
  kTypeCountMin,    // staff, type: value worked, limit the minimum
  kTypeCountMax,    // staff, type: value worked, limit the maximum
  kWorkMin,         // staff: value days (or minutes), limit the minimum
  kWorkMax,         // staff: value, limit the maximum
  kRunTooLong,      // staff, day (the run's first): value its length, limit
  kRunTooShort,     // staff, day: value its length, limit
  kOffRunTooShort,  // staff, day: value its length, limit
  kWeekends,        // staff: value weekends worked, limit the maximum
  kBarredNext,      // staff, day (the later), type: barred after the day before
  kMissingNext,     // staff, day (the later), type: the type that should be there
  kDaysOffTarget,   // staff: value days off, limit the target
  kFairness,        // type: value the most, limit the fewest
};

struct Unmet {
  Rule rule = Rule::kCoverUnder;
  int staff = -1;
  int day = -1;
  int type = -1;
  int skill = -1;
  int value = 0;
  int limit = 0;
  bool hard = false;
  long long cost = 0;  // the soft weight paid, or the hard units
};

// Why a staff member not on a short need's type that day could not be.
enum class CoverReason {
  kDayOff,             // a day off that must stay one, or a fixed cell with no work
  kFixedElsewhere,     // a fixed cell of another work type
  kNotAllowed,         // may not work this type
  kOnOtherType,        // the search put them on another type that day
  kBarredByDayBefore,  // the type may not follow the day before
  kBarredByDayAfter,   // the day after may not follow the type
  kRunLimit,           // one more work day makes a run too long
  kCountLimit,         // at a maximum: of the type, of work, of weekends
  kOther,              // nothing keeps them: taking it would cost more elsewhere
};
inline constexpr int kCoverReasonCount = 9;

struct ShortCover {
  int day = 0;
  int type = 0;
  int missing = 0;
  // How many staff members could ever take the type that day (allowed, not
  // fixed, not a day off that must stay one); when the need is larger than
  // that plus those already on it, no fill covers it.
  int could_take = 0;
  int need = 0;
  std::array<int, kCoverReasonCount> staff_by_reason{};
};

struct Result {
  // roster[s][d]: a type index, kOff or kOtherText (fixed cells as given).
  std::vector<std::vector<int>> roster;
  TermCosts costs{};
  Cost total;
  std::vector<Unmet> unmet;             // by rule kind, then staff, day, type
  std::vector<ShortCover> short_cover;  // by day, then type
  long long moves = 0;                  // moves the search tried
};

Result Solve(const Model& model, const SearchSettings& settings = {});

// The cost of a complete roster (every cell a type index, kOff or
// kOtherText; fixed cells as the model has them), term by term, counted from
// scratch.
TermCosts Evaluate(const Model& model, const std::vector<std::vector<int>>& roster);

// Every rule the roster leaves unmet.
std::vector<Unmet> ListUnmet(const Model& model, const std::vector<std::vector<int>>& roster);

// Throws std::invalid_argument naming the first thing whose size or value
// does not agree.
void Validate(const Model& model);

}  // namespace rotab::assistant
