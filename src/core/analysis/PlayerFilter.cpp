#include "core/analysis/PlayerFilter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <utility>

#include "core/io/NumberText.h"
#include "core/model/Orvel.h"

namespace orvel {

namespace {

constexpr std::size_t kEnds = Continuation::Continue;  // EndToStart … EndToBonusOrvel

double LogSumExp(std::span<const double> terms) {
  const double top = *std::max_element(terms.begin(), terms.end());
  if (!std::isfinite(top)) return top;
  double sum = 0;
  for (const double t : terms) sum += std::exp(t - top);
  return top + std::log(sum);
}

// An ordinary row with minor prize k: every state but a pending chain plays
// its normal game (a pending chain would have run). Returns the chance of
// the row's mode moves (the prize's own chance apart), and leaves `next`
// scaled to add up to 1.
double Ordinary(const MachineLaw& law, const HiddenLaw& now, std::size_t k, HiddenLaw& next) {
  const double played = StepForward(law.stepByKoyaku[k], now, next);
  if (!(played > 0)) return 0;
  const double scale = 1 / played;
  for (double& p : next) p *= scale;
  return played;
}

// A chain row of kind b (0, 1) with `battles` battles: only the pending
// chain of that kind runs one. Its normal game's prize is hidden (99), so
// it is summed out. The continuation mode m is drawn once; the chain then
// continues battles − 1 times and ends by one of four ends, each with its
// share of the draw, so P(battles, end | m) = q_m^(battles−1) · end share.
// The terms are kept as logs: a chain of thousands of battles is unlikely,
// not impossible.
double Chain(const MachineLaw& law, const HiddenLaw& now, std::size_t b, std::int32_t battles, HiddenLaw& next) {
  const double pending = now[b == 0 ? Hidden::kBonus7 : Hidden::kBonusOrvel];
  if (!(pending > 0)) return -INFINITY;
  std::array<double, kEnds> byEnd{};
  for (std::size_t e = 0; e < kEnds; ++e) {
    std::array<double, KeizokuMode::kCount> terms{};
    for (std::size_t m = 0; m < terms.size(); ++m) {
      const ContinuationLaw& q = law.continuation[m];
      terms[m] = std::log(law.keizoku[b][m]) + (battles - 1) * std::log(q[Continuation::Continue]) + std::log(q[e]);
    }
    byEnd[e] = LogSumExp(terms);
  }
  const double total = LogSumExp(byEnd);
  if (!std::isfinite(total)) return -INFINITY;
  const auto share = [&](std::size_t e) { return std::exp(byEnd[e] - total); };
  for (std::size_t m = 0; m < Hidden::kPlain; ++m) next[m] = share(Continuation::EndToStart) * law.startMode[m];
  next[Hidden::kFirstZencho] = share(Continuation::EndToZencho);
  next[Hidden::kBonus7] = share(Continuation::EndToBonus7);
  next[Hidden::kBonusOrvel] = share(Continuation::EndToBonusOrvel);
  return std::log(pending) + total;
}

std::string OutOfStep(const char* column, std::int64_t expected, std::int64_t found, bool first) {
  return std::string(column) + " が " + IntText(expected) + " ではなく " + IntText(found) + " です（" +
         (first ? "記録はリセットの直後から始まります" : "前の行から続いていません") + "）。";
}

}  // namespace

PlayerFilter::PlayerFilter() : PlayerFilter(MachineLaws()) {}

PlayerFilter::PlayerFilter(const Laws& laws) : PlayerFilter(std::make_shared<const Laws>(laws)) {}

PlayerFilter::PlayerFilter(std::shared_ptr<const Laws> laws) : laws_(std::move(laws)) {
  if (!laws_) throw std::invalid_argument("PlayerFilter: no laws");
  // After a Reset: a start mode of the setting, no precursor under way.
  for (std::size_t s = 0; s < laws_->size(); ++s) {
    for (std::size_t m = 0; m < Hidden::kPlain; ++m) Buffer(current_)[s][m] = (*laws_)[s].startMode[m];
  }
}

std::optional<std::string> PlayerFilter::Add(const PlayLog::Entry& entry) {
  const auto at = [&entry](ResultColumn column) { return entry[static_cast<std::size_t>(column)]; };
  const std::int32_t sinceBB = at(ResultColumn::SinceBB);
  const std::int32_t battles = at(ResultColumn::ChainCount);
  const std::int32_t playCount = at(ResultColumn::PlayCount);
  const std::int32_t kind = at(ResultColumn::BBKind);
  const std::int32_t koyaku = at(ResultColumn::LastKoyaku);

  // The codes first, then how the row fits the rows before it.
  if (kind < BBKind::NoBonus || kind >= BBKind::kCount) {
    return "bbKind " + IntText(kind) + " はボーナスの種類（0～2）ではありません。";
  }
  if (battles < 0) return "chainCount " + IntText(battles) + " が負です。";
  const bool chain = kind != BBKind::NoBonus;
  if (!chain && (koyaku < 0 || koyaku >= Koyaku::kCount)) {
    return "lastKoyaku " + IntText(koyaku) + " は小役の番号（0～9）ではありません。";
  }
  if (chain && battles == 0) return "連チャンの行（bbKind " + IntText(kind) + "）の chainCount が 0 です。";
  if (!chain && battles != 0) return "連チャンのない行（bbKind 0）の chainCount が " + IntText(battles) + " です。";
  if (chain && koyaku != Koyaku::BonusGame) {
    return "連チャンの行（bbKind " + IntText(kind) + "）の lastKoyaku が 99 ではなく " + IntText(koyaku) + " です。";
  }
  if (sinceBB != std::int64_t{sinceBB_} + 1)
    return OutOfStep("sinceBB", std::int64_t{sinceBB_} + 1, sinceBB, rows_ == 0);
  if (playCount != rows_ + 1) return OutOfStep("playCount", rows_ + 1, playCount, rows_ == 0);

  std::array<HiddenLaw, Level::kCount>& next = Buffer(1 - current_);
  next = {};
  // The row's chance per setting: a factor for an ordinary row, a log for
  // a chain row.
  std::array<double, Level::kCount> factor{};
  std::array<double, Level::kCount> logGain{};
  bool possible = false;
  const Laws& laws = *laws_;
  for (std::size_t s = 0; s < laws.size(); ++s) {
    if (!std::isfinite(logScale_[s])) continue;  // the setting cannot give the rows before
    const HiddenLaw* now = &Law(s);
    HiddenLaw atCeiling;
    if (sinceBB == Orvel::kCeiling) {
      // The ceiling: every mode but a running precursor becomes a new one,
      // a pending chain included.
      atCeiling = *now;
      double fresh = atCeiling[Hidden::kBonus7] + atCeiling[Hidden::kBonusOrvel];
      for (std::size_t m = 0; m < Hidden::kPlain; ++m) fresh += std::exchange(atCeiling[m], 0.0);
      atCeiling[Hidden::kBonus7] = atCeiling[Hidden::kBonusOrvel] = 0;
      atCeiling[Hidden::kFirstZencho] += fresh;
      now = &atCeiling;
    }
    if (chain) {
      logGain[s] = Chain(laws[s], *now, static_cast<std::size_t>(kind - 1), battles, next[s]);
      possible = possible || std::isfinite(logGain[s]);
    } else {
      const auto k = static_cast<std::size_t>(koyaku);
      factor[s] = laws[s].koyaku[k] * Ordinary(laws[s], *now, k, next[s]);
      possible = possible || factor[s] > 0;
    }
  }
  if (!possible) return std::string("この行は、前の行からは、どの設定でも起こりえません。");

  for (std::size_t s = 0; s < laws.size(); ++s) {
    if (chain) {
      logScale_[s] += logGain[s];
    } else if (factor[s] > 0) {
      // Most rows only multiply; the log is taken once the product gets
      // small, long before it could underflow.
      scale_[s] *= factor[s];
      if (scale_[s] < 0x1p-600) logScale_[s] += std::log(std::exchange(scale_[s], 1.0));
    } else {
      logScale_[s] = -INFINITY;
    }
    if (!std::isfinite(logScale_[s])) next[s] = {};
  }
  current_ = 1 - current_;
  ++rows_;
  sinceBB_ = chain ? 0 : sinceBB;
  return std::nullopt;
}

std::array<double, Level::kCount> PlayerFilter::logLikelihood() const {
  std::array<double, Level::kCount> logs;
  for (std::size_t s = 0; s < logs.size(); ++s) logs[s] = logScale_[s] + std::log(scale_[s]);
  return logs;
}

std::optional<std::string> PlayerFilter::TakeIn(const PlayLog& log, int first, int last) {
  std::array<std::span<const std::int32_t>, PlayLog::kColumns> columns;
  for (std::size_t c = 0; c < columns.size(); ++c) columns[c] = log.Column(static_cast<ResultColumn>(c));
  PlayLog::Entry entry{};
  for (auto i = static_cast<std::size_t>(first); i <= static_cast<std::size_t>(last); ++i) {
    for (std::size_t c = 0; c < columns.size(); ++c) entry[c] = columns[c][i];
    if (auto fault = Add(entry)) return fault;
  }
  return std::nullopt;
}

MachineNow EstimateNow(const PlayerFilter& filter, const std::array<double, Level::kCount>& posterior,
                       const std::array<PlayValue, Level::kCount>& values) {
  MachineNow now;
  for (std::size_t s = 0; s < posterior.size(); ++s) {
    const HiddenLaw& law = filter.Law(s);
    for (std::size_t state = 0; state < law.size(); ++state) now.modeBySetting[s][Hidden::ModeOf(state)] += law[state];
    now.valueBySetting[s] = values[s].MedalsFrom(law, filter.sinceBB());
    for (std::size_t m = 0; m < now.modeNow.size(); ++m) now.modeNow[m] += posterior[s] * now.modeBySetting[s][m];
    now.valueNow += posterior[s] * now.valueBySetting[s];
  }
  return now;
}

SettingEstimate EstimateSetting(SettingEvidence evidence, const SettingTally& tally, const PlayerFilter& filter,
                                const std::array<ExactFigures, Level::kCount>& figures) {
  SettingEstimate e = EstimateSetting(tally, figures);
  if (evidence == SettingEvidence::Player) {
    e.logLikelihood = filter.logLikelihood();
    PosteriorFromLikelihood(e);
  }
  return e;
}

}  // namespace orvel
