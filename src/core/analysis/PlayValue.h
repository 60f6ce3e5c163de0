#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/analysis/ExactFigures.h"
#include "core/analysis/MachineLaw.h"
#include "core/hall/HallSetup.h"
#include "core/model/Codes.h"

namespace orvel {

// The value of playing a machine (期待値), exact from its tables: no
// simulation.
//
// The quit rule: the player plays until the first chain comes, plays every
// chain that follows in the very next Plays, and quits after the first Play
// without a chain. Every step of it rests on what the player sees: a chain
// left pending in mode 4 or 5 shows only in the next Play, so that Play is
// played before leaving.

// The last start game of the table: the Play after it meets the ceiling.
inline constexpr std::int32_t kLastStartGame = 1998;
// How far the ヤメ時 table looks past the quit point.
inline constexpr std::int32_t kAfterChainPlays = 40;

// What playing by the quit rule from one moment is expected to give.
struct PlayOutlook {
  double medals = 0;              // 差枚: medals paid out minus medals put in
  double plays = 0;               // Plays (log rows), chains included
  double ceilingProbability = 0;  // the chance that the ceiling (sinceBB 1999) is met before the first chain
  double battles = 0;

  double Yen() const { return medals * static_cast<double>(kYenPerMedal); }
  PlayOutlook& operator+=(const PlayOutlook& o) {
    medals += o.medals, plays += o.plays, ceilingProbability += o.ceilingProbability, battles += o.battles;
    return *this;
  }
  friend PlayOutlook operator+(PlayOutlook a, const PlayOutlook& b) { return a += b; }
  friend PlayOutlook operator*(double f, PlayOutlook a) {
    a.medals *= f, a.plays *= f, a.ceilingProbability *= f, a.battles *= f;
    return a;
  }
};

struct PlayValue {
  std::int32_t level = 0;
  // By start game: sinceBB g = 0 … kLastStartGame, a machine whose last
  // chain lies g Plays back (g = 0: the Play that ran it was the last),
  // its hidden state the long-run law of the machines showing g.
  std::vector<PlayOutlook> byStartGame;
  // ヤメ時: the medals of playing N = 1 … kAfterChainPlays more Plays past
  // the quit point (the first Play without a chain after a chain), on by
  // the quit rule once a chain comes in them; index N − 1.
  std::vector<double> afterChain;
  // The law of the hidden state at the quit point, which the ヤメ時 values
  // start from.
  HiddenLaw quitPoint{};
  // The medals expected from each hidden state after g Plays without a
  // chain (index g ≤ kLastStartGame), and past the ceiling, where only a
  // precursor or a pending chain is left.
  std::vector<HiddenLaw> medalsAt;
  HiddenLaw medalsPastCeiling{};

  // The medals expected from a machine whose hidden state has the law
  // `law` (adding up to 1) and whose last chain lies `sinceBB` Plays back.
  double MedalsFrom(const HiddenLaw& law, std::int64_t sinceBB) const;
};

// The value table of one setting. `figures` are the same setting's exact
// figures, whose stationary laws weigh the start states.
PlayValue ComputePlayValue(const MachineLaw& law, const ExactFigures& figures);
// The value tables of settings 1 … 6.
std::array<PlayValue, Level::kCount> MachinePlayValues();

// By hidden state: what playing by the quit rule gives from each state
// after `sinceBB` Plays without a chain (any sinceBB >= 0). States the
// machine cannot be in then (a mode 0 … 2 past the ceiling) give 0.
std::array<PlayOutlook, Hidden::kCount> OutlookByState(const MachineLaw& law, std::int32_t sinceBB);

// The law of the hidden state after g = 0 … kLastStartGame Plays of a
// cycle without its chain, the cycle starting by `startModes`; not
// normalised: the total is the chance that the cycle gets that far.
std::vector<HiddenLaw> CycleLaws(const MachineLaw& law, const ModeLaw& startModes);

}  // namespace orvel
