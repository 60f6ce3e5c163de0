#pragma once

#include <CLI/CLI.hpp>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/io/JsonText.h"

// What the figures, value and estimate subcommands share: their command
// lines and their JSON's style.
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

}  // namespace orvel::cli
