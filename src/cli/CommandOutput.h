#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "core/io/JsonText.h"

// What the subcommands share: the command lines and the JSON style of
// figures, value and estimate, and standard output flushed.
namespace orvel::cli {

// Reads a subcommand's arguments into `app`. After --help the help has gone
// to `out` and its exit status comes back; a refusal throws UsageError.
std::optional<int> ParseSubcommand(CLI::App& app, int argc, const char* const* argv, std::ostream& out);

// The settings a --level option chose, as indices 0 … 5: its one setting,
// or all six when it was not given. A text that is no setting 1 … 6 throws
// UsageError.
std::vector<std::size_t> ChosenSettings(const CLI::Option& level, const std::string& text);

// The subcommands' JSON: keys and values without a blank between, every
// double in full.
inline constexpr JsonStyle kCommandJson{JsonNumbers::Shortest, ":"};

// Standard output flushed, and any failure to write it (a full disk, a
// closed pipe) thrown as a WriteError with the system's reason. Clear
// errno before the output is written, so that the first failed write's
// reason is the one reported.
void FlushStandardOutput();

}  // namespace orvel::cli
