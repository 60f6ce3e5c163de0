#include "core/model/Orvel.h"

#include <bit>
#include <stdexcept>
#include <string>

#include "core/model/DrawLookup.h"
#include "core/model/OrvelWeights.h"
#include "core/model/Random.h"

namespace orvel {

namespace {

bool IsKoyaku(std::int32_t koyaku) { return koyaku >= 0 && koyaku < Koyaku::kCount; }
bool IsLevel(std::int32_t lv) { return lv >= Level::kMin && lv <= Level::kMax; }
// The table of a setting in the arrays kept by setting.
std::size_t LevelIndex(std::int32_t lv) { return static_cast<std::size_t>(lv - Level::kMin); }

int RowFor(const weights::RowKey& key, std::int32_t lv, std::int32_t koyaku) {
  if (!IsKoyaku(koyaku) || !IsLevel(lv)) return -1;
  return key[static_cast<std::size_t>(koyaku)][static_cast<std::size_t>(lv)];
}

// Appended one by one into room made at once: one allocation per table
// instead of one per doubling (a study builds its machines anew every day),
// and the capacity the appends alone would leave, which MemoryPerSeat
// weighs.
template <std::size_t Outcomes, std::size_t Tables>
void Fill(std::array<Rate_TBL<std::int32_t>, Tables>& tables, const weights::Weights<Outcomes, Tables>& weights) {
  for (std::size_t t = 0; t < Tables; ++t) {
    tables[t].clear();
    tables[t].reserve(std::bit_ceil(Outcomes));
    for (const std::int32_t w : weights[t]) tables[t].push_back(w);
  }
}

// The draws, from the source they are given. Play hands them a copy of the
// thread's shared source held in a local variable, so that the state stays
// in a register for the whole game instead of going through memory at every
// draw; the public Draw… functions hand them the shared source itself.
// Either way the draws and their order are the same.

std::int32_t Draw(RandomSource& source, std::int32_t denominator) { return source.Next() % denominator; }

std::int32_t DrawKoyakuFrom(RandomSource& source, const DrawLookup& lookup) {
  const std::int32_t v = Draw(source, Orvel::kKoyakuDenominator);
  const std::int32_t k = lookup.MinorPrize(v);
  // The bell rule: a second draw, for a bell only; a bell stays a bell when
  // it is 0 modulo 6. Drawn without a branch: a bell comes about one game
  // in two, so a branch on it would be mispredicted as often.
  const bool bell = lookup.IsBell(v);
  const std::int32_t r = source.NextIf(bell);
  const std::int32_t missed = static_cast<std::int32_t>(bell) & static_cast<std::int32_t>(r % 6 != 0);
  return k + missed * (Koyaku::BellMissed - Koyaku::Bell);
}

// The mode after a normal game in mode 0, 1 or 2. The draw comes first,
// also where no table applies and the mode stays.
std::int32_t DrawNextModeFrom(RandomSource& source, std::int32_t mode, std::int32_t lv, std::int32_t koyaku) {
  const std::int32_t v = Draw(source, Orvel::kModeDenominator);
  if (!IsLevel(lv) || !IsKoyaku(koyaku)) return mode;
  return DrawLookup::For(lv).NextMode(mode, koyaku, v);
}

std::int32_t StepZenchoFrom(RandomSource& source, std::int32_t& zenchoGames) {
  const std::int32_t n = 32 - zenchoGames;
  const std::int32_t a = n == 0 ? 0 : source.Next() % n;
  if (a != 0) {
    ++zenchoGames;
    return Mode::Zencho;
  }
  zenchoGames = 0;
  return Draw(source, Orvel::kModeDenominator) <= 2 ? Mode::BonusOrvel : Mode::Bonus7;
}

// The chain's draws, a few per chain: the weighted walk of Pick is cheap
// enough there.
std::int32_t DrawKeizokuModeFrom(RandomSource& source, const Orvel& m, std::int32_t kind) {
  const std::int32_t v = Draw(source, Orvel::kKeizokuSelDenominator);
  if (kind == BBKind::Bonus7) return m.keizokuSelTbl[0].Pick(v);
  if (kind == BBKind::BonusOrvel) return m.keizokuSelTbl[1].Pick(v);
  return KeizokuMode::KeizokuA;
}

std::int32_t DrawContinuationFrom(RandomSource& source, const Orvel& m, std::int32_t keizoku) {
  const std::int32_t v = Draw(source, Orvel::kContinuationDenominator);
  if (keizoku < 0 || keizoku >= KeizokuMode::kCount) return Continuation::EndToStart;
  return m.keizokuTbl[static_cast<std::size_t>(keizoku)].Pick(v);
}

std::int32_t DrawStartModeFrom(RandomSource& source, const Orvel& m, std::int32_t lv) {
  const std::int32_t v = Draw(source, Orvel::kStartDenominator);
  if (!IsLevel(lv)) return Mode::Hamari;
  return m.startTbl[LevelIndex(lv)].Pick(v);
}

}  // namespace

Orvel::Orvel() {
  SeedRandom(ClockSeed());
  FillTables();
}

void Orvel::FillTables() {
  Fill(koyakuTbl, weights::kKoyaku);
  Fill(hamariTbl, weights::kHamari);
  Fill(koukakuTbl, weights::kKoukaku);
  Fill(teikakuTbl, weights::kTeikaku);
  Fill(keizokuSelTbl, weights::kKeizokuSel);
  Fill(keizokuTbl, weights::kKeizoku);
  Fill(startTbl, weights::kStart);
}

void Orvel::Play() {
  // Nothing else draws while a game is played, so the game can draw from a
  // copy and store it back at the end.
  RandomSource& shared = SharedRandom();
  RandomSource source = shared;

  if (bbKind != BBKind::NoBonus) {
    sinceBB = 1;
    chainCount = 0;
    bbKind = BBKind::NoBonus;
  } else if (++sinceBB == kCeiling) {
    mode = Mode::Zencho;  // the ceiling overrides even a pending chain
  }

  ++playCount;
  medal -= kStake;

  const DrawLookup& lookup = DrawLookup::For(level);
  const std::int32_t k = DrawKoyakuFrom(source, lookup);
  lastKoyaku = k;
  medal += kNormalPayout[static_cast<std::size_t>(k)];

  // Modes 0, 1 and 2, the great majority of games, share one path without
  // a branch on which of them it is (see DrawLookup).
  if (mode >= Mode::Hamari && mode <= Mode::Koukaku) {
    mode = lookup.NextMode(mode, k, Draw(source, kModeDenominator));
    shared = source;
    return;
  }
  switch (mode) {
    case Mode::Zencho: mode = StepZenchoFrom(source, zenchoGames); break;
    case Mode::Bonus7:
    case Mode::BonusOrvel:
      bbKind = mode == Mode::Bonus7 ? BBKind::Bonus7 : BBKind::BonusOrvel;
      shared = source;
      RunBonusChain();
      return;
    default: break;
  }
  shared = source;
}

void Orvel::RunBonusChain() {
  RandomSource& shared = SharedRandom();
  RandomSource source = shared;

  const DrawLookup& lookup = DrawLookup::For(level);
  lastKoyaku = Koyaku::BonusGame;
  keizokuMode = DrawKeizokuModeFrom(source, *this, bbKind);
  chainCount = 0;
  for (;;) {
    for (std::int32_t game = 0; game < kBattleGames; ++game) {
      medal -= kStake;
      medal += kBattlePayout[static_cast<std::size_t>(DrawKoyakuFrom(source, lookup))];
    }
    medal += kBattleBonus;
    ++bbCount;
    ++chainCount;

    const std::int32_t outcome = DrawContinuationFrom(source, *this, keizokuMode);
    if (outcome == Continuation::Continue) continue;
    switch (outcome) {
      case Continuation::EndToStart: mode = DrawStartModeFrom(source, *this, level); break;
      case Continuation::EndToZencho: mode = Mode::Zencho; break;
      case Continuation::EndToBonus7: mode = Mode::Bonus7; break;
      default: mode = Mode::BonusOrvel; break;
    }
    break;
  }
  shared = source;
  // bbKind and chainCount stay until the next Play, so the play log row
  // written after this game shows the chain.
  ++firstHitCount;
}

void Orvel::Reset() {
  mode = DrawStartMode(level);
  sinceBB = 0;
  playCount = 0;
  medal = 0;
  chainCount = 0;
  bbCount = 0;
  firstHitCount = 0;
}

void Orvel::ResetAsNew() {
  zenchoGames = 0;
  bbKind = BBKind::NoBonus;
  keizokuMode = KeizokuMode::KeizokuA;
  lastKoyaku = 0;  // as constructed
  Reset();
}

void Orvel::CheckLevel(std::int32_t newLevel) const {
  if (!IsLevel(newLevel)) {
    throw std::out_of_range("setting " + std::to_string(newLevel) + " is outside " +
                            std::to_string(Level::kMin) + " ... " + std::to_string(Level::kMax) +
                            "; the machine keeps setting " + std::to_string(level));
  }
}

void Orvel::SetLevel(std::int32_t newLevel) {
  CheckLevel(newLevel);
  level = newLevel;
  Reset();
}

std::int32_t Orvel::DrawKoyaku() { return DrawKoyakuFrom(SharedRandom(), DrawLookup::For(level)); }

std::int32_t Orvel::DrawHamariMode(std::int32_t lv, std::int32_t koyaku) {
  return DrawNextModeFrom(SharedRandom(), Mode::Hamari, lv, koyaku);
}

std::int32_t Orvel::DrawTeikakuMode(std::int32_t lv, std::int32_t koyaku) {
  return DrawNextModeFrom(SharedRandom(), Mode::Teikaku, lv, koyaku);
}

std::int32_t Orvel::DrawKoukakuMode(std::int32_t koyaku) {
  // The high-probability mode ignores the setting: any setting keys it.
  return DrawNextModeFrom(SharedRandom(), Mode::Koukaku, Level::kMin, koyaku);
}

std::int32_t Orvel::StepZencho() { return StepZenchoFrom(SharedRandom(), zenchoGames); }

std::int32_t Orvel::DrawKeizokuMode(std::int32_t kind) { return DrawKeizokuModeFrom(SharedRandom(), *this, kind); }

std::int32_t Orvel::DrawContinuation(std::int32_t keizoku) {
  return DrawContinuationFrom(SharedRandom(), *this, keizoku);
}

std::int32_t Orvel::DrawStartMode(std::int32_t lv) { return DrawStartModeFrom(SharedRandom(), *this, lv); }

const Rate_TBL<std::int32_t>* Orvel::ModeTable(std::int32_t fromMode, std::int32_t lv, std::int32_t koyaku) const {
  int row = -1;
  if (fromMode == Mode::Hamari) row = RowFor(weights::kHamariRow, lv, koyaku);
  if (fromMode == Mode::Teikaku) row = RowFor(weights::kTeikakuRow, lv, koyaku);
  if (fromMode == Mode::Koukaku && IsKoyaku(koyaku)) row = weights::kKoukakuRow[static_cast<std::size_t>(koyaku)];
  if (row < 0) return nullptr;
  const auto index = static_cast<std::size_t>(row);
  return fromMode == Mode::Hamari    ? &hamariTbl[index]
         : fromMode == Mode::Teikaku ? &teikakuTbl[index]
                                     : &koukakuTbl[index];
}

}  // namespace orvel
