// The public benchmark's reader and its independent scorer against the
// engine: on rosters of each instance, from the engine's own to ones a few
// random cells away, both count the same objective, and the scorer finds a
// broken hard rule exactly where the engine counts one.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "assistant/random.h"
#include "assistant/solve.h"
#include "curtois/instance.h"
#include "curtois/scorer.h"
#include "test_support/temp_dir.h"

namespace rotab {
namespace {

std::string InstancePath(int number) {
  return std::string(ROTAB_CURTOIS_DIR) + "/Instance" + std::to_string(number) + ".txt";
}

class CurtoisInstance : public ::testing::TestWithParam<int> {};

TEST_P(CurtoisInstance, ScorerAndEngineAgreeOnRandomRosters) {
  const curtois::Instance instance = curtois::ReadInstance(InstancePath(GetParam()));
  const assistant::Model model = curtois::ToModel(instance);
  assistant::SearchSettings settings;
  settings.move_budget = 1000000;
  settings.anneal = true;
  const assistant::Result solved = assistant::Solve(model, settings);
  assistant::Random random(GetParam());
  int feasible = 0, infeasible = 0;
  for (int i = 0; i < 60; ++i) {
    std::vector<std::vector<int>> roster = solved.roster;
    // 0 to 5 random cells (a day off or any shift), every fifth roster
    // drawn whole.
    const int changes = i % 5 == 4 ? model.StaffCount() * model.days : i % 6;
    for (int k = 0; k < changes; ++k) {
      const int s = random.Below(model.StaffCount()), d = random.Below(model.days);
      roster[s][d] = random.Below(model.TypeCount() + 1) - 1;
    }
    const assistant::TermCosts costs = assistant::Evaluate(model, roster);
    assistant::Cost total;
    for (const assistant::Cost& c : costs) total += c;
    const curtois::Score score = curtois::ScoreRoster(instance, roster);
    ASSERT_EQ(total.soft, score.objective) << "roster " << i;
    ASSERT_EQ(total.hard == 0, score.broken.empty())
        << "roster " << i << ": engine " << total.hard << " hard units, scorer "
        << (score.broken.empty() ? "none" : score.broken.front());
    (score.broken.empty() ? feasible : infeasible) += 1;
  }
  // Both kinds were met, or the comparison of hard rules proved little.
  EXPECT_GT(feasible, 0);
  EXPECT_GT(infeasible, 0);
}

INSTANTIATE_TEST_SUITE_P(Instance1To7, CurtoisInstance, ::testing::Range(1, 8));

TEST(CurtoisReader, NamesTheFileAndLineOfWhatItCannotRead) {
  testing::TempDir dir;
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"SECTION_HORIZON\n14\nSECTION_SHIFTS\nD,abc,\n", "line 4: not a number: \"abc\""},
      {"SECTION_HORIZON\n14\nSECTION_SHIFTS\nD,480,X\nSECTION_STAFF\n", "no shift \"X\""},
      {"SECTION_HORIZON\n2\nSECTION_SHIFTS\nD,480,\nSECTION_STAFF\nA,D=2,1,1,1,1,1,1\n"
       "SECTION_DAYS_OFF\nA,5\n",
       "line 8: day 5 outside the horizon"},
  };
  for (const auto& c : cases) {
    dir.Write("instance.txt", c.text);
    const std::string path = dir.File("instance.txt");
    try {
      curtois::ReadInstance(path);
      ADD_FAILURE() << "read without error: " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace rotab
