#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "LogBuilder.h"
#include "core/analysis/MachineTables.h"
#include "core/analysis/PlayerFilter.h"
#include "core/model/Random.h"

namespace orvel {
namespace {

// Each part equals the machine's own, is computed once (the same object on
// every call), and computing it leaves the shared random source as it was:
// a hall in the middle of its sequence plays on as if nothing happened.
TEST(MachineTables, EachPartIsTheMachinesOwnComputedOnceWithoutDrawing) {
  const auto ownFigures = MachineFigures();
  const auto ownValues = MachinePlayValues();
  SeedRandom(4242);
  RandomSource expected;
  expected.Seed(4242);

  const MachineTables tables;
  const auto& values = tables.values();  // the laws and figures first, inside
  const auto laws = tables.laws();
  const auto& figures = tables.figures();
  EXPECT_EQ(NextRandom(), expected.Next());

  EXPECT_EQ(tables.laws(), laws);
  EXPECT_EQ(&tables.figures(), &figures);
  EXPECT_EQ(&tables.values(), &values);
  for (std::size_t s = 0; s < Level::kCount; ++s) {
    SCOPED_TRACE("setting " + std::to_string(s + 1));
    EXPECT_EQ((*laws)[s].level, static_cast<std::int32_t>(s + 1));
    EXPECT_EQ((*laws)[s].koyaku, MachineLaws()[s].koyaku);
    EXPECT_EQ(figures[s].firstHitProbability, ownFigures[s].firstHitProbability);
    EXPECT_EQ(figures[s].modeShares, ownFigures[s].modeShares);
    EXPECT_EQ(values[s].afterChain, ownValues[s].afterChain);
    ASSERT_EQ(values[s].byStartGame.size(), ownValues[s].byStartGame.size());
    for (std::size_t g = 0; g < values[s].byStartGame.size(); g += 111) {
      EXPECT_EQ(values[s].byStartGame[g].medals, ownValues[s].byStartGame[g].medals) << "sinceBB " << g;
    }
  }
}

// A filter on the shared laws filters as one with laws of its own, and
// several filters share one set of laws.
TEST(MachineTables, FiltersShareTheLawsAndFilterAsBefore) {
  PlayLog log;
  test::PlaySeeded(log, {.games = 3000, .level = 4, .seed = 17});
  const MachineTables tables;
  const auto laws = tables.laws();
  PlayerFilter shared(laws);
  PlayerFilter second(laws);
  PlayerFilter own;
  ASSERT_FALSE(shared.TakeIn(log, 0, log.Length() - 1));
  ASSERT_FALSE(own.TakeIn(log, 0, log.Length() - 1));
  EXPECT_EQ(shared.logLikelihood(), own.logLikelihood());
  for (std::size_t s = 0; s < Level::kCount; ++s) EXPECT_EQ(shared.Law(s), own.Law(s));
  EXPECT_EQ(laws.use_count(), 4);  // the tables', this test's and the two filters'
  EXPECT_THROW((void)PlayerFilter{std::shared_ptr<const PlayerFilter::Laws>{}}, std::invalid_argument);
}

}  // namespace
}  // namespace orvel
