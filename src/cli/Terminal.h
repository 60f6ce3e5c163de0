#pragma once

#include <array>
#include <csignal>

// The signals that stop a run or a study of orvelsim-cli and
// orvelsim-cli-mpi: Ctrl+C, kill, and a terminal closed under it. Each
// ends the work after the hall games under way, removes its partial
// files and sets the status to 128 plus its number.
namespace orvel::cli {

#ifdef SIGHUP
inline constexpr std::array kStopSignals{SIGINT, SIGTERM, SIGHUP};
#else
inline constexpr std::array kStopSignals{SIGINT, SIGTERM};
#endif

inline const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
#ifdef SIGHUP
    case SIGHUP: return "SIGHUP";
#endif
    default: return "signal";
  }
}

}  // namespace orvel::cli
