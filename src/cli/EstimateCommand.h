#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "core/analysis/PlayerFilter.h"
#include "core/analysis/SettingEstimate.h"

namespace orvel::cli {

// orvelsim-cli estimate LOG.csv [--evidence player|koyaku]
// [--format table|csv|json]: the posterior of the settings (設定判別) for
// one seat's play log as --log-dir writes it, from everything a player sees
// (default) or from the minor prizes alone, with the mode now and the value
// of playing on. argv[0] is "estimate". Returns the exit status (0, also
// after --help); a refused option or a bad file throws UsageError naming
// the row.
int RunEstimateCommand(int argc, const char* const* argv, std::ostream& out);

// What the estimate takes from a log: the minor-prize tally and the filter
// over what a player sees, fed the same rows.
struct PlayLogEvidence {
  SettingTally tally;
  PlayerFilter filter;
};

// The evidence of a play-log CSV: a header naming at least the columns
// sinceBB, medal, chainCount, playCount, bbKind and lastKoyaku (in any
// order, others ignored: mode and keizokuMode are never read), then one
// row of integers per game, starting after a Reset. Throws UsageError for
// a file without rows, a missing column, a row with another number of
// fields, a field that is no integer, or a row the filter refuses (a code
// out of range, a sinceBB or playCount out of step, a chain without
// battles, a row the machine cannot give). `name` is the file as the
// messages call it.
PlayLogEvidence ReadPlayLog(std::istream& in, const std::string& name);

}  // namespace orvel::cli
