#pragma once

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>

// What orvelsim-cli and orvelsim-cli-mpi share on a terminal: the signals
// that stop their work, and the progress bar on stderr.
namespace orvel::cli {

// The signals that stop a run or a study: Ctrl+C, kill, and a terminal
// closed under it. Each ends the work after the hall games under way,
// removes its partial files and sets the status to 128 plus its number.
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

// From here on a stop signal only asks the work to stop (StopSignal), so
// that the partial files can be removed. Call before any file is made.
void CatchStopSignals();
// A stop signal ends the program again. Call once no partial file is left.
void ReleaseStopSignals();
// The signal that asked the work to stop, 0 while none has. A second
// signal is no different from the first.
int StopSignal();

// Whether the stream is a terminal, where a progress bar is drawn.
bool IsTerminal(std::FILE* stream);

// A bar on stderr, "\r[####      ]" and the caller's text after it, for
// `done` of `total`; drawn only when stderr is a terminal, so that a log
// of the output holds no bars. The line ends when `done` reaches `total`.
class ProgressBar {
public:
  ProgressBar(std::int64_t total, std::int64_t width);

  // Whether drawing `done` would change what the terminal shows.
  bool Changes(std::int64_t done) const { return shown_ && done != last_; }
  void Draw(std::int64_t done, const std::string& after);
  // Ends a bar left part way, so that a message starts on its own line.
  void Break() const;

private:
  std::int64_t total_;
  std::int64_t width_;
  bool shown_;
  std::int64_t last_ = -1;
};

}  // namespace orvel::cli
