// The search's roster: every cell's value and the counts the score terms read
// (people per day and type, per person and type, work, weekends, the most and
// the fewest of each type), kept up to date by each change of a cell.
//
// It knows no costs: a term reads the state before a change to tell what the
// change will cost (see evaluator.h), then the state takes the change.
#pragma once

#include <vector>

#include "assistant/model.h"

namespace rotab::assistant {

// A value outside the known days: before the previous month's last days, or
// after the period.
inline constexpr int kOutside = -3;

class RosterState {
 public:
  // Fixed cells take their type (or kOtherText); a day off that must stay
  // one and every free cell start as kOff.
  explicit RosterState(const Model& model);

  const Model& model() const { return model_; }
  int Days() const { return days_; }
  int StaffCount() const { return staff_; }

  // Day d of staff s; d may reach back into the previous month's last days
  // (negative) and beyond either end (kOutside).
  // Each row is kept with the previous days before it and kOutside around,
  // so that reading a day is one look-up.
  int At(int s, int d) const { return rows_[s * stride_ + before_ + d]; }
  // The first known day of staff s's row: 0, or before it where the
  // previous month's days are known.
  int FirstKnown(int s) const { return first_known_[s]; }
  bool IsWork(int v) const { return is_work_[v - kOutside] != 0; }
  // The shortest length of a work type in minutes, at least 1.
  long long ShortestWork() const { return shortest_work_; }
  bool IsFree(int s, int d) const { return free_[s * days_ + d] != 0; }
  // Whether type `later` may not come the day after value `earlier`; the
  // type value `earlier` requires on the next day, or -1.
  bool Barred(int earlier, int later) const {
    return later >= 0 && IsWork(earlier) && barred_[earlier * types_ + later] != 0;
  }
  int RequiredAfter(int earlier) const { return earlier >= 0 ? required_[earlier] : -1; }
  // The values a free cell of staff s may take: kOff, the work types they
  // may work, and the day-off types some type requires on the next day.
  const std::vector<int>& Candidates(int s) const { return candidates_[s]; }
  const std::vector<int>& FreeCells() const { return free_cells_; }  // s * days + d

  int OnDay(int d, int t) const { return day_type_[d * types_ + t]; }
  int TypeCountOf(int s, int t) const { return staff_type_[s * types_ + t]; }
  int WorkDays(int s) const { return work_days_[s]; }
  long long WorkMinutes(int s) const { return work_minutes_[s]; }
  // The weekend a day belongs to (-1 on a weekday), and days worked in it.
  int WeekendOf(int d) const { return weekend_of_[d]; }
  int WeekendDays(int s, int w) const { return weekend_days_[s * weekends_ + w]; }
  int WeekendsWorked(int s) const { return weekends_worked_[s]; }
  // Among the staff allowed type t: whether s is one, the most and the
  // fewest of it, and how many have exactly `count`.
  bool Allowed(int s, int t) const { return allowed_[s * types_ + t] != 0; }
  int Most(int t) const { return most_[t]; }
  int Fewest(int t) const { return fewest_[t]; }
  int AtCount(int t, int count) const { return at_count_[t * (days_ + 1) + count]; }

  // The indices of staff s's requests about day d.
  const std::vector<int>& RequestsOn(int s, int d) const { return requests_on_[s * days_ + d]; }

  // Sets a cell (free or not: the caller keeps to free ones).
  void Set(int s, int d, int v);
  // Every cell, [s * days + d]; Restore sets the free ones back.
  void CopyValues(std::vector<int>& values) const;
  void Restore(const std::vector<int>& values);

 private:
  void Count(int s, int d, int v, int sign);
  void MoveFairCount(int s, int t, int sign);

  const Model& model_;
  int staff_, days_, types_, weekends_;
  int before_ = 1, stride_ = 0;
  long long shortest_work_ = 1;
  std::vector<char> is_work_;  // [v - kOutside]
  std::vector<char> allowed_, barred_;
  std::vector<int> required_;
  std::vector<int> rows_, first_known_;
  std::vector<char> free_;
  std::vector<int> free_cells_;
  std::vector<std::vector<int>> candidates_;
  std::vector<std::vector<int>> requests_on_;
  std::vector<int> day_type_, staff_type_, work_days_;
  std::vector<long long> work_minutes_;
  std::vector<int> weekend_of_, weekend_days_, weekends_worked_;
  std::vector<int> most_, fewest_, at_count_;
};

}  // namespace rotab::assistant
