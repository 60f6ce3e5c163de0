#include "cli/Terminal.h"

#include <algorithm>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace orvel::cli {

namespace {

// The signal that asked the work to stop, 0 while none has. A signal
// handler gets no context and may do no more than set such a flag, so this
// is the program's one global; the work reads it between hall games (the
// making of the log files between files, a study's workers between days).
// A second signal is no different: ending the program at once would leave
// the partial files behind.
volatile std::sig_atomic_t stopSignal = 0;

void RequestStop(int number) { stopSignal = number; }

}  // namespace

void CatchStopSignals() {
  for (const int signal : kStopSignals) std::signal(signal, RequestStop);
}

void ReleaseStopSignals() {
  for (const int signal : kStopSignals) std::signal(signal, SIG_DFL);
}

int StopSignal() { return stopSignal; }

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
  return _isatty(_fileno(stream)) != 0;
#else
  return isatty(fileno(stream)) != 0;
#endif
}

ProgressBar::ProgressBar(std::int64_t total, std::int64_t width)
    : total_(total), width_(width), shown_(IsTerminal(stderr)) {}

void ProgressBar::Draw(std::int64_t done, const std::string& after) {
  if (!shown_) return;
  last_ = done;
  const auto filled = static_cast<std::size_t>(done * width_ / std::max<std::int64_t>(total_, 1));
  const std::string bar =
      "\r[" + std::string(filled, '#') + std::string(static_cast<std::size_t>(width_) - filled, ' ') + "]" + after;
  std::fputs(bar.c_str(), stderr);
  if (done == total_) std::fputc('\n', stderr);
}

void ProgressBar::Break() const {
  if (shown_ && last_ >= 0 && last_ < total_) std::fputc('\n', stderr);
}

}  // namespace orvel::cli
