/*
 * Carries out what the subcommands share: reading a CLI11 command line with --help turned into a
 * returned status and any refusal into a UsageError, turning a --level text into setting indices,
 * and flushing standard output with any write failure thrown.
 */
#include "cli/CommandOutput.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "cli/CliOptions.h"
#include "cli/LogFiles.h"
#include "core/io/TextToNumber.h"
#include "core/model/Codes.h"

namespace orvel::cli {

std::optional<int> ParseSubcommand(CLI::App& app, int argc, const char* const* argv, std::ostream& out) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    std::ostringstream text, err;
    // app.exit writes the help into `text` and returns its status; whatever it writes to `err` is
    // dropped.
    const int status = app.exit(help, text, err);
    out << text.str();
    return status;
  } catch (const CLI::ParseError& error) {
    throw UsageError{error.what()};
  }
  return std::nullopt;
}

std::vector<std::size_t> ChosenSettings(const CLI::Option& level, const std::string& text) {
  if (level.count() == 0) return {0, 1, 2, 3, 4, 5};
  const auto value = TryStrToInt(text);
  if (!value) throw UsageError{"--level: " + NotAnIntegerMessage(text)};
  if (*value < Level::kMin || *value > Level::kMax) throw UsageError{"--level: 設定は、1から6にしてください。"};
  // Settings 1 … 6 become indices 0 … 5, so --level 3 gives {2}.
  return {static_cast<std::size_t>(*value - Level::kMin)};
}

void FlushStandardOutput() {
  std::cout.flush();
  // A failure can show on the C++ stream, on flushing stdio's buffer, or only as stdio's error
  // flag; any one counts, and an errno of 0 is reported as EIO.
  const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (failed) throw WriteError{"標準出力", std::strerror(errno != 0 ? errno : EIO)};
}

}  // namespace orvel::cli
