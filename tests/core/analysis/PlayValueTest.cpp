#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/ExactFigures.h"
#include "core/analysis/MachineLaw.h"
#include "core/analysis/PlayValue.h"
#include "core/model/Orvel.h"
#include "core/model/Random.h"

namespace orvel {
namespace {

// One player's session on a real machine, summed Play by Play.
struct Session {
  double medals = 0, plays = 0, ceiling = 0, battles = 0;
};

// A session under way: by the quit rule, or, with a budget, at most that
// many Plays unless a chain comes in them, after which the quit rule holds.
struct Player {
  Session sums;
  bool chained = false;
  int budget = -1;

  // Takes in the Play the machine has just played; true when the session
  // is over after it.
  bool After(const Orvel& m, std::int32_t medals) {
    sums.medals += medals;
    ++sums.plays;
    if (m.sinceBB == Orvel::kCeiling) sums.ceiling = 1;
    if (m.bbKind != BBKind::NoBonus) {
      chained = true;
      sums.battles += m.chainCount;
      return false;
    }
    return chained || (budget > 0 && --budget == 0);
  }
};

std::int32_t PlayOne(Orvel& m) {
  const std::int32_t before = m.medal;
  m.Play();
  return m.medal - before;
}

// The mean of one quantity over sessions and its standard error, from
// batch means over consecutive sessions (sessions of one long run are
// nearly, not quite, independent).
struct Mean {
  double mean = 0, se = 0;
};
Mean MeanOf(const std::vector<Session>& sessions, double Session::*field) {
  constexpr std::size_t kBatches = 40;
  const std::size_t per = sessions.size() / kBatches;
  std::vector<double> batches(kBatches);
  for (std::size_t b = 0; b < kBatches; ++b) {
    for (std::size_t i = b * per; i < (b + 1) * per; ++i) batches[b] += sessions[i].*field;
    batches[b] /= static_cast<double>(per);
  }
  Mean m;
  for (const double x : batches) m.mean += x / kBatches;
  double squares = 0;
  for (const double x : batches) squares += (x - m.mean) * (x - m.mean);
  m.se = std::sqrt(squares / (kBatches - 1) / kBatches);
  return m;
}

void ExpectWithinFourSE(const std::vector<Session>& sessions, const PlayOutlook& exact, const std::string& what) {
  ASSERT_GE(sessions.size(), 400u) << what;
  const std::array<std::pair<const char*, double Session::*>, 4> fields{{{"medals", &Session::medals},
                                                                         {"plays", &Session::plays},
                                                                         {"ceiling", &Session::ceiling},
                                                                         {"battles", &Session::battles}}};
  const std::array<double, 4> values{exact.medals, exact.plays, exact.ceilingProbability, exact.battles};
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const Mean m = MeanOf(sessions, fields[f].second);
    // A quantity that never varied (the ceiling from right before it) must
    // then be met exactly.
    EXPECT_LE(std::abs(m.mean - values[f]), 4 * m.se + 1e-9)
        << what << " " << fields[f].first << ": simulated " << m.mean << " ± " << m.se << ", exact " << values[f];
  }
}

class PlayValueSimulated : public testing::TestWithParam<std::int32_t> {};

// The table's start games and the ヤメ時 values against players on one
// long seeded run: a session starts whenever the machine shows the start
// game (g = 0: right after a chain), so the start states come in with their
// long-run law, which is what the table weighs them by.
TEST_P(PlayValueSimulated, StartGamesAndAfterChainWithinFourStandardErrors) {
  const std::int32_t level = GetParam();
  const auto index = static_cast<std::size_t>(level - Level::kMin);
  const PlayValue value = MachinePlayValues()[index];

  const std::vector<std::int32_t> startGames{0, 1, 120};
  // Not N = 1: a chain right in the next Play comes some 4 times in 10,000
  // quit points, too seldom for the sessions to show its error.
  const std::vector<int> afterChain{3, 12, 40};
  std::vector<std::vector<Player>> active(startGames.size() + afterChain.size());
  std::vector<std::vector<Session>> done(active.size());
  // The machine's mode where the sessions start: at each start game, and
  // at the quit point.
  std::vector<std::array<double, Mode::kCount>> modesSeen(startGames.size() + 1);

  Orvel machine;
  SeedRandom(static_cast<std::uint32_t>(4711 + level));
  machine.SetLevel(level);
  bool lastWasChain = false;
  for (int play = 0; play < 2'500'000; ++play) {
    const std::int32_t medals = PlayOne(machine);
    for (std::size_t c = 0; c < active.size(); ++c) {
      auto& players = active[c];
      for (std::size_t i = 0; i < players.size();) {
        if (players[i].After(machine, medals)) {
          done[c].push_back(players[i].sums);
          players.erase(players.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
          ++i;
        }
      }
    }
    const bool chain = machine.bbKind != BBKind::NoBonus;
    for (std::size_t c = 0; c < startGames.size(); ++c) {
      if (startGames[c] == 0 ? chain : !chain && machine.sinceBB == startGames[c]) {
        active[c].push_back(Player{});
        ++modesSeen[c][static_cast<std::size_t>(machine.mode)];
      }
    }
    if (lastWasChain && !chain) {
      ++modesSeen.back()[static_cast<std::size_t>(machine.mode)];
      for (std::size_t c = 0; c < afterChain.size(); ++c) {
        active[startGames.size() + c].push_back(Player{.sums = {}, .chained = false, .budget = afterChain[c]});
      }
    }
    lastWasChain = chain;
  }

  // The start states' law, mode by mode (the medals alone would hardly
  // notice a wrong share of pending chains or precursors: they are rare).
  const auto law = MachineLaws()[index];
  const std::vector<HiddenLaw> cycle = CycleLaws(law, MachineFigures()[index].startModeShares);
  for (std::size_t c = 0; c < modesSeen.size(); ++c) {
    const bool quitPoint = c == startGames.size();
    const HiddenLaw& exact = quitPoint ? value.quitPoint : cycle[static_cast<std::size_t>(startGames[c])];
    std::array<double, Mode::kCount> byMode{};
    double total = 0, seen = 0;
    for (std::size_t s = 0; s < exact.size(); ++s) byMode[Hidden::ModeOf(s)] += exact[s], total += exact[s];
    for (const double n : modesSeen[c]) seen += n;
    for (std::size_t m = 0; m < byMode.size(); ++m) {
      const double p = byMode[m] / total;
      EXPECT_LE(std::abs(modesSeen[c][m] / seen - p), 4 * std::sqrt(p * (1 - p) / seen) + 1e-12)
          << (quitPoint ? std::string("quit point") : "start game " + std::to_string(startGames[c])) << " mode " << m
          << ": seen " << modesSeen[c][m] << " of " << seen << ", exact share " << p;
    }
  }

  for (std::size_t c = 0; c < startGames.size(); ++c) {
    const auto g = static_cast<std::size_t>(startGames[c]);
    ExpectWithinFourSE(done[c], value.byStartGame[g], "start game " + std::to_string(startGames[c]));
    // The table is that law over the values of its states.
    const auto byState = OutlookByState(law, startGames[c]);
    double alive = 0, medals = 0;
    for (std::size_t s = 0; s < Hidden::kCount; ++s) alive += cycle[g][s], medals += cycle[g][s] * byState[s].medals;
    EXPECT_NEAR(value.byStartGame[g].medals, medals / alive, 1e-9);
  }
  for (std::size_t c = 0; c < afterChain.size(); ++c) {
    const auto& sessions = done[startGames.size() + c];
    ASSERT_GE(sessions.size(), 400u);
    const Mean m = MeanOf(sessions, &Session::medals);
    const double exact = value.afterChain[static_cast<std::size_t>(afterChain[c] - 1)];
    EXPECT_LE(std::abs(m.mean - exact), 4 * m.se)
        << afterChain[c] << " Plays after a chain: simulated " << m.mean << " ± " << m.se << ", exact " << exact;
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, PlayValueSimulated, testing::Values(1, 6),
                         [](const testing::TestParamInfo<std::int32_t>& info) {
                           return "setting_" + std::to_string(info.param);
                         });

// Each hidden state's value against sessions started in exactly that state,
// most of them near the ceiling, which a long run seldom reaches: a pending
// chain the ceiling takes away, a precursor running into it, a precursor
// that started at the ceiling, and states far from it.
TEST(PlayValue, EachHiddenStateWithinFourStandardErrors) {
  struct Case {
    const char* name;
    std::int32_t level, sinceBB, mode, zenchoGames;
  };
  const std::vector<Case> cases{
      {"hamari_before_the_ceiling", 1, 1998, Mode::Hamari, 0},
      {"chain_lost_to_the_ceiling", 1, 1998, Mode::Bonus7, 0},
      {"precursor_into_the_ceiling", 1, 1990, Mode::Zencho, 20},
      {"precursor_past_the_ceiling", 6, 2005, Mode::Zencho, 6},
      {"koukaku_near_the_ceiling", 6, 1960, Mode::Koukaku, 0},
      {"teikaku_far_from_it", 6, 900, Mode::Teikaku, 0},
      {"pending_orvel_chain", 1, 100, Mode::BonusOrvel, 0},
  };
  const auto laws = MachineLaws();
  for (const Case& c : cases) {
    const MachineLaw& law = laws[static_cast<std::size_t>(c.level - Level::kMin)];
    const auto byState = OutlookByState(law, c.sinceBB);
    const std::size_t state = c.mode == Mode::Zencho ? Hidden::kFirstZencho + static_cast<std::size_t>(c.zenchoGames)
                                                     : Hidden::OfMode(static_cast<std::size_t>(c.mode));
    Orvel machine;
    SeedRandom(static_cast<std::uint32_t>(c.sinceBB * 7 + c.mode));
    machine.SetLevel(c.level);
    std::vector<Session> sessions;
    for (int i = 0; i < 2000; ++i) {
      machine.mode = c.mode;
      machine.zenchoGames = c.zenchoGames;
      machine.sinceBB = c.sinceBB;
      machine.bbKind = BBKind::NoBonus;
      machine.chainCount = 0;
      Player player;
      while (!player.After(machine, PlayOne(machine))) {
      }
      sessions.push_back(player.sums);
    }
    ExpectWithinFourSE(sessions, byState[state], c.name);
  }
}

// The start states' law is the figures' own: the cycles that reach the
// ceiling, and the Plays spent in modes 0 … 2 (which the ceiling ends), as
// ExactFigures counts them from its own pass per start mode.
TEST(PlayValue, CycleLawsAgreeWithTheFigures) {
  const auto laws = MachineLaws();
  const auto figures = MachineFigures();
  const auto values = MachinePlayValues();
  for (std::size_t s = 0; s < laws.size(); ++s) {
    SCOPED_TRACE(s + 1);
    const std::vector<HiddenLaw> cycle = CycleLaws(laws[s], figures[s].startModeShares);
    double alive = 0;
    for (const double p : cycle.back()) alive += p;
    EXPECT_NEAR(alive, figures[s].ceilingPerChain, 1e-15);
    for (std::size_t m = 0; m < Hidden::kPlain; ++m) {
      // A chain's row shows the mode it ended in, the next start mode.
      double rows = figures[s].startModeShares[m];
      for (std::size_t g = 1; g < cycle.size(); ++g) rows += cycle[g][m];
      EXPECT_NEAR(rows * figures[s].firstHitProbability, figures[s].modeShares[m], 1e-12) << "mode " << m;
    }
    const PlayValue& value = values[s];
    EXPECT_EQ(value.byStartGame.size(), 1999u);
    EXPECT_DOUBLE_EQ(value.byStartGame.back().ceilingProbability, 1.0);
    EXPECT_EQ(value.afterChain.size(), 40u);
  }
}

}  // namespace
}  // namespace orvel
