// The roster assistant's way in and out of the roster: the problem built
// from the roster grid, the rules and the previous month's file; the fill
// written back into the grid; the message that tells what could not be met.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "assistant/roster_assistant.h"
#include "core/roster_model.h"
#include "core/rule_checks.h"
#include "core/work_conditions.h"

namespace rotab {

// The rules by type position, from the work conditions resolved against the
// type list and the period.
struct FillRules {
  std::array<assistant::TypeKind, TypeList::kMaxTypes> kind{};
  // need[col][type]: staff needed on day column col (1-31).
  std::array<std::array<int, TypeList::kMaxTypes>, RosterGrid::kLastDayColumn + 1> need{};
  // not_next[a][b]: type b must not come the day after work type a.
  std::array<std::array<bool, TypeList::kMaxTypes>, TypeList::kMaxTypes> not_next{};
  int run_limit = 5;
  int days_off = 0;  // each staff member should have in the period
  // required_next[a]: the type that must come the day after work type a, or -1.
  std::array<int, TypeList::kMaxTypes> required_next = [] {
    std::array<int, TypeList::kMaxTypes> none{};
    none.fill(-1);
    return none;
  }();
  // Each staff row's own rules (index row - 1); a row beyond has the team's.
  std::vector<StaffRules> staff;
  // The skill cover of each day column.
  std::array<std::vector<PeriodNeeds::SkillNeedOnDay>, RosterGrid::kLastDayColumn + 1> skill{};
};

// The rules of the work conditions resolved against the type list, the needs
// of the period, the days off to give and each staff row's own rules.
FillRules FillRulesFrom(const ResolvedConditions& conditions, const PeriodNeeds& needs,
                        int days_off, std::vector<StaffRules> staff = {});

// How many of the previous month's last days the rules look back on: the
// longest run limit or 連休, and one more.
int DaysToLookBack(const FillRules& rules);

// The previous month's last days of each staff row, oldest first.
struct PreviousMonthEnd {
  // rows[i] for staff row i + 1: type positions, or GivenCell::kEmpty /
  // kOtherText; empty when the previous month has no file.
  std::vector<std::vector<int>> rows;
  // How much of the previous month's file was read: all of it (or there is
  // none), part of it (what was read is used), or nothing at all (it can't
  // be read, or not one of its days found a place). The message says which.
  enum class Reading { kWhole, kPartly, kNothing };
  Reading reading = Reading::kWhole;
  std::string path;    // the file, as messages show it
  std::string reason;  // why it was not read whole (UTF-8)
  int line = 0;        // where the reading fell short; 0 when it never began
};

// Reads the last `days` days of the previous month's period from its month
// file, as a month switch would read it, into a roster of its own; the
// roster shown stays as it is. Adds no notice: the fill's message tells what
// happened. Raises the closing day's error when the closing-day box holds no
// day.
PreviousMonthEnd ReadPreviousMonthEnd(const Roster& roster, int days);

// The problem of the roster shown: its staff rows with a name, the day cells
// of the period (a text that names no type is the leader's day off), the
// marks, the needs less what the rows without a name already cover. A type
// no cell can show (a blank line of the type list, a name an earlier line
// has) is never written: it needs nothing and is never the day-off type.
assistant::Problem MakeFillProblem(const Roster& roster, const FillRules& rules,
                                   const PreviousMonthEnd& previous);

// Solves the problem: reads it into the engine's model with the window's
// order of aims as weights (where the conditions' further rules join it),
// runs the engine, and reads its result back as cells and short needs.
assistant::Solution SolveFill(const assistant::Problem& problem);

// The problem in the engine's model with every rule of `rules`: the team's
// (needs, next-day rules, skill cover) and each person's. Hard, never broken
// by a filled cell: the types a person never works, the most of a type and
// of work days, the run limits, the types required the day after. Weighed:
// a person missing from a skill's cover as a person missing from a need,
// then the least of a type or of work days, the most weekends, 連休, and the
// window's own aims below them.
assistant::Model MakeFillModel(const Roster& roster, const FillRules& rules,
                               const assistant::Problem& problem);

// The fill of the problem under every rule of `rules`.
assistant::Solution SolveFill(const Roster& roster, const FillRules& rules,
                              const assistant::Problem& problem);

// Every rule of the conditions the roster breaks after a fill, in the user's
// words (UTF-8): 「佐藤 夜 3回（4回以上の条件）」, 「12/24 夜 リーダー不足」.
// Runs, 連休 and the next-day rules go on from the previous month's end.
std::vector<std::string> RulesNotMet(const Roster& roster, const ResolvedConditions& conditions,
                                     const PeriodNeeds& needs, const std::vector<StaffRules>& staff,
                                     const PreviousMonthEnd& previous);

// Writes each filled cell's type name into the roster grid (a cell left
// empty stays so) and recounts every total. Answers the cells written.
std::vector<std::pair<int, int>> ApplyFill(Roster& roster, const assistant::Problem& problem,
                                           const assistant::Solution& solution);

// What the window says after a fill (UTF-8): that every need is met, or each
// day and type still short, how many, and why; then each rule not met; the
// cells left empty and why; what became of the previous month's file.
std::string FillMessage(const Roster& roster, const assistant::Problem& problem,
                        const assistant::Solution& solution, const PreviousMonthEnd& previous,
                        const std::vector<std::string>& rules_not_met = {});

}  // namespace rotab
