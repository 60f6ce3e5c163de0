/*
 * Builds the law of one Play for each setting from a machine's tables. Each weight is divided by
 * its denominator to give a chance, the minor-prize chances are folded into the mode step, and the
 * payouts are averaged. StepForward pushes a whole hidden-state law one normal game ahead with
 * that step. MachineLaws builds all settings from one machine and puts the shared random source
 * back as it was.
 */
#include "core/analysis/MachineLaw.h"

#include <stdexcept>
#include <string>

#include "core/model/Orvel.h"
#include "core/model/Random.h"

namespace orvel {

namespace {

// Both values are cast to double so the division does not truncate: 3 over 512 gives about
// 0.00586, not 0.
double Share(std::int32_t weight, std::int32_t denominator) {
  return static_cast<double>(weight) / static_cast<double>(denominator);
}

}  // namespace

// The expected net medals of a normal game are its expected payout minus the stake.
double MachineLaw::PlayMedals() const { return normalPaid - Orvel::kStake; }

double MachineLaw::BattleMedals() const {
  // Each battle game nets battlePaid minus the stake, and the fixed bonus is added once per
  // battle.
  return Orvel::kBattleGames * (battlePaid - Orvel::kStake) + Orvel::kBattleBonus;
}

// Ties the 3/512 hard-coded in ZenchoOrvel to the machine's mode denominator, so a change to
// either stops the build.
static_assert(MachineLaw::ZenchoOrvel() == 3.0 / Orvel::kModeDenominator);

MachineLaw MachineLawOf(const Orvel& machine, std::int32_t level) {
  if (level < Level::kMin || level > Level::kMax) {
    throw std::out_of_range("no tables for setting " + std::to_string(level));
  }
  MachineLaw law;
  law.level = level;
  // Tables are indexed from kMin, so setting kMin maps to index 0.
  const auto setting = static_cast<std::size_t>(level - Level::kMin);

  // The minor prizes: the eight weights, the rest of 2^20 as ハズレ, and the
  // bell rule keeping a bell in one case of six.
  const auto& weights = machine.koyakuTbl[setting];
  // rest starts at the whole denominator and loses each listed weight. What remains is the ハズレ
  // chance.
  std::int32_t rest = Orvel::kKoyakuDenominator;
  for (std::size_t k = 0; k < weights.size(); ++k) {
    law.koyaku[k] = Share(weights[k], Orvel::kKoyakuDenominator);
    rest -= weights[k];
  }
  law.koyaku[Koyaku::Hazure] = Share(rest, Orvel::kKoyakuDenominator);
  // A drawn bell keeps its bell in one case of six; the other five become BellMissed. The total is
  // unchanged. This split must come before the payout sums so that each part is paid at its own
  // rate.
  const double drawnBell = law.koyaku[Koyaku::Bell];
  law.koyaku[Koyaku::Bell] = drawnBell / 6;
  law.koyaku[Koyaku::BellMissed] = drawnBell * 5 / 6;
  // normalPaid and battlePaid start at 0 and accumulate chance × payout over every prize.
  for (std::size_t k = 0; k < law.koyaku.size(); ++k) {
    law.normalPaid += law.koyaku[k] * Orvel::kNormalPayout[k];
    law.battlePaid += law.koyaku[k] * Orvel::kBattlePayout[k];
  }

  // One normal game from modes 0 … 2: the table of each minor prize, or the
  // same mode where none applies.
  for (std::size_t from = 0; from < Hidden::kPlain; ++from) {
    for (std::size_t k = 0; k < law.koyaku.size(); ++k) {
      ModeLaw& next = law.stepByKoyaku[k][from];
      const auto* table = machine.ModeTable(static_cast<std::int32_t>(from), level, static_cast<std::int32_t>(k));
      // With no table for this mode and prize, the game keeps its mode. The other entries stay 0
      // because stepByKoyaku is value-initialised.
      if (table == nullptr) {
        next[from] = 1;
      } else {
        for (std::size_t to = 0; to < table->size(); ++to) next[to] = Share((*table)[to], Orvel::kModeDenominator);
      }
      // step is the prize-weighted mix: step[from][to] = Σ koyaku[k] · stepByKoyaku[k][from][to].
      for (std::size_t to = 0; to < next.size(); ++to) law.step[from][to] += law.koyaku[k] * next[to];
    }
  }

  const auto& start = machine.startTbl[setting];
  // Start modes, continuation selection by chain kind, and continuation outcomes each use their
  // own denominator.
  for (std::size_t s = 0; s < start.size(); ++s) law.startMode[s] = Share(start[s], Orvel::kStartDenominator);
  for (std::size_t kind = 0; kind < law.keizoku.size(); ++kind) {
    for (std::size_t m = 0; m < KeizokuMode::kCount; ++m)
      law.keizoku[kind][m] = Share(machine.keizokuSelTbl[kind][m], Orvel::kKeizokuSelDenominator);
  }
  for (std::size_t m = 0; m < KeizokuMode::kCount; ++m) {
    for (std::size_t e = 0; e < Continuation::kCount; ++e)
      law.continuation[m][e] = Share(machine.keizokuTbl[m][e], Orvel::kContinuationDenominator);
  }
  return law;
}

double StepForward(const std::array<ModeLaw, Hidden::kPlain>& plainStep, const HiddenLaw& now, HiddenLaw& next) {
  // The filter's inner loop, once per setting and row: no branch on the
  // masses, and the precursor's ends gathered before they are split.
  double played = 0;
  // Each mode 0 … 2 moves its whole mass by plainStep, and that mass counts as played.
  for (std::size_t from = 0; from < Hidden::kPlain; ++from) {
    const double mass = now[from];
    played += mass;
    for (std::size_t to = 0; to < Mode::kCount; ++to) next[Hidden::OfMode(to)] += mass * plainStep[from][to];
  }
  double ends = 0;
  // A precursor with `spent` games behind it ends with chance ZenchoEnds(spent), and the rest
  // moves on to spent + 1. At spent 31 the chance is 1/1, so nothing is left over, and the guard
  // keeps that step from writing into kBonus7.
  for (std::size_t spent = 0; spent < Hidden::kZencho; ++spent) {
    const double mass = now[Hidden::kFirstZencho + spent];
    const double end = mass * MachineLaw::ZenchoEnds(spent);
    played += mass;
    ends += end;
    if (spent + 1 < Hidden::kZencho) next[Hidden::kFirstZencho + spent + 1] += mass - end;
  }
  // The ends are gathered over all precursor games, then split once between Bonus7 and Orvel揃い.
  next[Hidden::kBonus7] += ends * (1 - MachineLaw::ZenchoOrvel());
  next[Hidden::kBonusOrvel] += ends * MachineLaw::ZenchoOrvel();
  // Pending-chain mass in `now` is neither counted nor carried over. `next` is added into, not
  // overwritten, so the caller must zero it first.
  return played;
}

std::array<MachineLaw, Level::kCount> MachineLaws() {
  // Constructing Orvel reseeds the shared random source. Saving and restoring it leaves other
  // users' draws unchanged.
  const RandomSource saved = SharedRandom();
  const Orvel machine;
  SharedRandom() = saved;
  std::array<MachineLaw, Level::kCount> all;
  for (std::int32_t level = Level::kMin; level <= Level::kMax; ++level) {
    all[static_cast<std::size_t>(level - Level::kMin)] = MachineLawOf(machine, level);
  }
  return all;
}

}  // namespace orvel
