// The work conditions file "need.txt": any bytes are read without a crash,
// and what was read comes back the same through a save and a load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "storage/conditions_file.h"

namespace {

bool Same(const rotab::WorkConditions& a, const rotab::WorkConditions& b) {
  if (a.run_limit != b.run_limit || a.days_off != b.days_off || a.types.size() != b.types.size())
    return false;
  for (std::size_t i = 0; i < a.types.size(); ++i) {
    const rotab::TypeConditions& x = a.types[i];
    const rotab::TypeConditions& y = b.types[i];
    if (x.name != y.name || x.kind != y.kind) return false;
    // A day-off type's needs and barred names are not written.
    if (x.kind == rotab::TypeKind::kWork && (x.need != y.need || x.not_next_day != y.not_next_day))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const rotab::ParsedConditions parsed = rotab::ParseConditionsFile(bytes);
  const std::string saved = rotab::FormatConditionsFile(parsed.conditions);
  const rotab::ParsedConditions again = rotab::ParseConditionsFile(saved);
  // A saved file reads back in full and as it was.
  if (!again.problems.empty() || !Same(parsed.conditions, again.conditions)) std::abort();
  return 0;
}
