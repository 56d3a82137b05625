// Places on a printed page where its shading is measured, found from the
// page model's own items: the middle of an empty, unmarked day cell of each
// kind of day, and the middle of the legend's square of the weekend kinds.
// The printing tests read the grey there from the page as printed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/day_headers.h"
#include "core/holidays.h"
#include "core/roster_model.h"
#include "platform/cp932.h"
#include "print/page_model.h"

namespace rotab::testing {

struct ShadeProbe {
  std::string day_kind;  // "weekday", "saturday", "sunday"
  std::string place;     // "body", "legend"
  PageRect box;          // device units
};

inline const PrintItem* TopmostTextOf(const PrintPage& page, const std::string& text) {
  const PrintItem* found = nullptr;
  for (const PrintItem& item : page.items) {
    if (item.kind == PrintItemKind::kText && item.text == text &&
        (found == nullptr || item.box.y < found->box.y))
      found = &item;
  }
  return found;
}

// The middle third of a box.
inline PageRect MiddleOf(const PageRect& box) {
  return {box.x + box.width / 3, box.y + box.height / 3, box.width / 3, box.height / 3};
}

inline std::vector<ShadeProbe> ShadeProbes(const PrintPage& page, const Roster& roster) {
  std::vector<ShadeProbe> probes;
  const char* kinds[] = {"weekday", "saturday", "sunday"};
  const RosterGrid& grid = roster.grid;
  for (int kind = 0; kind < 3; ++kind) {
    bool found = false;
    for (int col = 1; col <= grid.PeriodLength() && !found; ++col) {
      const std::optional<Date> date = DateOfDayColumn(roster, col);
      if (!date || static_cast<int>(DayClassOf(*date)) != kind) continue;
      const std::string& header = grid.Text(col, 0);
      const PrintItem* day = TopmostTextOf(page, header.substr(0, header.find("\r\n")));
      for (int row = 1; row <= grid.StaffCount() && day != nullptr && !found; ++row) {
        if (!grid.Text(col, row).empty() || grid.Mark(col, row) != 0) continue;
        const PrintItem* name = TopmostTextOf(page, grid.Text(0, row));
        if (name == nullptr) continue;
        probes.push_back({kinds[kind], "body",
                          MiddleOf({day->box.x, name->box.y, day->box.width, name->box.height})});
        found = true;
      }
    }
  }
  // The legend's squares: the rectangle left of each entry's words.
  const struct {
    const char* kind;
    const char* words;
  } legend[] = {{"saturday", "土曜"}, {"sunday", "日曜・祝日"}};
  for (const auto& entry : legend) {
    const PrintItem* words = TopmostTextOf(page, platform::Utf8ToCp932(entry.words));
    if (words == nullptr) continue;
    const PrintItem* square = nullptr;
    for (const PrintItem& item : page.items) {
      if (item.kind == PrintItemKind::kRectangle && item.box.y == words->box.y &&
          item.box.Right() <= words->box.x && (square == nullptr || item.box.x > square->box.x))
        square = &item;
    }
    if (square != nullptr) probes.push_back({entry.kind, "legend", MiddleOf(square->box)});
  }
  return probes;
}

}  // namespace rotab::testing
