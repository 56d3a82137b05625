// An instance of the public shift scheduling benchmark (bench/data/curtois,
// its README gives the format and the rules) as the file states it, and the
// same instance as the engine's model.
#pragma once

#include <string>
#include <vector>

#include "assistant/model.h"

namespace rotab::curtois {

struct Shift {
  std::string id;
  int minutes = 0;
  std::vector<int> cannot_follow;  // shift indices barred on the next day
};

struct Employee {
  std::string id;
  std::vector<int> max_shifts;  // per shift index
  int max_total_minutes = 0;
  int min_total_minutes = 0;
  int max_consecutive_shifts = 0;
  int min_consecutive_shifts = 0;
  int min_consecutive_days_off = 0;
  int max_weekends = 0;
  std::vector<int> days_off;
};

struct ShiftRequest {
  int employee = 0;
  int day = 0;
  int shift = 0;
  int weight = 0;
};

struct CoverRequirement {
  int day = 0;
  int shift = 0;
  int requirement = 0;
  int under_weight = 0;
  int over_weight = 0;
};

struct Instance {
  int days = 0;
  std::vector<Shift> shifts;
  std::vector<Employee> employees;
  std::vector<ShiftRequest> on_requests, off_requests;
  std::vector<CoverRequirement> cover;
};

// Reads an instance file; throws std::runtime_error naming the file and the
// line of anything it cannot read.
Instance ReadInstance(const std::string& path);

// The instance as the engine's model with the benchmark's weights: every
// rule the benchmark calls hard is a hard limit, the cover and the requests
// cost their own weights; no previous days (the benchmark's runs at the
// period's ends are open), the first day a Monday.
assistant::Model ToModel(const Instance& instance);

}  // namespace rotab::curtois
