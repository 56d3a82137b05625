// For the roster assistant's tests and benchmarks: random months, a check of
// a fill that shares no code with the solver, and the same month written as
// an integer programme for an exact solver (GLPK's glpsol).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assistant/roster_assistant.h"

namespace rotab::testing {

struct MonthShape {
  int staff = 7;
  int days = 14;
  int work_types = 3;  // plus one day-off type, the last in the list
  int run_limit = 4;
  int target_days_off = 4;
  int fixed_percent = 4;   // cells the leader filled
  int level1_percent = 8;  // leave marks
  int level2_percent = 6;
};

// A full-size month: 20 staff, 31 days, 5 work types and a day off.
inline MonthShape FullSizeMonth() {
  MonthShape shape;
  shape.staff = 20;
  shape.days = 31;
  shape.work_types = 5;
  shape.run_limit = 5;
  shape.target_days_off = 9;
  return shape;
}

// A month drawn from `seed`: needs that take about two thirds of the staff
// each day (fewer on the 6th and 7th day of each week), the last work type a
// night shift after which no other work type may come, previous month's last
// days, a few filled cells and leave marks.
assistant::Problem RandomMonth(std::uint64_t seed, const MonthShape& shape);

// Each cell of the roster after the fill: a type index, or
// GivenCell::kEmpty / kOtherText.
std::vector<std::vector<int>> FilledCells(const assistant::Problem& problem,
                                          const assistant::Solution& solution);

struct FillCheck {
  assistant::Score score;
  std::vector<std::string> broken;  // the hard rules a filled cell breaks, one line each
};

// Scores the roster after the fill from scratch and lists every hard rule
// that a filled cell breaks, or a filled cell that changed what the leader
// filled or holds a value it may not.
FillCheck CheckFill(const assistant::Problem& problem, const assistant::Solution& solution);

// The month as an integer programme in CPLEX LP format, whose optimum plus
// `objective_offset` is the best score (the offset is what the leader's
// cells alone contribute).
struct LpModel {
  std::string text;
  long long objective_offset = 0;
};
LpModel WriteLp(const assistant::Problem& problem);

// What glpsol proved about a model within its time limit.
struct ExactResult {
  bool optimal = false;
  std::optional<long long> best;   // the best score it found
  std::optional<long long> bound;  // the lower bound it proved
};

// Whether glpsol can be run here.
bool GlpsolAvailable();
// Writes the model into `dir` (with a trailing separator) under `name` and
// runs glpsol on it for at most `seconds`.
ExactResult SolveExactly(const LpModel& model, const std::string& dir, const std::string& name,
                         int seconds);

}  // namespace rotab::testing
