#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/analysis/ExactFigures.h"
#include "core/analysis/MachineLaw.h"
#include "core/analysis/PlayLog.h"
#include "core/analysis/PlayValue.h"
#include "core/analysis/SettingEstimate.h"
#include "core/model/Codes.h"

namespace orvel {

// What a player sees of a seat's play log, taken in row by row: the exact
// forward filter (a hidden Markov model) over the machine's hidden state,
// once per setting, with the log's likelihood under each.
//
// A player sees each ordinary row's minor prize (lastKoyaku), which rows ran
// a chain, its kind (bbKind) and its battles (chainCount), and so sinceBB
// and playCount. The filter reads nothing else: never mode, keizokuMode or
// medal. Hidden are the mode 0 … 2, the precursor with its games, a chain
// pending in mode 4 or 5, and a chain's continuation mode, which its battle
// count weighs and which is summed out when the chain ends. The ceiling
// (sinceBB 1999) is known from the log.
//
// The log starts after a Reset (sinceBB and playCount 1 in its first row):
// the mode is then a start mode of the setting, and zenchoGames is taken to
// be 0. That is exact for a new machine (every orvelsim-cli log, a hall's
// first run); a hall reset in the middle of a precursor keeps zenchoGames,
// which makes its next precursor at most 32 − zenchoGames games long, a
// length the filter still finds possible.
//
// Each row costs the same, however long the log: the law over 37 states
// per setting is scaled back to 1 after every row and the scale summed in
// log space, so logs of millions of rows neither underflow nor slow down.
class PlayerFilter {
public:
  using Laws = std::array<MachineLaw, Level::kCount>;

  // The laws of the machine's tables, built here (which builds a machine).
  PlayerFilter();
  explicit PlayerFilter(const Laws& laws);
  // Laws computed once and shared (MachineTables::laws): every seat's
  // window filters with the same ones. Throws std::invalid_argument for
  // none.
  explicit PlayerFilter(std::shared_ptr<const Laws> laws);

  // Takes in the log's next row. A row that cannot follow the rows taken in
  // (a sinceBB or playCount out of step, a chain without battles, a row no
  // setting can give after them, …) is not taken in: the reason comes back,
  // one line in the voice of the CLI's messages.
  std::optional<std::string> Add(const PlayLog::Entry& entry);
  // Rows first … last of `log` (0 <= first <= last < log length); stops at
  // the first row refused and returns its reason.
  std::optional<std::string> TakeIn(const PlayLog& log, int first, int last);

  std::int64_t rows() const { return rows_; }
  // log P(rows | setting) per setting; -infinity for a setting that cannot
  // give them.
  std::array<double, Level::kCount> logLikelihood() const;
  // The law of the hidden state after the last row, given the rows and the
  // setting (settings 1 … 6 as 0 … 5); all 0 for a setting that cannot give
  // the rows.
  const HiddenLaw& Law(std::size_t setting) const { return buffers_[current_][setting]; }
  // Plays since the last chain, as the value tables count them: the last
  // row's sinceBB, 0 after a chain or before the first row.
  std::int32_t sinceBB() const { return sinceBB_; }

private:
  std::shared_ptr<const Laws> laws_;
  // The laws after the last row, and room for the next row's: a refused
  // row leaves the current ones as they were, an accepted one swaps them.
  std::array<std::array<HiddenLaw, Level::kCount>, 2> buffers_{};
  std::size_t current_ = 0;
  std::array<HiddenLaw, Level::kCount>& Buffer(std::size_t which) { return buffers_[which]; }
  // The log-likelihood is logScale_ + log(scale_): the rows' chances
  // multiplied in scale_ and moved into logScale_ before they underflow.
  std::array<double, Level::kCount> logScale_{};
  std::array<double, Level::kCount> scale_ = Ones();
  static constexpr std::array<double, Level::kCount> Ones() { return {1, 1, 1, 1, 1, 1}; }
  std::int64_t rows_ = 0;
  std::int32_t sinceBB_ = 0;
};

// The machine now, as the player's view sees it: the mode (0 … 5) and
// the medals of playing on by the quit rule, each per setting and mixed
// over the setting posterior: Σ posterior × Σ filtered chance × value.
struct MachineNow {
  std::array<double, Mode::kCount> modeNow{};
  double valueNow = 0;
  std::array<std::array<double, Mode::kCount>, Level::kCount> modeBySetting{};
  std::array<double, Level::kCount> valueBySetting{};
};
MachineNow EstimateNow(const PlayerFilter& filter, const std::array<double, Level::kCount>& posterior,
                       const std::array<PlayValue, Level::kCount>& values);

// Which evidence the setting posterior rests on: everything a player sees
// (the filter), or the minor prizes of the ordinary rows alone (the tally).
enum class SettingEvidence { Player, Koyaku };
// The setting estimate from the chosen evidence. The counts, expected
// counts and observed rates are the tally's either way.
SettingEstimate EstimateSetting(SettingEvidence evidence, const SettingTally& tally, const PlayerFilter& filter,
                                const std::array<ExactFigures, Level::kCount>& figures);

}  // namespace orvel
