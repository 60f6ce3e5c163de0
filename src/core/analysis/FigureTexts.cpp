/*
 * Turns exact figures and setting estimates into the strings of the analysis tables. FixedText is
 * the base formatter, and OneInText and PercentText build on it. FigureRows lays out one row per
 * figure, with one text for each entry of figures. EstimateHeaders and EstimateRows line up as
 * caption, observed count, then one column per setting. KoyakuCodeName names the minor prizes for
 * both tables.
 */
#include "core/analysis/FigureTexts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/analysis/ResultTexts.h"
#include "core/io/NumberText.h"

namespace orvel {

std::string FixedText(double value, int decimals) {
  // By hand rather than printf("%.*f"): a locale must not turn the point
  // into a comma.
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Rounds the magnitude once and then splits it, so a carry reaches the whole part: 9.996 at 2
  // decimals gives rounded 1000, whole 10 and fraction 0, printed "10.00".
  const double rounded = std::round(std::abs(value) * scale);
  const auto whole = static_cast<long long>(std::floor(rounded / scale));
  const auto fraction = static_cast<long long>(rounded - static_cast<double>(whole) * scale);
  // The minus sign is printed only when something nonzero is left after rounding, so -0.001 at 2
  // decimals prints "0.00", not "-0.00".
  std::string text = (value < 0 && rounded > 0 ? "-" : "") + std::to_string(whole);
  if (decimals > 0) {
    std::string digits = std::to_string(fraction);
    const auto width = static_cast<std::size_t>(decimals);
    // Left-pads the fraction to exactly `decimals` digits: fraction 5 at 3 decimals becomes "005".
    // The min keeps the pad count from wrapping below zero.
    digits.insert(0, width - std::min(digits.size(), width), '0');
    text += "." + digits;
  }
  return text;
}

std::string OneInText(double probability) {
  // A zero or negative chance has no finite reciprocal, so it prints "0". Otherwise 0.004 prints
  // "1/250.0".
  if (probability <= 0) return "0";
  return "1/" + FixedText(1 / probability, 1);
}

std::string PercentText(double share, int decimals) { return FixedText(share * 100, decimals) + " %"; }

std::string KoyakuCodeName(std::int32_t code) {
  // The two ハズレ codes are named here and not through PatternText. Any other code outside 0 …
  // kCount - 1 gets an empty name.
  if (code == Koyaku::Hazure) return "ハズレ";
  if (code == Koyaku::BellMissed) return "ハズレ(ベル)";
  if (code < 0 || code >= Koyaku::kCount) return "";
  return PatternText(BBKind::NoBonus, 0, code);
}

std::vector<FigureRow> FigureRows(std::span<const ExactFigures> figures) {
  std::vector<FigureRow> rows;
  // Builds one row from a caption and a formatter, with one text per element of figures, in span
  // order. Every row therefore has figures.size() texts, and an empty span gives rows with no
  // texts.
  const auto add = [&](std::string caption, auto text) {
    FigureRow row{std::move(caption), {}};
    for (const ExactFigures& f : figures) row.texts.push_back(text(f));
    rows.push_back(std::move(row));
  };
  add("初当り確率", [](const ExactFigures& f) { return OneInText(f.firstHitProbability); });
  add("BB確率", [](const ExactFigures& f) { return OneInText(f.bbProbability); });
  add("平均連チャン", [](const ExactFigures& f) { return FixedText(f.battlesPerChain, 2); });
  add("差枚/Play", [](const ExactFigures& f) { return FixedText(f.medalsPerPlay, 3); });
  add("機械割", [](const ExactFigures& f) { return PercentText(f.payoutRate); });
  add("天井到達率", [](const ExactFigures& f) { return PercentText(f.ceilingPerChain, 3); });
  // The six fixed rows are followed by one share row per mode, one per continuation mode, and one
  // rate row per minor prize.
  for (std::int32_t m = 0; m < Mode::kCount; ++m) {
    add(ModeName(m), [m](const ExactFigures& f) { return PercentText(f.modeShares[static_cast<std::size_t>(m)]); });
  }
  for (std::int32_t k = 0; k < KeizokuMode::kCount; ++k) {
    add(KeizokuName(k),
        [k](const ExactFigures& f) { return PercentText(f.continuationShares[static_cast<std::size_t>(k)]); });
  }
  for (std::int32_t k = 0; k < Koyaku::kCount; ++k) {
    add(KoyakuCodeName(k),
        [k](const ExactFigures& f) { return OneInText(f.koyakuPerNormalGame[static_cast<std::size_t>(k)]); });
  }
  return rows;
}

std::vector<std::string> EstimateHeaders() {
  std::vector<std::string> headers{"", "実測"};
  for (std::int32_t level = Level::kMin; level <= Level::kMax; ++level) headers.push_back("設定" + IntText(level));
  return headers;
}

std::vector<std::vector<std::string>> EstimateRows(const SettingTally& tally, const SettingEstimate& estimate,
                                                   const std::array<ExactFigures, Level::kCount>& figures,
                                                   PrizeRows prizes) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> posterior{"事後確率", ""};
  for (const double p : estimate.posterior) posterior.push_back(PercentText(p));
  rows.push_back(std::move(posterior));
  for (std::size_t k = 0; k < tally.counts.size(); ++k) {
    const auto same = [k, &figures](const ExactFigures& f) {
      return f.koyakuPerNormalGame[k] == figures.front().koyakuPerNormalGame[k];
    };
    // With PrizeRows::Telling, a prize whose per-game rate is equal on every setting is dropped.
    // Its count weighs no setting above another.
    if (prizes == PrizeRows::Telling && std::all_of(figures.begin(), figures.end(), same)) continue;
    std::vector<std::string> row{KoyakuCodeName(static_cast<std::int32_t>(k)), IntText(tally.counts[k])};
    // The expected counts are rounded to whole numbers, one per setting, matching the setting
    // columns of EstimateHeaders.
    for (const auto& expected : estimate.expectedCounts) row.push_back(FixedText(expected[k], 0));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string ObservedVersusExactText(const SettingEstimate& estimate, const ExactFigures& exact) {
  return "実測／設定" + IntText(exact.level) + "の解析値　初当り " + OneInText(estimate.firstHitProbability) + "／" +
         OneInText(exact.firstHitProbability) + "　BB " + OneInText(estimate.bbProbability) + "／" +
         OneInText(exact.bbProbability) + "　機械割 " + PercentText(estimate.payoutRate) + "／" +
         PercentText(exact.payoutRate);
}

}  // namespace orvel
