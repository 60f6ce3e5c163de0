// orvelsim-cli: the hall without windows. The first argument names a
// subcommand (figures, estimate, value, study); without one the program
// plays a hall (HallCommand). Every command's faults end here as one line
// on stderr and the exit status.
#include <cerrno>
#include <exception>
#include <iostream>
#include <new>
#include <string_view>

#include "cli/CliOptions.h"
#include "cli/CommandOutput.h"
#include "cli/EstimateCommand.h"
#include "cli/FiguresCommand.h"
#include "cli/HallCommand.h"
#include "cli/LogFiles.h"
#include "cli/StudyCommand.h"
#include "cli/ValueCommand.h"
#include "core/io/ShownText.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using orvel::cli::UsageError;

// Output that could not be written: the file, the system's reason.
using orvel::cli::WriteError;

// A standard stream the caller closed (`>&-`) would be taken by the first
// file the run opens, and the report would land in hall.csv. Standard
// input and error get the null device instead; without standard output
// there is nowhere to report to, which is an error of its own.
void CheckStandardStreams() {
#ifndef _WIN32
  for (const int stream : {STDIN_FILENO, STDERR_FILENO, STDOUT_FILENO}) {
    if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    if (stream == STDOUT_FILENO) throw WriteError{"標準出力", "閉じています"};
    const int null = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null != stream && null >= 0) close(null);
  }
#endif
}

int Run(int argc, char** argv) {
  CheckStandardStreams();
  // A subcommand is named by the first argument and gets the rest; without
  // one the program plays a hall.
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "figures" || command == "estimate" || command == "value" || command == "study") {
    errno = 0;
    const int status = command == "figures"    ? orvel::cli::RunFiguresCommand(argc - 1, argv + 1, std::cout)
                       : command == "estimate" ? orvel::cli::RunEstimateCommand(argc - 1, argv + 1, std::cout)
                       : command == "value"    ? orvel::cli::RunValueCommand(argc - 1, argv + 1, std::cout)
                                               : orvel::cli::RunStudyCommand(argc - 1, argv + 1);
    orvel::cli::FlushStandardOutput();
    return status;
  }
  return orvel::cli::RunHallCommand(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const UsageError& error) {
    std::cerr << "orvelsim-cli: " << orvel::ShownLine(error.message) << '\n';
    return 2;
  } catch (const WriteError& error) {
    std::cerr << "orvelsim-cli: " << orvel::ShownPath(error.file) << " の書き込みに失敗しました（" << error.reason
              << "）。\n";
    return 1;
  } catch (const orvel::cli::OutOfMemory& error) {
    std::cerr << "orvelsim-cli: メモリが足りません：" << error.what << '\n';
    return 1;
  } catch (const std::bad_alloc&) {
    std::cerr << "orvelsim-cli: メモリが足りません：実行を続けられません。\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "orvelsim-cli: " << orvel::ShownLine(error.what()) << '\n';
    return 1;
  }
}
