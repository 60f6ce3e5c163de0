#pragma once

#include <ostream>

namespace orvel::cli {

// orvelsim-cli value [--level L] [--format table|csv|json]: the value of
// play (期待値) by start game and the ヤメ時 table for settings 1 … 6, or
// for L alone, computed from the machine's tables. argv[0] is "value".
// Returns the exit status (0, also after --help); a refused option throws
// UsageError.
int RunValueCommand(int argc, const char* const* argv, std::ostream& out);

}  // namespace orvel::cli
