#include "curtois/scorer.h"

#include <algorithm>

namespace rotab::curtois {

Score ScoreRoster(const Instance& in, const std::vector<std::vector<int>>& roster) {
  Score score;
  const int days = in.days;
  auto broken = [&](const Employee& e, const std::string& what) {
    score.broken.push_back(e.id + ": " + what);
  };
  for (std::size_t i = 0; i < in.employees.size(); ++i) {
    const Employee& e = in.employees[i];
    const std::vector<int>& row = roster[i];
    auto works = [&](int d) { return d >= 0 && d < days && row[d] >= 0; };
    for (int d : e.days_off) {
      if (works(d)) broken(e, "works day off " + std::to_string(d));
    }
    std::vector<int> count(in.shifts.size(), 0);
    long long minutes = 0;
    for (int d = 0; d < days; ++d) {
      if (!works(d)) continue;
      ++count[row[d]];
      minutes += in.shifts[row[d]].minutes;
      if (works(d + 1)) {
        const std::vector<int>& barred = in.shifts[row[d]].cannot_follow;
        if (std::find(barred.begin(), barred.end(), row[d + 1]) != barred.end()) {
          broken(e, "barred shift on day " + std::to_string(d + 1));
        }
      }
    }
    for (std::size_t t = 0; t < in.shifts.size(); ++t) {
      if (count[t] > e.max_shifts[t]) broken(e, "too many " + in.shifts[t].id);
    }
    if (minutes < e.min_total_minutes) broken(e, "too few minutes");
    if (minutes > e.max_total_minutes) broken(e, "too many minutes");
    // Runs: the days outside the period are days off for the longest run;
    // a run touching either end is exempt from the shortest.
    for (int d = 0; d < days;) {
      int end = d;
      while (end + 1 < days && works(end + 1) == works(d)) ++end;
      const int length = end - d + 1;
      const bool at_an_end = d == 0 || end == days - 1;
      if (works(d)) {
        if (length > e.max_consecutive_shifts) broken(e, "run too long at " + std::to_string(d));
        if (!at_an_end && length < e.min_consecutive_shifts) {
          broken(e, "run too short at " + std::to_string(d));
        }
      } else if (!at_an_end && length < e.min_consecutive_days_off) {
        broken(e, "days off too few at " + std::to_string(d));
      }
      d = end + 1;
    }
    int weekends = 0;
    for (int saturday = 5; saturday < days; saturday += 7) {
      weekends += works(saturday) || works(saturday + 1);
    }
    if (weekends > e.max_weekends) broken(e, "too many weekends");
  }
  for (const ShiftRequest& r : in.on_requests) {
    if (roster[r.employee][r.day] != r.shift) score.objective += r.weight;
  }
  for (const ShiftRequest& r : in.off_requests) {
    if (roster[r.employee][r.day] == r.shift) score.objective += r.weight;
  }
  for (const CoverRequirement& c : in.cover) {
    int on = 0;
    for (const auto& row : roster) on += row[c.day] == c.shift;
    if (on < c.requirement)
      score.objective += static_cast<long long>(c.requirement - on) * c.under_weight;
    if (on > c.requirement)
      score.objective += static_cast<long long>(on - c.requirement) * c.over_weight;
  }
  return score;
}

}  // namespace rotab::curtois
