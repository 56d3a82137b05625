#include "curtois/instance.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rotab::curtois {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

class Reader {
 public:
  explicit Reader(const std::string& path) : path_(path) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(path_ + ", line " + std::to_string(line_) + ": " + what);
  }
  int Number(const std::string& text) const {
    try {
      std::size_t used = 0;
      const int value = std::stoi(text, &used);
      if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    Fail("not a number: \"" + text + "\"");
  }
  int ShiftIndex(const Instance& in, const std::string& id) const {
    for (int i = 0; i < static_cast<int>(in.shifts.size()); ++i) {
      if (in.shifts[i].id == id) return i;
    }
    Fail("no shift \"" + id + "\"");
  }
  int EmployeeIndex(const Instance& in, const std::string& id) const {
    for (int i = 0; i < static_cast<int>(in.employees.size()); ++i) {
      if (in.employees[i].id == id) return i;
    }
    Fail("no employee \"" + id + "\"");
  }
  int Day(const Instance& in, const std::string& text) const {
    const int day = Number(text);
    if (day < 0 || day >= in.days) Fail("day " + text + " outside the horizon");
    return day;
  }

  Instance Read() {
    std::ifstream file(path_, std::ios::binary);
    if (!file) throw std::runtime_error(path_ + ": cannot be opened");
    Instance in;
    std::string section, text;
    // Shifts name the ones that cannot follow them before all are known.
    std::vector<std::vector<std::string>> cannot_follow;
    while (std::getline(file, text)) {
      ++line_;
      if (!text.empty() && text.back() == '\r') text.pop_back();
      if (text.empty() || text[0] == '#') continue;
      if (text.rfind("SECTION_", 0) == 0) {
        section = text;
        continue;
      }
      const std::vector<std::string> f = Split(text, ',');
      auto need = [&](std::size_t n) {
        if (f.size() < n) Fail("too few fields");
      };
      if (section == "SECTION_HORIZON") {
        in.days = Number(f[0]);
      } else if (section == "SECTION_SHIFTS") {
        need(2);
        in.shifts.push_back({f[0], Number(f[1]), {}});
        cannot_follow.push_back(f.size() > 2 && !f[2].empty() ? Split(f[2], '|')
                                                              : std::vector<std::string>{});
      } else if (section == "SECTION_STAFF") {
        need(8);
        Employee e;
        e.id = f[0];
        e.max_shifts.assign(in.shifts.size(), 0);
        for (const std::string& item : Split(f[1], '|')) {
          const std::vector<std::string> kv = Split(item, '=');
          if (kv.size() != 2) Fail("MaxShifts is not ID=count");
          e.max_shifts[ShiftIndex(in, kv[0])] = Number(kv[1]);
        }
        e.max_total_minutes = Number(f[2]);
        e.min_total_minutes = Number(f[3]);
        e.max_consecutive_shifts = Number(f[4]);
        e.min_consecutive_shifts = Number(f[5]);
        e.min_consecutive_days_off = Number(f[6]);
        e.max_weekends = Number(f[7]);
        in.employees.push_back(e);
      } else if (section == "SECTION_DAYS_OFF") {
        need(1);
        Employee& e = in.employees[EmployeeIndex(in, f[0])];
        for (std::size_t i = 1; i < f.size(); ++i) e.days_off.push_back(Day(in, f[i]));
      } else if (section == "SECTION_SHIFT_ON_REQUESTS" ||
                 section == "SECTION_SHIFT_OFF_REQUESTS") {
        need(4);
        const ShiftRequest r{EmployeeIndex(in, f[0]), Day(in, f[1]), ShiftIndex(in, f[2]),
                             Number(f[3])};
        (section == "SECTION_SHIFT_ON_REQUESTS" ? in.on_requests : in.off_requests).push_back(r);
      } else if (section == "SECTION_COVER") {
        need(5);
        in.cover.push_back(
            {Day(in, f[0]), ShiftIndex(in, f[1]), Number(f[2]), Number(f[3]), Number(f[4])});
      } else {
        Fail("a line outside any known section");
      }
    }
    for (std::size_t i = 0; i < in.shifts.size(); ++i) {
      for (const std::string& id : cannot_follow[i]) {
        in.shifts[i].cannot_follow.push_back(ShiftIndex(in, id));
      }
    }
    if (in.days <= 0 || in.shifts.empty() || in.employees.empty()) {
      Fail("no horizon, shifts or staff");
    }
    return in;
  }

 private:
  std::string path_;
  int line_ = 0;
};

}  // namespace

Instance ReadInstance(const std::string& path) { return Reader(path).Read(); }

assistant::Model ToModel(const Instance& in) {
  using assistant::kHard;
  assistant::Model m;
  const int types = static_cast<int>(in.shifts.size());
  m.days = in.days;
  m.first_weekday = 0;
  m.min_runs_open_at_end = true;
  for (const Shift& s : in.shifts) m.types.push_back({assistant::TypeKind::kWork, s.minutes});
  m.barred_next.assign(types, std::vector<bool>(types, false));
  for (int a = 0; a < types; ++a) {
    for (int b : in.shifts[a].cannot_follow) m.barred_next[a][b] = true;
  }
  m.cover.assign(in.days, std::vector<assistant::Cover>(types));
  for (const CoverRequirement& c : in.cover) {
    m.cover[c.day][c.shift] = {c.requirement, c.under_weight, c.requirement, c.over_weight};
  }
  for (const Employee& e : in.employees) {
    assistant::Staff s;
    s.fixed.assign(in.days, std::nullopt);
    s.day_off.assign(in.days, false);
    for (int d : e.days_off) s.day_off[d] = true;
    s.allowed.assign(types, false);
    s.type_count.resize(types);
    for (int t = 0; t < types; ++t) {
      s.allowed[t] = e.max_shifts[t] > 0;
      s.type_count[t].max = e.max_shifts[t];
    }
    s.work_in_minutes = true;
    s.work.min = e.min_total_minutes;
    s.work.max = e.max_total_minutes;
    s.consecutive_work.max = e.max_consecutive_shifts;
    s.consecutive_work.min = e.min_consecutive_shifts;
    s.consecutive_off.min = e.min_consecutive_days_off;
    s.weekends.max = e.max_weekends;
    m.staff.push_back(std::move(s));
  }
  for (const ShiftRequest& r : in.on_requests) {
    m.staff[r.employee].requests.push_back({r.day, r.shift, true, r.weight});
  }
  for (const ShiftRequest& r : in.off_requests) {
    m.staff[r.employee].requests.push_back({r.day, r.shift, false, r.weight});
  }
  return m;
}

}  // namespace rotab::curtois
