#include "core/analysis/PlayValue.h"

#include <cstddef>

namespace orvel {

namespace {

using Outlooks = std::array<PlayOutlook, Hidden::kCount>;

constexpr std::size_t kKinds = BBKind::kCount - 1;

PlayOutlook OnePlay(const MachineLaw& law) { return {law.PlayMedals(), 1, 0, 0}; }

// From a chain of kind 1 or 2 about to run: its Play, its battles, the
// chains that follow it at once, and the one Play without a chain that
// ends the session. A chain ending into mode 4 or 5 starts another in the
// next Play, so the two kinds' values solve C = a + M C, M holding the
// chances that a chain of one kind is followed by one of the other.
std::array<PlayOutlook, kKinds> ChainOutlooks(const MachineLaw& law) {
  const PlayOutlook play = OnePlay(law);
  const PlayOutlook battle{law.BattleMedals(), 0, 0, 1};
  std::array<PlayOutlook, kKinds> a;
  std::array<std::array<double, kKinds>, kKinds> next{};
  for (std::size_t b = 0; b < kKinds; ++b) {
    a[b] = play;
    for (std::size_t m = 0; m < KeizokuMode::kCount; ++m) {
      const double sel = law.keizoku[b][m];
      const ContinuationLaw& q = law.continuation[m];
      const double ending = 1 - q[Continuation::Continue];
      a[b] += (sel * law.Battles(m)) * battle;
      // Ending into a start mode or a precursor: the next Play runs no chain.
      a[b] += (sel * (q[Continuation::EndToStart] + q[Continuation::EndToZencho]) / ending) * play;
      next[b][0] += sel * q[Continuation::EndToBonus7] / ending;
      next[b][1] += sel * q[Continuation::EndToBonusOrvel] / ending;
    }
  }
  const double det = (1 - next[0][0]) * (1 - next[1][1]) - next[0][1] * next[1][0];
  return {(1 / det) * ((1 - next[1][1]) * a[0] + next[0][1] * a[1]),
          (1 / det) * (next[1][0] * a[0] + (1 - next[0][0]) * a[1])};
}

void SetChains(Outlooks& v, const std::array<PlayOutlook, kKinds>& chains) {
  v[Hidden::kBonus7] = chains[0];
  v[Hidden::kBonusOrvel] = chains[1];
}

// One Play back: the value of every state that plays a normal game, from
// the values of the states after it.
void StepBack(const MachineLaw& law, const Outlooks& after, Outlooks& before) {
  const PlayOutlook play = OnePlay(law);
  for (std::size_t s = 0; s < Hidden::kBonus7; ++s) {
    PlayOutlook v = play;
    ForEachStep(law.step, s, [&](std::size_t to, double p) { v += p * after[to]; });
    before[s] = v;
  }
}

// Past the ceiling no other ceiling comes: a precursor runs out into a
// chain. Modes 0 … 2 cannot be there and stay 0.
Outlooks PastCeiling(const MachineLaw& law, const std::array<PlayOutlook, kKinds>& chains) {
  Outlooks v{};
  SetChains(v, chains);
  // A precursor's steps lead only to later games of it, so the last game
  // first.
  const PlayOutlook play = OnePlay(law);
  for (std::size_t s = Hidden::kBonus7; s-- > Hidden::kFirstZencho;) {
    PlayOutlook w = play;
    ForEachStep(law.step, s, [&](std::size_t to, double p) { w += p * v[to]; });
    v[s] = w;
  }
  return v;
}

// After kLastStartGame Plays the next Play meets the ceiling: every state
// but a running precursor becomes a new one, a pending chain included.
Outlooks AtLastStartGame(const Outlooks& past) {
  Outlooks v;
  for (std::size_t s = 0; s < Hidden::kCount; ++s) {
    const bool running = s >= Hidden::kFirstZencho && s < Hidden::kBonus7;
    v[s] = PlayOutlook{0, 0, 1, 0} + past[running ? s : Hidden::kFirstZencho];
  }
  return v;
}

}  // namespace

double PlayValue::MedalsFrom(const HiddenLaw& law, std::int64_t sinceBB) const {
  const HiddenLaw& value =
      sinceBB > kLastStartGame ? medalsPastCeiling : medalsAt[static_cast<std::size_t>(sinceBB < 0 ? 0 : sinceBB)];
  double medals = 0;
  for (std::size_t s = 0; s < Hidden::kCount; ++s) medals += law[s] * value[s];
  return medals;
}

std::array<PlayOutlook, Hidden::kCount> OutlookByState(const MachineLaw& law, std::int32_t sinceBB) {
  const auto chains = ChainOutlooks(law);
  const Outlooks past = PastCeiling(law, chains);
  if (sinceBB > kLastStartGame) return past;
  Outlooks v = AtLastStartGame(past);
  for (std::int32_t g = kLastStartGame; g-- > sinceBB;) {
    Outlooks before;
    StepBack(law, v, before);
    SetChains(before, chains);
    v = before;
  }
  return v;
}

std::vector<HiddenLaw> CycleLaws(const MachineLaw& law, const ModeLaw& startModes) {
  std::vector<HiddenLaw> laws(kLastStartGame + 1);
  for (std::size_t m = 0; m < Mode::kCount; ++m) laws[0][Hidden::OfMode(m)] += startModes[m];
  // A pending chain runs in the next Play and ends the cycle.
  for (std::size_t g = 0; g + 1 < laws.size(); ++g) StepForward(law.step, laws[g], laws[g + 1]);
  return laws;
}

PlayValue ComputePlayValue(const MachineLaw& law, const ExactFigures& figures) {
  PlayValue value;
  value.level = law.level;
  const auto chains = ChainOutlooks(law);
  const Outlooks past = PastCeiling(law, chains);
  for (std::size_t s = 0; s < Hidden::kCount; ++s) value.medalsPastCeiling[s] = past[s].medals;

  // Backwards from the ceiling, keeping every start game's values.
  std::vector<Outlooks> byState(kLastStartGame + 1);
  byState.back() = AtLastStartGame(past);
  for (std::size_t g = byState.size() - 1; g-- > 0;) {
    StepBack(law, byState[g + 1], byState[g]);
    SetChains(byState[g], chains);
  }
  value.medalsAt.resize(byState.size());
  for (std::size_t g = 0; g < byState.size(); ++g) {
    for (std::size_t s = 0; s < Hidden::kCount; ++s) value.medalsAt[g][s] = byState[g][s].medals;
  }

  // Forwards from the chains' end, the long-run law of the cycles' start
  // modes, weighing each start game's states.
  const std::vector<HiddenLaw> cycle = CycleLaws(law, figures.startModeShares);
  value.byStartGame.resize(cycle.size());
  for (std::size_t g = 0; g < cycle.size(); ++g) {
    double alive = 0;
    PlayOutlook sum;
    for (std::size_t s = 0; s < Hidden::kCount; ++s) {
      alive += cycle[g][s];
      sum += cycle[g][s] * byState[g][s];
    }
    value.byStartGame[g] = (1 / alive) * sum;
  }

  // ヤメ時: the quit point follows the last chain of a run of chains, one
  // that ended into a start mode or a precursor, and the Play after it.
  // Every chain's continuation mode has the long-run shares of the figures.
  double toStart = 0, toZencho = 0;
  for (std::size_t m = 0; m < KeizokuMode::kCount; ++m) {
    const ContinuationLaw& q = law.continuation[m];
    const double ending = 1 - q[Continuation::Continue];
    toStart += figures.continuationShares[m] * q[Continuation::EndToStart] / ending;
    toZencho += figures.continuationShares[m] * q[Continuation::EndToZencho] / ending;
  }
  HiddenLaw afterChain{};
  for (std::size_t m = 0; m < Hidden::kPlain; ++m) afterChain[m] = toStart / (toStart + toZencho) * law.startMode[m];
  afterChain[Hidden::kFirstZencho] = toZencho / (toStart + toZencho);
  HiddenLaw& quitPoint = value.quitPoint;
  StepForward(law.step, afterChain, quitPoint);
  // N more Plays: a pending chain left at the end stays unplayed, one met
  // before it is played by the quit rule.
  Outlooks more{};
  for (std::int32_t n = 1; n <= kAfterChainPlays; ++n) {
    Outlooks before;
    StepBack(law, more, before);
    SetChains(before, chains);
    more = before;
    double medals = 0;
    for (std::size_t s = 0; s < Hidden::kCount; ++s) medals += quitPoint[s] * more[s].medals;
    value.afterChain.push_back(medals);
  }
  return value;
}

std::array<PlayValue, Level::kCount> MachinePlayValues() {
  const auto laws = MachineLaws();
  const auto figures = MachineFigures();
  std::array<PlayValue, Level::kCount> all;
  for (std::size_t s = 0; s < all.size(); ++s) all[s] = ComputePlayValue(laws[s], figures[s]);
  return all;
}

}  // namespace orvel
