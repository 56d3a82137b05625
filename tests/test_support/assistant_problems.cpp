#include "test_support/assistant_problems.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace rotab::testing {

using assistant::GivenCell;
using assistant::Problem;
using assistant::Solution;
using assistant::TypeKind;

namespace {

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  int Below(int n) {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<int>((z >> 33) % static_cast<std::uint64_t>(n));
  }
  bool Percent(int p) { return Below(100) < p; }

 private:
  std::uint64_t state_;
};

bool IsWork(const Problem& p, int v) { return p.IsWork(v); }

}  // namespace

Problem RandomMonth(std::uint64_t seed, const MonthShape& shape) {
  Draw draw(seed);
  Problem p;
  p.days = shape.days;
  const int types = shape.work_types + 1;
  p.kinds.assign(types, TypeKind::kWork);
  p.kinds[types - 1] = TypeKind::kDayOff;
  p.day_off_type = types - 1;
  p.not_next.assign(types, std::vector<bool>(types, false));
  const int night = shape.work_types - 1;
  for (int t = 0; t < night; ++t) p.not_next[night][t] = true;
  p.run_limit = shape.run_limit;
  p.target_days_off = shape.target_days_off;
  p.need.assign(p.days, std::vector<int>(types, 0));
  for (int d = 0; d < p.days; ++d) {
    const bool weekend = d % 7 >= 5;
    int places = shape.staff * (weekend ? 45 : 65) / 100 + draw.Below(3) - 1;
    // The night is always one; the rest spread over the other work types.
    p.need[d][night] = 1;
    for (--places; places > 0; --places) ++p.need[d][draw.Below(std::max(1, night))];
  }
  for (int s = 0; s < shape.staff; ++s) {
    assistant::StaffRow row;
    row.row = s + 1;
    for (int d = 0; d < p.days; ++d) {
      GivenCell c;
      if (draw.Percent(shape.fixed_percent)) c.type = draw.Below(types);
      if (draw.Percent(shape.level2_percent)) {
        c.mark = 2;
      } else if (draw.Percent(shape.level1_percent)) {
        c.mark = 1;
      }
      row.days.push_back(c);
    }
    for (int d = 0; d < 5; ++d) row.previous_days.push_back(draw.Below(types));
    p.staff.push_back(row);
  }
  return p;
}

std::vector<std::vector<int>> FilledCells(const Problem& p, const Solution& solution) {
  std::vector<std::vector<int>> cells(p.StaffCount());
  for (int s = 0; s < p.StaffCount(); ++s) {
    for (int d = 0; d < p.days; ++d) {
      const int given = p.staff[s].days[d].type;
      cells[s].push_back(given == GivenCell::kEmpty ? solution.fill[s][d] : given);
    }
  }
  return cells;
}

FillCheck CheckFill(const Problem& p, const Solution& solution) {
  FillCheck check;
  auto broken = [&](int s, int d, const std::string& what) {
    check.broken.push_back("staff " + std::to_string(s) + " day " + std::to_string(d) + ": " +
                           what);
  };
  if (static_cast<int>(solution.fill.size()) != p.StaffCount()) {
    check.broken.push_back("fill has not one row per staff member");
    return check;
  }
  const std::vector<std::vector<int>> cells = FilledCells(p, solution);
  for (int s = 0; s < p.StaffCount(); ++s) {
    const auto& given = p.staff[s].days;
    // The row with the previous month's days in front.
    std::vector<int> row = p.staff[s].previous_days;
    const int offset = static_cast<int>(row.size());
    row.insert(row.end(), cells[s].begin(), cells[s].end());
    auto filled = [&](int i) { return i >= offset && given[i - offset].type == GivenCell::kEmpty; };
    for (int d = 0; d < p.days; ++d) {
      const int v = solution.fill[s][d];
      if (given[d].type != GivenCell::kEmpty) {
        if (v != Solution::kKept) broken(s, d, "a filled cell was changed");
        continue;
      }
      if (v != Solution::kLeaveEmpty && !IsWork(p, v) && v != p.day_off_type) {
        broken(s, d, "holds neither a work type, the day-off type nor nothing");
      }
      if (given[d].mark == 2 && IsWork(p, v)) broken(s, d, "works on a level-2 day");
    }
    for (int i = 1; i < static_cast<int>(row.size()); ++i) {
      if ((filled(i - 1) || filled(i)) && IsWork(p, row[i - 1]) && row[i] >= 0 &&
          p.not_next[row[i - 1]][row[i]]) {
        broken(s, i - offset, "a type the day before bars");
      }
    }
    for (int i = 0; i < static_cast<int>(row.size());) {
      if (!IsWork(p, row[i])) {
        ++i;
        continue;
      }
      int end = i;
      bool has_filled = false;
      for (; end < static_cast<int>(row.size()) && IsWork(p, row[end]); ++end) {
        has_filled = has_filled || filled(end);
      }
      if (has_filled && end - i > p.run_limit) broken(s, i - offset, "a run over the limit");
      i = end;
    }
  }
  // The score of the whole roster.
  std::vector<int> most(p.TypeCount(), -1), fewest(p.TypeCount(), 1 << 30);
  for (int s = 0; s < p.StaffCount(); ++s) {
    int days_off = 0;
    std::vector<int> per_type(p.TypeCount(), 0);
    for (int d = 0; d < p.days; ++d) {
      const int v = cells[s][d];
      if (!IsWork(p, v)) {
        ++days_off;
        continue;
      }
      ++per_type[v];
      if (p.staff[s].days[d].mark == 1) ++check.score.leave_worked;
    }
    check.score.days_off_gap += std::abs(days_off - p.target_days_off);
    for (int t = 0; t < p.TypeCount(); ++t) {
      most[t] = std::max(most[t], per_type[t]);
      fewest[t] = std::min(fewest[t], per_type[t]);
    }
  }
  for (int t = 0; t < p.TypeCount(); ++t) {
    if (!IsWork(p, t)) continue;
    if (p.StaffCount() > 0) check.score.spread += most[t] - fewest[t];
    for (int d = 0; d < p.days; ++d) {
      int count = 0;
      for (int s = 0; s < p.StaffCount(); ++s) count += cells[s][d] == t;
      check.score.shortfall += std::max(0, p.need[d][t] - count);
    }
  }
  return check;
}

namespace {

// A sum of binary variables and a constant, written as an LP row.
struct Linear {
  std::map<std::string, int> terms;
  long long constant = 0;
  void Add(const std::string& var, int k = 1) { terms[var] += k; }
  std::string Text() const {
    std::ostringstream out;
    for (const auto& [var, k] : terms) {
      if (k == 0) continue;
      out << (k < 0 ? " - " : " + ") << std::abs(k) << ' ' << var;
    }
    return out.str();
  }
};

}  // namespace

LpModel WriteLp(const Problem& p) {
  LpModel model;
  const int staff = p.StaffCount(), types = p.TypeCount();
  auto var = [](int s, int d, int t) {
    return "x_" + std::to_string(s) + "_" + std::to_string(d) + "_" + std::to_string(t);
  };
  auto free = [&](int s, int d) {
    return p.staff[s].days[d].type == GivenCell::kEmpty && p.staff[s].days[d].mark != 2;
  };
  // Whether cell (s, i) of the row extended by the previous days (i < 0 for
  // those) is type t: a variable, or a constant 0/1 in `e`.
  auto is_type = [&](int s, int d, int t, Linear& e, int k) {
    if (d < 0) {
      const auto& prev = p.staff[s].previous_days;
      const int i = static_cast<int>(prev.size()) + d;
      if (i >= 0 && prev[i] == t) e.constant += k;
    } else if (free(s, d)) {
      if (IsWork(p, t)) e.Add(var(s, d, t), k);
    } else if (p.staff[s].days[d].type == t) {
      e.constant += k;
    }
  };
  auto is_work = [&](int s, int d, Linear& e, int k) {
    for (int t = 0; t < types; ++t) {
      if (IsWork(p, t)) is_type(s, d, t, e, k);
    }
  };
  std::ostringstream rows;
  int row_number = 0;
  auto row = [&](const Linear& e, const char* sense, long long rhs) {
    if (e.Text().empty()) return;
    rows << " r" << ++row_number << ':' << e.Text() << ' ' << sense << ' ' << rhs - e.constant
         << '\n';
  };
  Linear objective;
  std::vector<std::string> binaries;
  for (int s = 0; s < staff; ++s) {
    for (int d = 0; d < p.days; ++d) {
      if (!free(s, d)) {
        if (p.staff[s].days[d].mark == 1 && IsWork(p, p.staff[s].days[d].type)) {
          model.objective_offset += 100;
        }
        continue;
      }
      Linear one;
      one.Add("off_" + std::to_string(s) + "_" + std::to_string(d));
      binaries.push_back("off_" + std::to_string(s) + "_" + std::to_string(d));
      for (int t = 0; t < types; ++t) {
        if (!IsWork(p, t)) continue;
        one.Add(var(s, d, t));
        binaries.push_back(var(s, d, t));
        if (p.staff[s].days[d].mark == 1) objective.Add(var(s, d, t), 100);
      }
      row(one, "=", 1);
    }
  }
  for (int s = 0; s < staff; ++s) {
    const int first = -static_cast<int>(p.staff[s].previous_days.size());
    // The next-day rule on every pair of days with a filled cell in it.
    for (int d = first; d + 1 < p.days; ++d) {
      if (!(d >= 0 && free(s, d)) && !free(s, d + 1)) continue;
      for (int x = 0; x < types; ++x) {
        if (!IsWork(p, x)) continue;
        for (int y = 0; y < types; ++y) {
          if (!p.not_next[x][y]) continue;
          Linear e;
          is_type(s, d, x, e, 1);
          is_type(s, d + 1, y, e, 1);
          row(e, "<=", 1);
        }
      }
    }
    // The run limit on every window one day longer than it with a filled
    // cell in it.
    for (int start = first; start + p.run_limit < p.days; ++start) {
      bool has_free = false;
      Linear e;
      for (int d = start; d <= start + p.run_limit; ++d) {
        has_free = has_free || (d >= 0 && free(s, d));
        is_work(s, d, e, 1);
      }
      if (has_free) row(e, "<=", p.run_limit);
    }
    // dev_s >= |days off - target|, days off = days - work days.
    const std::string dev = "dev_" + std::to_string(s);
    Linear up, down;
    up.Add(dev);
    down.Add(dev);
    for (int d = 0; d < p.days; ++d) {
      is_work(s, d, up, 1);
      is_work(s, d, down, -1);
    }
    row(up, ">=", p.days - p.target_days_off);
    row(down, ">=", p.target_days_off - p.days);
    objective.Add(dev, 10);
  }
  for (int t = 0; t < types; ++t) {
    if (!IsWork(p, t)) continue;
    for (int d = 0; d < p.days; ++d) {
      if (p.need[d][t] == 0) continue;
      const std::string short_of = "short_" + std::to_string(d) + "_" + std::to_string(t);
      Linear e;
      e.Add(short_of);
      for (int s = 0; s < staff; ++s) is_type(s, d, t, e, 1);
      row(e, ">=", p.need[d][t]);
      objective.Add(short_of, 1000);
    }
    const std::string most = "most_" + std::to_string(t), fewest = "fewest_" + std::to_string(t);
    for (int s = 0; s < staff; ++s) {
      Linear hi, lo;
      hi.Add(most);
      lo.Add(fewest);
      for (int d = 0; d < p.days; ++d) {
        is_type(s, d, t, hi, -1);
        is_type(s, d, t, lo, -1);
      }
      row(hi, ">=", 0);
      row(lo, "<=", 0);
    }
    objective.Add(most, 1);
    objective.Add(fewest, -1);
  }
  std::ostringstream lp;
  lp << "Minimize\n obj:" << objective.Text() << "\nSubject To\n" << rows.str() << "Binary\n";
  for (const std::string& b : binaries) lp << ' ' << b << '\n';
  lp << "End\n";
  model.text = lp.str();
  return model;
}

bool GlpsolAvailable() {
#ifdef _WIN32
  return false;
#else
  return std::system("glpsol --version > /dev/null 2>&1") == 0;
#endif
}

ExactResult SolveExactly(const LpModel& model, const std::string& dir, const std::string& name,
                         int seconds) {
  const std::string lp = dir + name + ".lp", out = dir + name + ".out", log = dir + name + ".log";
  std::ofstream(lp, std::ios::binary) << model.text;
  const std::string command = "glpsol --lp '" + lp + "' --tmlim " + std::to_string(seconds) +
                              " -o '" + out + "' > '" + log + "' 2>&1";
  ExactResult result;
  if (std::system(command.c_str()) != 0) return result;
  // "Status: INTEGER OPTIMAL" or "INTEGER NON-OPTIMAL" when it found a
  // solution; "INTEGER UNDEFINED" (with an objective of 0) when it found none.
  std::ifstream solution(out);
  bool found = false;
  for (std::string line; std::getline(solution, line);) {
    if (line.rfind("Status:", 0) == 0) {
      result.optimal = line.find("INTEGER OPTIMAL") != line.npos;
      found = result.optimal || line.find("INTEGER NON-OPTIMAL") != line.npos;
    }
    const auto at = line.find("obj = ");
    if (found && line.rfind("Objective:", 0) == 0 && at != line.npos) {
      result.best = std::llround(std::stod(line.substr(at + 6))) + model.objective_offset;
    }
  }
  // The branch-and-bound log: "+ 1234: mip = 1.2e+03 >= 1.1e+03 ..." (or
  // ">>>>> 1.2e+03 >= ..." where a better solution was found); the bound is
  // "-inf" before the first one and "tree is empty" at the end.
  std::ifstream progress(log);
  for (std::string line; std::getline(progress, line);) {
    const auto at = line.find(">=");
    if (line.rfind('+', 0) != 0 || at == line.npos) continue;
    std::istringstream rest(line.substr(at + 2));
    double bound = 0;
    if (rest >> bound) {
      // The objective has integer coefficients on integer variables.
      result.bound = static_cast<long long>(std::ceil(bound - 1e-6)) + model.objective_offset;
    }
  }
  if (result.optimal) result.bound = result.best;
  return result;
}

}  // namespace rotab::testing
