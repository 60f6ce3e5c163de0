/*
 * Tallies a seat's play log and turns the tally into a posterior over settings. TakeIn copies each
 * row from the log's column spans into one Entry and passes it to Add. EstimateSetting scores
 * every setting by its ExactFigures, normalises through PosteriorFromLikelihood, and adds rates
 * observed over the log.
 */
#include "core/analysis/SettingEstimate.h"

#include <cmath>
#include <cstddef>
#include <span>

#include "core/model/Orvel.h"

namespace orvel {

namespace {

std::size_t Col(ResultColumn column) { return static_cast<std::size_t>(column); }

}  // namespace

// Bonus rows count toward chains and battles and return before the prize code is read, so counts
// holds ordinary rows only. lastMedal is overwritten on each row and ends as the last row's.
void SettingTally::Add(const PlayLog::Entry& entry) {
  ++rows;
  lastMedal = entry[Col(ResultColumn::Medal)];
  const std::int32_t kind = entry[Col(ResultColumn::BBKind)];
  if (kind != BBKind::NoBonus) {
    ++chains;
    battles += entry[Col(ResultColumn::ChainCount)];
    return;
  }
  const std::int32_t code = entry[Col(ResultColumn::LastKoyaku)];
  if (code < 0 || code >= Koyaku::kCount) return;
  ++ordinaryRows;
  ++counts[static_cast<std::size_t>(code)];
}

void SettingTally::TakeIn(const PlayLog& log, int first, int last) {
  std::array<std::span<const std::int32_t>, PlayLog::kColumns> columns;
  for (std::size_t c = 0; c < columns.size(); ++c) columns[c] = log.Column(static_cast<ResultColumn>(c));
  PlayLog::Entry entry{};
  // Both ends are inclusive: first 0 and last 2 take three rows.
  for (auto i = static_cast<std::size_t>(first); i <= static_cast<std::size_t>(last); ++i) {
    for (std::size_t c = 0; c < columns.size(); ++c) entry[c] = columns[c][i];
    Add(entry);
  }
}

void PosteriorFromLikelihood(SettingEstimate& e) {
  double best = -INFINITY;
  e.mostLikely = Level::kMin;
  for (std::size_t s = 0; s < e.logLikelihood.size(); ++s) {
    // Strictly greater, so a tie keeps the earlier, lower setting.
    if (e.logLikelihood[s] > best) {
      best = e.logLikelihood[s];
      e.mostLikely = Level::kMin + static_cast<std::int32_t>(s);
    }
  }
  // Normalised against the best, so the largest term is exp(0) = 1 and no
  // sum underflows to 0.
  if (!std::isfinite(best)) best = 0;  // no setting can give the log: every posterior stays 0 below
  double total = 0;
  // With logs -10 and -12, best is -10, the terms are 1 and about 0.135, and the posteriors come
  // to about 0.881 and 0.119.
  for (std::size_t s = 0; s < e.posterior.size(); ++s) total += (e.posterior[s] = std::exp(e.logLikelihood[s] - best));
  for (double& p : e.posterior) p = total > 0 ? p / total : 0;
}

SettingEstimate EstimateSetting(const SettingTally& tally, const std::array<ExactFigures, Level::kCount>& figures) {
  SettingEstimate e;
  for (std::size_t s = 0; s < figures.size(); ++s) {
    double sum = 0;
    for (std::size_t k = 0; k < tally.counts.size(); ++k) {
      const double p = figures[s].koyakuPerNormalGame[k];
      const auto n = static_cast<double>(tally.counts[k]);
      // A prize the setting cannot give rules it out, unless it was not seen.
      if (n > 0) sum += p > 0 ? n * std::log(p) : -INFINITY;
      // With 1000 ordinary rows and p = 0.05, the expected count is 50.
      e.expectedCounts[s][k] = static_cast<double>(tally.ordinaryRows) * p;
    }
    e.logLikelihood[s] = sum;
  }
  PosteriorFromLikelihood(e);

  // With no rows, the three rates stay 0 rather than dividing by zero.
  if (tally.rows > 0) {
    const auto rows = static_cast<double>(tally.rows);
    e.firstHitProbability = static_cast<double>(tally.chains) / rows;
    e.bbProbability = static_cast<double>(tally.battles) / rows;
    const double putIn = Orvel::kStake * (rows + static_cast<double>(tally.battles) * Orvel::kBattleGames);
    // Adding putIn to lastMedal, the medal difference, gives the medals paid out.
    e.payoutRate = (putIn + static_cast<double>(tally.lastMedal)) / putIn;
  }
  return e;
}

}  // namespace orvel
