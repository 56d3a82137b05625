#include "core/roster_model.h"

#include "core/text.h"

namespace rotab {

RosterGrid::RosterGrid() { SetRowCount(1 + kDefaultStaffRows); }

void RosterGrid::SetRowCount(int rows) { cells_.resize(static_cast<std::size_t>(rows) * kColumns); }

int RosterGrid::PeriodLength() const {
  int length = 28;
  while (length < kLastDayColumn && !Text(length + 1, 0).empty()) ++length;
  return length;
}

void RosterGrid::ClearData() {
  for (int row = 1; row < RowCount(); ++row) {
    for (int col = kFirstDayColumn; col < kColumns; ++col) {
      auto& cell = cells_[Index(col, row)];
      cell.text.clear();
      cell.mark = 0;
    }
  }
}

void TotalsGrid::ClearData() {
  for (int row = 0; row < kRows; ++row) {
    for (int col = 1; col < kColumns; ++col) cells_[row * kColumns + col].clear();
  }
}

void TypeList::Add(std::string name) {
  if (Count() < kMaxTypes) names_.push_back(std::move(name));
}

const std::string& TypeList::TypeAt(int i) const {
  static const std::string kNone;
  return i >= 0 && i < Count() ? names_[i] : kNone;
}

int TypeList::TypeIndexOf(const std::string& text) const {
  if (text.empty()) return -1;
  for (int i = 0; i < Count(); ++i) {
    if (EqualsIgnoringLatinCase(names_[i], text)) return i;
  }
  return -1;
}

std::string CountText(int count) { return count == 0 ? std::string() : std::to_string(count); }

}  // namespace rotab
