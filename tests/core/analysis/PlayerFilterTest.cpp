#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogBuilder.h"
#include "core/analysis/ExactFigures.h"
#include "core/analysis/PlayLog.h"
#include "core/analysis/PlayValue.h"
#include "core/analysis/PlayerFilter.h"
#include "core/analysis/SettingEstimate.h"
#include "core/model/Orvel.h"
#include "core/model/Random.h"

namespace orvel {
namespace {

using Entry = PlayLog::Entry;

// What a player sees of one Play: an ordinary game's prize, or a chain.
struct Seen {
  int koyaku = Koyaku::Hazure;
  int kind = BBKind::NoBonus;
  int battles = 0;
};

// The rows of a log after a Reset, sinceBB and playCount counted as the
// machine counts them. mode, keizokuMode and medal are left 0.
std::vector<Entry> RowsOf(const std::vector<Seen>& plays) {
  std::vector<Entry> rows;
  int sinceBB = 0;
  for (const Seen& p : plays) {
    Entry e{};
    e[static_cast<std::size_t>(ResultColumn::SinceBB)] = ++sinceBB;
    e[static_cast<std::size_t>(ResultColumn::ChainCount)] = p.battles;
    e[static_cast<std::size_t>(ResultColumn::PlayCount)] = static_cast<int>(rows.size()) + 1;
    e[static_cast<std::size_t>(ResultColumn::BBKind)] = p.kind;
    e[static_cast<std::size_t>(ResultColumn::LastKoyaku)] = p.kind == 0 ? p.koyaku : Koyaku::BonusGame;
    if (p.kind != 0) sinceBB = 0;
    rows.push_back(e);
  }
  return rows;
}

int At(const Entry& e, ResultColumn c) { return e[static_cast<std::size_t>(c)]; }

// The brute force: every hidden path of the machine through the rows,
// followed draw by draw on the machine's own tables as the game plays them,
// with nothing merged: the start mode, each normal game's prize (all ten
// in a chain's Play, whose prize is hidden), each mode draw, each
// precursor step, each chain's continuation mode, its battles and its end.
// A path's chance is kept as a log, since logs of thousands of rows are far
// below the smallest double.
struct PathSum {
  double logLikelihood = -INFINITY;
  std::array<double, Mode::kCount> modeNow{};
  double valueNow = 0;
};

PathSum EveryPath(const Orvel& tables, int level, const std::vector<Entry>& rows) {
  struct Path {
    int mode, zenchoGames;
    double logP;
  };
  const auto setting = static_cast<std::size_t>(level - 1);
  const auto& koyakuWeights = tables.koyakuTbl[setting];
  const auto prizeChance = [&](int k) {
    const int sum = std::accumulate(koyakuWeights.begin(), koyakuWeights.end(), 0);
    const double bell = koyakuWeights[Koyaku::Bell] / 1048576.0;
    if (k == Koyaku::Hazure) return (1048576 - sum) / 1048576.0;
    if (k == Koyaku::Bell) return bell / 6;
    if (k == Koyaku::BellMissed) return bell * 5 / 6;
    return koyakuWeights[static_cast<std::size_t>(k)] / 1048576.0;
  };
  std::vector<Path> paths;
  for (int m = 0; m < 3; ++m) {
    const int w = tables.startTbl[setting][static_cast<std::size_t>(m)];
    if (w > 0) paths.push_back({m, 0, std::log(w / 1024.0)});
  }
  for (const Entry& row : rows) {
    const int kind = At(row, ResultColumn::BBKind);
    std::vector<Path> next;
    for (Path p : paths) {
      if (At(row, ResultColumn::SinceBB) == Orvel::kCeiling) p.mode = Mode::Zencho;
      if (kind == 0) {
        const int k = At(row, ResultColumn::LastKoyaku);
        p.logP += std::log(prizeChance(k));
        if (p.mode <= Mode::Koukaku) {
          const auto* table = tables.ModeTable(p.mode, level, k);
          if (table == nullptr) {
            next.push_back(p);
            continue;
          }
          for (std::size_t to = 0; to < table->size(); ++to) {
            if ((*table)[to] > 0) next.push_back({static_cast<int>(to), 0, p.logP + std::log((*table)[to] / 512.0)});
          }
        } else if (p.mode == Mode::Zencho) {
          const int n = 32 - p.zenchoGames;
          if (n > 1) next.push_back({Mode::Zencho, p.zenchoGames + 1, p.logP + std::log((n - 1.0) / n)});
          next.push_back({Mode::BonusOrvel, 0, p.logP + std::log(1.0 / n) + std::log(3 / 512.0)});
          next.push_back({Mode::Bonus7, 0, p.logP + std::log(1.0 / n) + std::log(509 / 512.0)});
        }
        // A pending chain cannot give an ordinary row: the path ends.
        continue;
      }
      if (p.mode != Mode::Zencho + kind) continue;
      for (int k = 0; k < Koyaku::kCount; ++k) {
        const double withPrize = p.logP + std::log(prizeChance(k));
        for (std::size_t m = 0; m < 4; ++m) {
          double logP = withPrize + std::log(tables.keizokuSelTbl[static_cast<std::size_t>(kind - 1)][m] / 2048.0);
          for (int b = 1; b < At(row, ResultColumn::ChainCount); ++b) {
            logP += std::log(tables.keizokuTbl[m][Continuation::Continue] / 1024.0);
          }
          const auto end = [&](int e) {
            return logP + std::log(tables.keizokuTbl[m][static_cast<std::size_t>(e)] / 1024.0);
          };
          for (std::size_t s = 0; s < 3; ++s) {
            next.push_back({static_cast<int>(s), 0,
                            end(Continuation::EndToStart) + std::log(tables.startTbl[setting][s] / 1024.0)});
          }
          next.push_back({Mode::Zencho, 0, end(Continuation::EndToZencho)});
          next.push_back({Mode::Bonus7, 0, end(Continuation::EndToBonus7)});
          next.push_back({Mode::BonusOrvel, 0, end(Continuation::EndToBonusOrvel)});
        }
      }
    }
    paths = std::move(next);
  }

  PathSum sum;
  if (paths.empty()) return sum;
  const double top =
      std::max_element(paths.begin(), paths.end(), [](const Path& a, const Path& b) { return a.logP < b.logP; })->logP;
  double total = 0;
  for (const Path& p : paths) total += std::exp(p.logP - top);
  sum.logLikelihood = top + std::log(total);
  // The value of playing on from each path's state, by the table's values
  // for the Plays since the last chain.
  int sinceBB = 0;
  if (!rows.empty() && At(rows.back(), ResultColumn::BBKind) == 0) sinceBB = At(rows.back(), ResultColumn::SinceBB);
  const auto byState = OutlookByState(MachineLaws()[setting], sinceBB);
  for (const Path& p : paths) {
    const double share = std::exp(p.logP - sum.logLikelihood);
    sum.modeNow[static_cast<std::size_t>(p.mode)] += share;
    const std::size_t state = p.mode == Mode::Zencho ? Hidden::kFirstZencho + static_cast<std::size_t>(p.zenchoGames)
                                                     : Hidden::OfMode(static_cast<std::size_t>(p.mode));
    sum.valueNow += share * byState[state].medals;
  }
  return sum;
}

PlayerFilter Filtered(const std::vector<Entry>& rows) {
  PlayerFilter filter;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto fault = filter.Add(rows[i]);
    EXPECT_FALSE(fault) << "row " << i + 1 << ": " << *fault;
  }
  return filter;
}

void ExpectFilterIsEveryPath(const std::vector<Entry>& rows) {
  SeedRandom(1);
  const Orvel tables;
  const PlayerFilter filter = Filtered(rows);
  const auto values = MachinePlayValues();
  std::array<double, Level::kCount> oneHot{};
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("setting " + std::to_string(level));
    const auto s = static_cast<std::size_t>(level - 1);
    const PathSum brute = EveryPath(tables, level, rows);
    ASSERT_TRUE(std::isfinite(brute.logLikelihood));
    EXPECT_NEAR(filter.logLikelihood()[s], brute.logLikelihood, 1e-10 * std::abs(brute.logLikelihood));
    oneHot = {};
    oneHot[s] = 1;
    const MachineNow now = EstimateNow(filter, oneHot, values);
    for (std::size_t m = 0; m < Mode::kCount; ++m) EXPECT_NEAR(now.modeNow[m], brute.modeNow[m], 1e-12) << "mode " << m;
    EXPECT_NEAR(now.valueNow, brute.valueNow, 1e-9);
  }
}

// A few rows: prizes that move the mode, a chain of three battles out of a
// precursor or a 7揃い, an Orvel chain right after it, and rows after.
// (Every chain multiplies the paths by some 240, so two must do.)
TEST(PlayerFilter, EqualsTheSumOverEveryHiddenPath) {
  ExpectFilterIsEveryPath(RowsOf({{Koyaku::Cherry2},
                                  {Koyaku::Hazure},
                                  {Koyaku::Chance},
                                  {.kind = 1, .battles = 3},
                                  {.kind = 2, .battles = 1},
                                  {Koyaku::BellMissed},
                                  {Koyaku::ReplayA}}));
}

// Up to the ceiling on prizes that move no mode, a precursor of twelve
// games from it, a chain at sinceBB 2011 and another chain right after it.
TEST(PlayerFilter, EqualsEveryPathThroughTheCeiling) {
  std::vector<Seen> plays;
  const std::array<int, 4> still{Koyaku::Hazure, Koyaku::ReplayB, Koyaku::BellMissed, Koyaku::Bell};
  for (int i = 0; i < Orvel::kCeiling + 11; ++i) plays.push_back({still[static_cast<std::size_t>(i) % still.size()]});
  plays[9] = {Koyaku::ReplayA};  // from 低確 or 高確 down to ハマリ or 低確
  plays.push_back({.kind = 1, .battles = 5});
  plays.push_back({.kind = 1, .battles = 1});
  plays.push_back({Koyaku::Bell});
  const std::vector<Entry> rows = RowsOf(plays);
  ASSERT_EQ(At(rows[Orvel::kCeiling - 1], ResultColumn::SinceBB), Orvel::kCeiling);
  ExpectFilterIsEveryPath(rows);
  // In the precursor after the ceiling, the value no longer looks at a
  // ceiling ahead.
  std::vector<Entry> inPrecursor(rows.begin(), rows.begin() + Orvel::kCeiling + 5);
  ExpectFilterIsEveryPath(inPrecursor);
}

std::vector<Entry> SeededRows(int games, int level, std::uint32_t seed) {
  PlayLog log;
  test::PlaySeeded(log, {.games = games, .level = level, .seed = seed});
  std::vector<Entry> rows;
  for (int i = 0; i < log.Length(); ++i) {
    Entry e{};
    for (int c = 0; c < PlayLog::kColumns; ++c)
      e[static_cast<std::size_t>(c)] = log.At(static_cast<ResultColumn>(c), i);
    rows.push_back(e);
  }
  return rows;
}

// What the player cannot see moves nothing: the mode, the continuation mode
// and the medals may say anything. Where a chain came is seen, and moves
// the posterior.
TEST(PlayerFilter, SeesOnlyWhatAPlayerSees) {
  const std::vector<Entry> rows = SeededRows(6000, 5, 99);
  std::vector<Entry> scrambled = rows;
  for (std::size_t i = 0; i < scrambled.size(); ++i) {
    scrambled[i][static_cast<std::size_t>(ResultColumn::Mode)] = static_cast<int>(i * 7 % 6);
    scrambled[i][static_cast<std::size_t>(ResultColumn::KeizokuMode)] = static_cast<int>(i % 4);
    scrambled[i][static_cast<std::size_t>(ResultColumn::Medal)] = -static_cast<int>(i);
  }
  const PlayerFilter original = Filtered(rows);
  const PlayerFilter blind = Filtered(scrambled);
  EXPECT_EQ(original.logLikelihood(), blind.logLikelihood());
  for (std::size_t s = 0; s < 6; ++s) EXPECT_EQ(original.Law(s), blind.Law(s));

  // A chain one Play earlier. Not any chain: out of a precursor, behind
  // prizes that move no mode, the move changes nothing, since every length
  // of a precursor is as likely. So the first chain with ordinary rows on
  // both sides and before it a prize that can move mode 0 … 2, whose mode
  // draw now follows the chain.
  std::vector<Seen> plays;
  for (const Entry& e : rows) {
    plays.push_back({At(e, ResultColumn::LastKoyaku), At(e, ResultColumn::BBKind), At(e, ResultColumn::ChainCount)});
  }
  const auto moving = [](const Seen& p) {
    return p.kind == 0 && p.koyaku != Koyaku::ReplayB && p.koyaku != Koyaku::Bell && p.koyaku < Koyaku::Hazure;
  };
  std::size_t chain = 1;
  while (chain + 1 < plays.size() &&
         (plays[chain].kind == 0 || !moving(plays[chain - 1]) || plays[chain + 1].kind != 0)) {
    ++chain;
  }
  ASSERT_LT(chain + 1, plays.size());
  std::swap(plays[chain - 1], plays[chain]);
  const PlayerFilter moved = Filtered(RowsOf(plays));
  const auto figures = MachineFigures();
  const SettingTally none;
  const auto before = EstimateSetting(SettingEvidence::Player, none, original, figures).posterior;
  const auto after = EstimateSetting(SettingEvidence::Player, none, moved, figures).posterior;
  double change = 0;
  for (std::size_t s = 0; s < 6; ++s) change = std::max(change, std::abs(before[s] - after[s]));
  EXPECT_GT(change, 1e-6) << "chain in row " << chain + 1;
}

// Rows that cannot follow the ones before are refused with the reason, and
// leave the filter as it was: the right row is taken in after them.
TEST(PlayerFilter, RefusesRowsThatCannotFollow) {
  const std::vector<Entry> good = RowsOf({{Koyaku::Hazure}, {Koyaku::Cherry2}, {Koyaku::ReplayA}});
  const auto with = [&](std::size_t row, ResultColumn c, int v) {
    Entry e = good[row];
    e[static_cast<std::size_t>(c)] = v;
    return e;
  };
  const Entry chainRow = RowsOf({{}, {}, {.kind = 1, .battles = 2}})[2];
  const auto chainWith = [&](ResultColumn c, int v) {
    Entry e = chainRow;
    e[static_cast<std::size_t>(c)] = v;
    return e;
  };
  struct Case {
    const char* name;
    std::size_t row;  // 0-based: rows before it are good ones
    Entry entry;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"first_row_not_after_a_reset", 0, with(0, ResultColumn::SinceBB, 7),
       "sinceBB が 1 ではなく 7 です（記録はリセットの直後から始まります）。"},
      {"first_play_count", 0, with(0, ResultColumn::PlayCount, 2),
       "playCount が 1 ではなく 2 です（記録はリセットの直後から始まります）。"},
      {"since_bb_skips", 2, with(2, ResultColumn::SinceBB, 4),
       "sinceBB が 3 ではなく 4 です（前の行から続いていません）。"},
      {"play_count_repeats", 2, with(2, ResultColumn::PlayCount, 2),
       "playCount が 3 ではなく 2 です（前の行から続いていません）。"},
      {"chain_without_battles", 2, chainWith(ResultColumn::ChainCount, 0),
       "連チャンの行（bbKind 1）の chainCount が 0 です。"},
      {"battles_without_a_chain", 2, with(2, ResultColumn::ChainCount, 3),
       "連チャンのない行（bbKind 0）の chainCount が 3 です。"},
      {"chain_with_a_prize", 2, chainWith(ResultColumn::LastKoyaku, 6),
       "連チャンの行（bbKind 1）の lastKoyaku が 99 ではなく 6 です。"},
      {"no_such_prize", 2, with(2, ResultColumn::LastKoyaku, 99), "lastKoyaku 99 は小役の番号（0～9）ではありません。"},
      {"no_such_kind", 2, chainWith(ResultColumn::BBKind, 3), "bbKind 3 はボーナスの種類（0～2）ではありません。"},
      {"negative_battles", 2, chainWith(ResultColumn::ChainCount, -1), "chainCount -1 が負です。"},
      // A Reset leaves a start mode 0 … 2, which runs no chain.
      {"chain_in_the_first_row", 0, RowsOf({{.kind = 1, .battles = 1}})[0],
       "この行は、前の行からは、どの設定でも起こりえません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFilter filter;
    for (std::size_t i = 0; i < c.row; ++i) ASSERT_FALSE(filter.Add(good[i]));
    const auto logs = filter.logLikelihood();
    EXPECT_EQ(filter.Add(c.entry), std::optional<std::string>(c.reason));
    EXPECT_EQ(filter.rows(), static_cast<std::int64_t>(c.row));
    EXPECT_EQ(filter.logLikelihood(), logs);
    EXPECT_FALSE(filter.Add(good[c.row]));
  }
  // After 4枚チェリー no mode 0 … 2 can move to 4 or 5, and no precursor is
  // under way yet.
  PlayerFilter filter;
  const auto rows = RowsOf({{Koyaku::Cherry4}, {.kind = 1, .battles = 1}});
  ASSERT_FALSE(filter.Add(rows[0]));
  EXPECT_TRUE(filter.Add(rows[1]));
}

// Taken in piece by piece as a window takes it, the log gives the same as
// row by row; a long one stays finite and adds up. The filtered mode of
// the true setting matches the modes the log records, on average: a filter
// that lost track of the machine would drift away from them.
TEST(PlayerFilter, LongLogsInPiecesAndTheModesItTracks) {
  PlayLog log;
  test::PlaySeeded(log, {.games = 150'000, .level = 2, .seed = 7});
  PlayerFilter pieces;
  PlayerFilter rows;
  ASSERT_FALSE(pieces.TakeIn(log, 0, 999));
  ASSERT_FALSE(pieces.TakeIn(log, 1000, 1049));
  ASSERT_FALSE(pieces.TakeIn(log, 1050, log.Length() - 1));
  // Per sample, the filtered chance of each mode less whether the machine
  // was in it: 0 on average for a filter that follows the machine.
  std::vector<std::array<double, Mode::kCount>> misses;
  for (int i = 0; i < log.Length(); ++i) {
    Entry e{};
    for (int c = 0; c < PlayLog::kColumns; ++c)
      e[static_cast<std::size_t>(c)] = log.At(static_cast<ResultColumn>(c), i);
    ASSERT_FALSE(rows.Add(e));
    if (i % 10 == 0) {
      std::array<double, Mode::kCount> miss{};
      for (std::size_t state = 0; state < Hidden::kCount; ++state) miss[Hidden::ModeOf(state)] += rows.Law(1)[state];
      miss[static_cast<std::size_t>(At(e, ResultColumn::Mode))] -= 1;
      misses.push_back(miss);
    }
  }
  EXPECT_EQ(pieces.logLikelihood(), rows.logLikelihood());
  EXPECT_EQ(pieces.rows(), 150'000);
  const auto estimate = EstimateSetting(SettingEvidence::Player, SettingTally{}, pieces, MachineFigures());
  EXPECT_NEAR(std::accumulate(estimate.posterior.begin(), estimate.posterior.end(), 0.0), 1.0, 1e-12);
  for (const double l : pieces.logLikelihood()) EXPECT_TRUE(std::isfinite(l));
  const MachineNow now = EstimateNow(pieces, estimate.posterior, MachinePlayValues());
  EXPECT_NEAR(std::accumulate(now.modeNow.begin(), now.modeNow.end(), 0.0), 1.0, 1e-12);
  EXPECT_TRUE(std::isfinite(now.valueNow));
  // Samples ten rows apart depend on each other: batch means.
  constexpr std::size_t kBatches = 50;
  const std::size_t per = misses.size() / kBatches;
  for (std::size_t m = 0; m < Mode::kCount; ++m) {
    std::vector<double> batch(kBatches);
    for (std::size_t i = 0; i < kBatches * per; ++i) batch[i / per] += misses[i][m] / static_cast<double>(per);
    const double mean = std::accumulate(batch.begin(), batch.end(), 0.0) / kBatches;
    double squares = 0;
    for (const double b : batch) squares += (b - mean) * (b - mean);
    const double se = std::sqrt(squares / (kBatches - 1) / kBatches);
    EXPECT_LE(std::abs(mean), 4 * se + 1e-9) << "mode " << m << ": mean miss " << mean << " ± " << se;
  }
}

}  // namespace
}  // namespace orvel
