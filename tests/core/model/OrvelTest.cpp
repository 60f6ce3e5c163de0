#include <array>
#include <functional>
#include <numeric>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/model/Orvel.h"
#include "core/model/Random.h"

namespace orvel {
namespace {

// Payouts as the machine's rules state them, kept apart from the machine's
// own arrays so the replays below check those too.
constexpr std::array<int, 10> kNormal{2, 4, 6, 6, 3, 0, 10, 0, 0, 0};
constexpr std::array<int, 10> kBattle{2, 4, 6, 6, 3, 0, 10, 0, 0, 10};

// How many NextRandom calls lie between two states of the source.
int DrawsBetween(RandomSource before, const RandomSource& after) {
  for (int n = 0; n < 100000; ++n) {
    if (before.low() == after.low() && before.high() == after.high()) return n;
    before.Next();
  }
  return -1;
}

// The first seed from `start` whose sequence satisfies `wanted`.
std::uint32_t SeedWhere(const std::function<bool(RandomSource)>& wanted, std::uint32_t start = 0) {
  for (std::uint32_t seed = start;; ++seed) {
    RandomSource source;
    source.Seed(seed);
    if (wanted(source)) return seed;
  }
}

// Draws a minor prize from `source` the way the rules say: a draw over 2^20,
// then a draw modulo 6 that keeps a bell in one case of six.
int ReplayKoyaku(const Orvel& m, RandomSource& source, int* draws = nullptr) {
  int k = m.koyakuTbl[static_cast<std::size_t>(m.level - 1)].Pick(source.Next() % (1 << 20));
  if (draws) ++*draws;
  if (k == 6) {
    if (draws) ++*draws;
    if (source.Next() % 6 != 0) k = 9;
  }
  return k;
}

Orvel MachineWith(int level, int mode) {
  Orvel m;
  m.level = level;
  m.mode = mode;
  return m;
}

TEST(Orvel, NewMachineStartsAtZeroAndReseedsFromTheClock) {
  const std::uint32_t before = ClockSeed();
  const Orvel m;
  const std::uint32_t after = ClockSeed();
  EXPECT_EQ(m.level, 1);
  EXPECT_EQ(m.GetLevel(), 1);
  for (const int field : {m.mode, m.zenchoGames, m.sinceBB, m.playCount, m.medal, m.bbKind,
                          m.chainCount, m.bbCount, m.keizokuMode, m.firstHitCount, m.lastKoyaku}) {
    EXPECT_EQ(field, 0);
  }
  RandomSource early, late;
  early.Seed(before);
  late.Seed(after);
  const std::uint32_t low = SharedRandom().low();
  EXPECT_TRUE(low == early.low() || low == late.low());
  EXPECT_EQ(SharedRandom().high(), 0u);
}

TEST(Orvel, TablesHaveTheirSizesAndTotals) {
  const Orvel m;
  auto total = [](const Rate_TBL<std::int32_t>& t) { return std::accumulate(t.begin(), t.end(), 0); };
  const std::array<int, 6> koyakuTotals{1015503, 1015220, 1015728, 1014303, 1014365, 1014949};
  for (std::size_t s = 0; s < 6; ++s) {
    EXPECT_EQ(m.koyakuTbl[s].size(), 8u);
    EXPECT_EQ(total(m.koyakuTbl[s]), koyakuTotals[s]) << "setting " << s + 1;
    EXPECT_EQ(m.koyakuTbl[s][6], 551882);  // the bell weight is the same everywhere
    EXPECT_EQ(m.startTbl[s].size(), 3u);
    EXPECT_EQ(total(m.startTbl[s]), 1024);
  }
  for (const auto& t : m.hamariTbl) EXPECT_EQ(total(t), 512);
  for (const auto& t : m.koukakuTbl) EXPECT_EQ(total(t), 512);
  for (const auto& t : m.teikakuTbl) EXPECT_EQ(total(t), 512);
  for (const auto& t : m.hamariTbl) EXPECT_EQ(t.size(), 6u);
  for (const auto& t : m.koukakuTbl) EXPECT_EQ(t.size(), 6u);
  for (const auto& t : m.teikakuTbl) EXPECT_EQ(t.size(), 6u);
  for (const auto& t : m.keizokuSelTbl) EXPECT_EQ(total(t), 2048);
  for (const auto& t : m.keizokuTbl) EXPECT_EQ(total(t), 1024);
  for (const auto& t : m.keizokuTbl) EXPECT_EQ(t.size(), 5u);

  // Tables that can never lead to a chain, and the チャンス目 tables that
  // lead to 7揃い but never to Orvel揃い.
  for (const auto* t : {&m.hamariTbl[2], &m.koukakuTbl[1], &m.koukakuTbl[4], &m.teikakuTbl[1],
                        &m.teikakuTbl[2], &m.teikakuTbl[3], &m.teikakuTbl[8]}) {
    EXPECT_EQ((*t)[4], 0);
    EXPECT_EQ((*t)[5], 0);
  }
  for (const auto* t : {&m.hamariTbl[12], &m.hamariTbl[13], &m.hamariTbl[14], &m.koukakuTbl[5],
                        &m.teikakuTbl[9], &m.teikakuTbl[10]}) {
    EXPECT_GT((*t)[4], 0);
    EXPECT_EQ((*t)[5], 0);
  }
  EXPECT_EQ(m.keizokuSelTbl[1][0], 1);
  EXPECT_EQ(m.keizokuSelTbl[1][1], 1);
}

// Modes 0, 1, 2: a minor prize (one draw, two for a bell) and one draw over
// 512, whether or not a table applies. The koyaku that the replay sees
// decides which table, and the mode must be that table's pick.
TEST(Orvel, NormalGameConsumesKoyakuThenOneModeDraw) {
  for (int level = 1; level <= 6; ++level) {
    for (int mode = 0; mode <= 2; ++mode) {
      for (std::uint32_t seed = 0; seed < 300; ++seed) {
        Orvel m = MachineWith(level, mode);
        SeedRandom(seed);
        const RandomSource start = SharedRandom();
        RandomSource replay = start;
        int draws = 0;
        const int k = ReplayKoyaku(m, replay, &draws);
        // The mode draw follows the prize draws directly.
        SharedRandom() = replay;
        Orvel probe = m;
        const int expectedMode = mode == 0   ? probe.DrawHamariMode(level, k)
                                 : mode == 1 ? probe.DrawTeikakuMode(level, k)
                                             : probe.DrawKoukakuMode(k);
        ++draws;

        SharedRandom() = start;
        m.Play();
        ASSERT_EQ(DrawsBetween(start, SharedRandom()), draws) << level << "/" << mode << "/" << seed;
        EXPECT_EQ(m.lastKoyaku, k);
        EXPECT_EQ(m.mode, expectedMode);
        EXPECT_EQ(m.medal, -3 + kNormal[static_cast<std::size_t>(k)]);
        EXPECT_EQ(m.playCount, 1);
        EXPECT_EQ(m.sinceBB, 1);
        EXPECT_EQ(m.bbKind, 0);
        // No table for these prizes: the mode stays, although a draw was taken.
        const bool noTable = k == 5 || k == 6 || k == 8 || k == 9 || (mode == 0 && k == 4);
        if (noTable) {
          EXPECT_EQ(m.mode, mode);
        }
      }
    }
  }
}

// The mode tables by key: which table DrawXxxMode uses for a prize and
// setting, found by a value whose pick differs between the candidate rows.
TEST(Orvel, ModeDrawsUseTheTableOfTheirKey) {
  struct Key {
    int mode, koyaku, level, row;
  };
  const Key keys[] = {
      {0, 0, 1, 0},  {0, 0, 2, 0},   {0, 0, 3, 1},   {0, 0, 6, 1},  {0, 1, 4, 2},  {0, 2, 1, 3},
      {0, 2, 2, 4},  {0, 2, 4, 4},   {0, 2, 5, 5},   {0, 2, 6, 6},  {0, 3, 1, 7},  {0, 3, 3, 8},
      {0, 3, 4, 9},  {0, 3, 5, 10},  {0, 3, 6, 11},  {0, 7, 4, 12}, {0, 7, 5, 13}, {0, 7, 6, 14},
      {1, 0, 3, 0},  {1, 1, 2, 1},   {1, 1, 3, 2},   {1, 1, 4, 3},  {1, 2, 1, 4},  {1, 2, 4, 5},
      {1, 2, 5, 6},  {1, 3, 6, 7},   {1, 4, 1, 8},   {1, 7, 5, 9},  {1, 7, 6, 10}, {2, 0, 1, 0},
      {2, 1, 6, 1},  {2, 2, 3, 2},   {2, 3, 3, 3},   {2, 4, 2, 4},  {2, 7, 4, 5},
  };
  for (const Key& key : keys) {
    Orvel m;
    const auto& table = key.mode == 0   ? m.hamariTbl[static_cast<std::size_t>(key.row)]
                        : key.mode == 1 ? m.teikakuTbl[static_cast<std::size_t>(key.row)]
                                        : m.koukakuTbl[static_cast<std::size_t>(key.row)];
    // Every value 0 … 511 must pick what the keyed table picks.
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
      SeedRandom(seed);
      RandomSource peek = SharedRandom();
      const int v = peek.Next() % 512;
      const int got = key.mode == 0   ? m.DrawHamariMode(key.level, key.koyaku)
                      : key.mode == 1 ? m.DrawTeikakuMode(key.level, key.koyaku)
                                      : m.DrawKoukakuMode(key.koyaku);
      ASSERT_EQ(got, table.Pick(v)) << "mode " << key.mode << " koyaku " << key.koyaku
                                    << " setting " << key.level;
    }
  }
}

// A Play from mode 4 or 5, replayed draw by draw with the rules' payouts.
TEST(Orvel, ChainPlayMatchesAReplayOfItsDraws) {
  std::set<int> endings, lengths;
  for (const int level : {1, 6}) {
    for (const int startMode : {4, 5}) {
      for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        Orvel m = MachineWith(level, startMode);
        m.playCount = 10;
        m.sinceBB = 10;
        m.medal = 100;
        m.bbCount = 5;
        m.firstHitCount = 2;
        SeedRandom(seed);
        RandomSource replay = SharedRandom();
        const RandomSource start = replay;

        int draws = 0;
        int medal = 100 - 3;
        medal += kNormal[static_cast<std::size_t>(ReplayKoyaku(m, replay, &draws))];
        const int kind = startMode == 4 ? 1 : 2;
        const int keizoku = m.keizokuSelTbl[static_cast<std::size_t>(kind - 1)].Pick(replay.Next() % 2048);
        ++draws;
        int battles = 0, mode = -1, ending = -1;
        while (mode < 0) {
          for (int g = 0; g < 7; ++g) {
            medal += -3 + kBattle[static_cast<std::size_t>(ReplayKoyaku(m, replay, &draws))];
          }
          medal += 122;
          ++battles;
          const int e = m.keizokuTbl[static_cast<std::size_t>(keizoku)].Pick(replay.Next() % 1024);
          ++draws;
          if (e == 0) {
            mode = m.startTbl[static_cast<std::size_t>(level - 1)].Pick(replay.Next() % 1024);
            ++draws;
          } else if (e != 4) {
            mode = e == 1 ? 3 : e == 2 ? 4 : 5;
          }
          if (e != 4) ending = e;
        }

        m.Play();
        ASSERT_EQ(DrawsBetween(start, SharedRandom()), draws) << "seed " << seed;
        EXPECT_EQ(m.medal, medal);
        EXPECT_EQ(m.playCount, 11);  // battle games are not counted
        EXPECT_EQ(m.sinceBB, 11);
        EXPECT_EQ(m.bbKind, kind);
        EXPECT_EQ(m.keizokuMode, keizoku);
        EXPECT_EQ(m.chainCount, battles);
        EXPECT_GE(m.chainCount, 1);
        EXPECT_EQ(m.bbCount, 5 + battles);
        EXPECT_EQ(m.firstHitCount, 3);
        EXPECT_EQ(m.lastKoyaku, 99);
        EXPECT_EQ(m.mode, mode);
        endings.insert(ending);
        lengths.insert(battles);
      }
    }
  }
  // The seeds reach every way a chain can end, and long chains.
  EXPECT_EQ(endings, (std::set<int>{0, 1, 2, 3}));
  EXPECT_GE(*lengths.rbegin(), 20);
}

TEST(Orvel, PlayAfterAChainClearsItAndSkipsTheCeiling) {
  Orvel m = MachineWith(1, 1);
  m.bbKind = 2;
  m.chainCount = 4;
  m.sinceBB = 1998;
  SeedRandom(5);
  m.Play();
  EXPECT_EQ(m.sinceBB, 1);
  EXPECT_EQ(m.chainCount, 0);
  EXPECT_EQ(m.bbKind, 0);
  EXPECT_NE(m.lastKoyaku, 99);
  EXPECT_NE(m.mode, 3) << "the ceiling test must not run after a chain";
}

// A chain that ends into 7揃い or Orvel揃い: the next Play plays its own
// normal game first, then a new chain with a new continuation mode.
TEST(Orvel, ChainEndingInABonusModeRunsAnotherChainNextPlay) {
  Orvel m = MachineWith(3, 4);
  for (std::uint32_t seed = 0;; ++seed) {
    m = MachineWith(3, 4);
    SeedRandom(seed);
    m.Play();
    if (m.mode == 4 || m.mode == 5) break;
  }
  const int medalBefore = m.medal;
  const int nextKind = m.mode == 4 ? 1 : 2;
  m.Play();
  EXPECT_EQ(m.sinceBB, 1);
  EXPECT_EQ(m.bbKind, nextKind);
  EXPECT_EQ(m.firstHitCount, 2);
  EXPECT_EQ(m.playCount, 2);
  EXPECT_NE(m.medal, medalBefore);
}

class CeilingTest : public ::testing::TestWithParam<int> {};

TEST_P(CeilingTest, ForcesThePrecursorWhateverTheMode) {
  const int fromMode = GetParam();
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    Orvel m = MachineWith(2, fromMode);
    m.sinceBB = 1998;
    SeedRandom(seed);
    RandomSource replay = SharedRandom();
    const RandomSource start = replay;
    int draws = 0;
    ReplayKoyaku(m, replay, &draws);
    const bool ends = replay.Next() % 32 == 0;  // the first precursor step
    draws += ends ? 2 : 1;

    m.Play();
    EXPECT_EQ(m.sinceBB, 1999);
    EXPECT_EQ(m.bbKind, 0) << "the pending chain gives way to the precursor";
    EXPECT_NE(m.lastKoyaku, 99);
    ASSERT_EQ(DrawsBetween(start, SharedRandom()), draws);
    if (ends) {
      EXPECT_TRUE(m.mode == 4 || m.mode == 5);
      EXPECT_EQ(m.zenchoGames, 0);
    } else {
      EXPECT_EQ(m.mode, 3);
      EXPECT_EQ(m.zenchoGames, 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllModes, CeilingTest, ::testing::Values(0, 1, 2, 3, 4, 5),
                         [](const auto& info) { return "mode_" + std::to_string(info.param); });

TEST(Orvel, CeilingFiresOnlyAt1999AndTheChainComesBy2031) {
  Orvel pending = MachineWith(1, 4);
  pending.sinceBB = 1999;
  SeedRandom(9);
  pending.Play();
  EXPECT_EQ(pending.sinceBB, 2000);
  EXPECT_EQ(pending.bbKind, 1) << "past 1999 a pending chain runs";

  std::set<int> chainAt;
  for (std::uint32_t seed = 0; seed < 3000; ++seed) {
    Orvel m = MachineWith(1, 0);
    m.sinceBB = 1998;
    SeedRandom(seed);
    do {
      m.Play();
    } while (m.bbKind == 0 && m.sinceBB < 3000);
    chainAt.insert(m.sinceBB);
  }
  EXPECT_EQ(*chainAt.begin(), 2000);
  EXPECT_EQ(*chainAt.rbegin(), 2031);
  EXPECT_EQ(chainAt.size(), 32u);
}

TEST(Orvel, PrecursorLastsOneToThirtyTwoGamesAndEndsInABonusMode) {
  std::set<int> lengths;
  int orvel = 0;
  for (std::uint32_t seed = 0; seed < 5000; ++seed) {
    Orvel m;
    SeedRandom(seed);
    int games = 0, result = 3;
    while (result == 3 && games < 100) {
      result = m.StepZencho();
      ++games;
    }
    ASSERT_TRUE(result == 4 || result == 5);
    ASSERT_EQ(m.zenchoGames, 0);
    orvel += result == 5;
    lengths.insert(games);
  }
  EXPECT_EQ(*lengths.begin(), 1);
  EXPECT_EQ(*lengths.rbegin(), 32);
  EXPECT_EQ(lengths.size(), 32u);
  EXPECT_GT(orvel, 0);
  EXPECT_LT(orvel, 150);  // 3 in 512
}

TEST(Orvel, PrecursorEndsInOrvelForTheLowestThreeOf512) {
  for (const auto& [v, expected] : {std::pair{0, 5}, {2, 5}, {3, 4}, {511, 4}}) {
    const std::uint32_t seed =
        SeedWhere([v = v](RandomSource s) { return s.Next() % 32 == 0 && s.Next() % 512 == v; });
    Orvel m;
    m.zenchoGames = 0;
    SeedRandom(seed);
    EXPECT_EQ(m.StepZencho(), expected) << "v = " << v;
    EXPECT_EQ(m.zenchoGames, 0);
  }
}

TEST(Orvel, ResetKeepsThePrecursorCountSoTheNextPrecursorIsShorter) {
  Orvel m = MachineWith(4, 3);
  m.zenchoGames = 29;
  m.bbKind = 1;
  m.keizokuMode = 2;
  m.lastKoyaku = 7;
  m.medal = 55;
  m.playCount = m.sinceBB = m.chainCount = m.bbCount = m.firstHitCount = 9;
  SeedRandom(3);
  RandomSource start = SharedRandom();
  m.Reset();
  EXPECT_EQ(DrawsBetween(start, SharedRandom()), 1);
  EXPECT_EQ(m.zenchoGames, 29);
  EXPECT_EQ(m.bbKind, 1);
  EXPECT_EQ(m.keizokuMode, 2);
  EXPECT_EQ(m.lastKoyaku, 7);
  EXPECT_EQ(m.level, 4);
  for (const int zeroed : {m.medal, m.playCount, m.sinceBB, m.chainCount, m.bbCount, m.firstHitCount}) {
    EXPECT_EQ(zeroed, 0);
  }
  EXPECT_GE(m.mode, 0);
  EXPECT_LE(m.mode, 2);

  for (std::uint32_t seed = 0; seed < 500; ++seed) {
    m.zenchoGames = 29;
    SeedRandom(seed);
    int steps = 0;
    while (m.StepZencho() == 3) ++steps;
    ASSERT_LE(steps, 2) << "at most 32 - 29 games";
  }
}

TEST(Orvel, ResetDropsAPendingChain) {
  for (std::uint32_t seed = 0; seed < 100; ++seed) {
    Orvel m = MachineWith(6, seed % 2 ? 4 : 5);
    SeedRandom(seed);
    const int expected = m.startTbl[5].Pick(RandomSource(SharedRandom()).Next() % 1024);
    m.Reset();
    EXPECT_EQ(m.mode, expected);
    m.Play();
    EXPECT_EQ(m.bbKind, 0);
  }
}

// The normal game's payout, with the machine in 低確 where ReplayB, a bell
// and a missed bell have no transition table.
struct PayoutCase {
  const char* name;
  int koyaku;
  int normalPayout;
};

void PrintTo(const PayoutCase& c, std::ostream* os) {
  *os << c.name << " (koyaku " << c.koyaku << ") pays " << c.normalPayout;
}

class NormalPayoutTest : public ::testing::TestWithParam<PayoutCase> {};

TEST_P(NormalPayoutTest, PaysByTheNormalColumn) {
  const PayoutCase& c = GetParam();
  Orvel probe = MachineWith(1, 1);
  const std::uint32_t seed = SeedWhere([&](RandomSource s) { return ReplayKoyaku(probe, s) == c.koyaku; });
  Orvel m = MachineWith(1, 1);
  SeedRandom(seed);
  m.Play();
  EXPECT_EQ(m.lastKoyaku, c.koyaku);
  EXPECT_EQ(m.medal, -3 + c.normalPayout);
}

INSTANTIATE_TEST_SUITE_P(Koyaku, NormalPayoutTest,
                         ::testing::Values(PayoutCase{"ReplayA", 4, 3}, PayoutCase{"ReplayB", 5, 0},
                                           PayoutCase{"Bell", 6, 10}, PayoutCase{"BellMissed", 9, 0},
                                           PayoutCase{"Hazure", 8, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// In a battle game every drawn bell pays 10 and ReplayB pays nothing: a
// chain whose first battle's seven games are all missed bells or ReplayB.
TEST(Orvel, BattleGamesPayMissedBellsButNotReplayB) {
  for (const int wanted : {9, 5}) {
    Orvel probe = MachineWith(1, 4);
    const std::uint32_t seed = SeedWhere([&](RandomSource s) {
      ReplayKoyaku(probe, s);
      const int keizoku = probe.keizokuSelTbl[0].Pick(s.Next() % 2048);
      int hits = 0;
      for (int g = 0; g < 7; ++g) hits += ReplayKoyaku(probe, s) == wanted;
      const int outcome = probe.keizokuTbl[static_cast<std::size_t>(keizoku)].Pick(s.Next() % 1024);
      return hits >= 3 && outcome != 4;  // a one-battle chain
    });
    Orvel m = MachineWith(1, 4);
    SeedRandom(seed);
    RandomSource replay = SharedRandom();
    int medal = -3 + kNormal[static_cast<std::size_t>(ReplayKoyaku(m, replay))];
    replay.Next();
    int wantedGames = 0;
    for (int g = 0; g < 7; ++g) {
      const int k = ReplayKoyaku(m, replay);
      wantedGames += k == wanted;
      medal += -3 + (k == 9 ? 10 : k == 5 ? 0 : kBattle[static_cast<std::size_t>(k)]);
    }
    medal += 122;
    m.Play();
    ASSERT_GE(wantedGames, 3);
    ASSERT_EQ(m.chainCount, 1);
    EXPECT_EQ(m.medal, medal) << "koyaku " << wanted;
  }
}

class SetLevelRefusal : public ::testing::TestWithParam<int> {};

TEST_P(SetLevelRefusal, ThrowsAndLeavesTheMachineAsItWas) {
  Orvel m = MachineWith(3, 2);
  m.playCount = 12;
  m.medal = -30;
  SeedRandom(8);
  const RandomSource before = SharedRandom();
  EXPECT_THROW(m.SetLevel(GetParam()), std::out_of_range);
  EXPECT_EQ(m.level, 3);
  EXPECT_EQ(m.mode, 2);
  EXPECT_EQ(m.playCount, 12);
  EXPECT_EQ(m.medal, -30);
  EXPECT_EQ(DrawsBetween(before, SharedRandom()), 0);
}

INSTANTIATE_TEST_SUITE_P(Outside1To6, SetLevelRefusal, ::testing::Values(0, 7, -1, INT32_MIN, INT32_MAX),
                         [](const auto& info) {
                           const int level = info.param;
                           return "level_" + std::string(level < 0 ? "minus_" : "") +
                                  std::to_string(level < 0 ? -static_cast<long long>(level) : level);
                         });

TEST(Orvel, SetLevelWithTheSameSettingStillResets) {
  Orvel m = MachineWith(5, 3);
  m.playCount = 40;
  SeedRandom(21);
  const RandomSource before = SharedRandom();
  m.SetLevel(5);
  EXPECT_EQ(m.GetLevel(), 5);
  EXPECT_EQ(m.playCount, 0);
  EXPECT_LE(m.mode, 2);
  EXPECT_EQ(DrawsBetween(before, SharedRandom()), 1);
}

// One machine per setting, seeded, set to the setting and played 200,000
// games, ends with exactly these counters. So long a run draws from every
// table of its setting many times: a weight mistyped in one of its digits
// changes some draw's outcome, the machine takes another path and ends
// elsewhere. (A weight off by one may slip through, as may an excess in a
// table's last weight, which no draw can reach; the totals test above
// catches that.)
//
// How the numbers were made: once, by this same loop (SeedRandom(seed),
// SetLevel(setting), 200,000 Play) on the model whose fifty tables had been
// checked weight by weight, printing the fields in the order below. They
// are not recomputed here; change them only with a deliberate change of the
// model's behaviour.
struct LongRun {
  const char* name;
  std::int32_t level;
  std::uint32_t seed;
  // playCount, sinceBB, medal, bbCount, firstHitCount, chainCount, bbKind,
  // keizokuMode, mode, lastKoyaku, zenchoGames
  std::array<std::int32_t, 11> counters;
};

void PrintTo(const LongRun& run, std::ostream* out) { *out << run.name; }

class LongRunTest : public ::testing::TestWithParam<LongRun> {};

TEST_P(LongRunTest, EndsWithTheRecordedCounters) {
  const LongRun& run = GetParam();
  Orvel m;
  SeedRandom(run.seed);
  m.SetLevel(run.level);
  for (int game = 0; game < 200'000; ++game) m.Play();
  const std::array<std::int32_t, 11> counters{m.playCount,     m.sinceBB,    m.medal,  m.bbCount,
                                              m.firstHitCount, m.chainCount, m.bbKind, m.keizokuMode,
                                              m.mode,          m.lastKoyaku, m.zenchoGames};
  EXPECT_EQ(counters, run.counters);
}

INSTANTIATE_TEST_SUITE_P(
    PerSetting, LongRunTest,
    ::testing::Values(
        LongRun{"Setting1", 1, 20001, {200000, 436, 9810, 2368, 545, 0, 0, 1, 0, 4, 0}},
        LongRun{"Setting2", 2, 20002, {200000, 1294, -36553, 2027, 574, 0, 0, 1, 0, 5, 0}},
        LongRun{"Setting3", 3, 20003, {200000, 202, 24835, 2462, 624, 0, 0, 0, 0, 9, 0}},
        LongRun{"Setting4", 4, 20004, {200000, 593, -11511, 2190, 596, 0, 0, 0, 1, 5, 0}},
        LongRun{"Setting5", 5, 20005, {200000, 1129, 24391, 2444, 648, 0, 0, 3, 0, 5, 0}},
        LongRun{"Setting6", 6, 20006, {200000, 176, 153394, 3351, 858, 0, 0, 0, 1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvel
