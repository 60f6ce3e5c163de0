#pragma once

#include <string>

// orvelsim-cli without a subcommand: plays one hall day and prints its
// seat table (with --seed a function of the options alone).
namespace orvel::cli {

// Running out of memory where the size asked for is known: the one line
// after "メモリが足りません：", status 1.
struct OutOfMemory {
  std::string what;
};

// argv as main gets it. Returns the exit status: 0, 2 for bad input (also
// after --help, 0), 128 + the signal that stopped the run. Throws what main
// reports: UsageError, WriteError, OutOfMemory, std::bad_alloc.
int RunHallCommand(int argc, char** argv);

}  // namespace orvel::cli
