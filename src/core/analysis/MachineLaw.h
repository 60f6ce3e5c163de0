#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/model/Codes.h"

namespace orvel {

class Orvel;

// The law of one Play of a machine on one setting, read from its tables with
// every draw taken as an independent uniform value over its denominator.
// What the exact figures, the value of play and the player's filter build on.

using ModeLaw = std::array<double, Mode::kCount>;

// The hidden state of a machine between two Plays, as far as the next Plays
// depend on it: modes 0 … 2, the precursor by the games already spent in it
// (zenchoGames 0 … 31) and the chain pending in mode 4 or 5. The precursor
// always ends with zenchoGames 0, so in every other mode it is 0 (a Reset
// in the middle of a precursor is the one exception; see PlayerFilter).
namespace Hidden {
inline constexpr std::size_t kPlain = 3;    // modes 0 … 2
inline constexpr std::size_t kZencho = 32;  // a precursor lasts 1 … 32 games
inline constexpr std::size_t kFirstZencho = kPlain;
inline constexpr std::size_t kBonus7 = kFirstZencho + kZencho;
inline constexpr std::size_t kBonusOrvel = kBonus7 + 1;
inline constexpr std::size_t kCount = kBonusOrvel + 1;

// The state a normal game moves into when its mode draw gives `mode`: a new
// precursor starts with no game spent.
constexpr std::size_t OfMode(std::size_t mode) {
  return mode < kPlain ? mode : mode == Mode::Zencho ? kFirstZencho : mode == Mode::Bonus7 ? kBonus7 : kBonusOrvel;
}
// The machine's `mode` in a state.
constexpr std::size_t ModeOf(std::size_t state) {
  return state < kPlain ? state : state < kBonus7 ? std::size_t{Mode::Zencho} : state == kBonus7 ? 4 : 5;
}
}  // namespace Hidden

using HiddenLaw = std::array<double, Hidden::kCount>;

// What a chain does once its continuation mode is drawn: the continuation
// outcomes as shares of the draw (EndToStart … Continue).
using ContinuationLaw = std::array<double, Continuation::kCount>;

inline constexpr std::array<double, Hidden::kZencho> kZenchoEnds = [] {
  std::array<double, Hidden::kZencho> ends{};
  for (std::size_t spent = 0; spent < ends.size(); ++spent)
    ends[spent] = 1.0 / static_cast<double>(ends.size() - spent);
  return ends;
}();

struct MachineLaw {
  std::int32_t level = 0;
  std::array<double, Koyaku::kCount> koyaku{};  // a normal (or battle) game's minor prize 0 … 9
  // The mode after a normal game in mode 0 … 2 (the inner index), by that
  // game's minor prize, and with the prize summed out.
  std::array<std::array<ModeLaw, Hidden::kPlain>, Koyaku::kCount> stepByKoyaku{};
  std::array<ModeLaw, Hidden::kPlain> step{};
  ModeLaw startMode{};                                                                // after Reset or EndToStart
  std::array<std::array<double, KeizokuMode::kCount>, BBKind::kCount - 1> keizoku{};  // by chain kind 1, 2
  std::array<ContinuationLaw, KeizokuMode::kCount> continuation{};                    // by continuation mode
  double normalPaid = 0;  // expected payout of a normal game
  double battlePaid = 0;  // … of a battle game

  // The chance that a precursor with `spent` games behind it ends in this
  // game (its draw % (32 − spent) gives 0), and that an ending precursor
  // gives Orvel揃い (mode 5: a draw of 0 … 2 over 512).
  static constexpr double ZenchoEnds(std::size_t spent) { return kZenchoEnds[spent]; }
  static constexpr double ZenchoOrvel() { return 3.0 / 512; }
  // Expected battles of a chain in continuation mode m (battles are
  // geometric: each ends the chain with the chance of the four ends).
  double Battles(std::size_t m) const { return 1.0 / (1.0 - continuation[m][Continuation::Continue]); }
  // Expected medals of one Play's normal game, and of one battle with its
  // seven battle games and its 122 medals.
  double PlayMedals() const;
  double BattleMedals() const;
};

// Calls move(to, chance) for every state that one normal game leads to from
// `from`, a mode 0 … 2 (by `plainStep`: MachineLaw::step, or stepByKoyaku[k]
// for a game whose prize k is known) or a precursor, whose steps are the
// same for every prize. A pending chain is no normal game's start: it runs.
template <class Move>
void ForEachStep(const std::array<ModeLaw, Hidden::kPlain>& plainStep, std::size_t from, Move&& move) {
  if (from < Hidden::kPlain) {
    for (std::size_t to = 0; to < Mode::kCount; ++to) {
      if (plainStep[from][to] != 0) move(Hidden::OfMode(to), plainStep[from][to]);
    }
    return;
  }
  const double ends = MachineLaw::ZenchoEnds(from - Hidden::kFirstZencho);
  if (ends < 1) move(from + 1, 1 - ends);
  move(Hidden::kBonus7, ends * (1 - MachineLaw::ZenchoOrvel()));
  move(Hidden::kBonusOrvel, ends * MachineLaw::ZenchoOrvel());
}

// The same step for a whole law at once: one normal game from every state
// of `now` but a pending chain, added into `next`. Returns the mass that
// played, all of `now` but its pending chains.
double StepForward(const std::array<ModeLaw, Hidden::kPlain>& plainStep, const HiddenLaw& now, HiddenLaw& next);

// The law of `level` (1 … 6) from `machine`'s tables; its state is not
// read. Throws std::out_of_range for any other setting.
MachineLaw MachineLawOf(const Orvel& machine, std::int32_t level);

// The laws of settings 1 … 6. Building the machine reseeds the shared random
// source; its state is put back.
std::array<MachineLaw, Level::kCount> MachineLaws();

}  // namespace orvel
