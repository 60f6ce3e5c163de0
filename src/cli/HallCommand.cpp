#include "cli/HallCommand.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <new>
#include <optional>

#include "cli/CliOptions.h"
#include "cli/CommandOutput.h"
#include "cli/LogFiles.h"
#include "cli/Terminal.h"
#include "core/hall/Hall.h"
#include "core/hall/HallReport.h"
#include "core/hall/MemoryBudget.h"
#include "core/hall/RunEngine.h"
#include "core/io/NumberText.h"
#include "core/io/ShownText.h"

namespace orvel::cli {

namespace {

// The run's bar: whole percents, redrawn only when the percent changes.
class RunProgress {
public:
  explicit RunProgress(int games) : games_(games) {}
  void Update(int done) {
    const int percent = static_cast<int>(std::int64_t{done} * 100 / std::max(games_, 1));
    if (!bar_.Changes(percent)) return;
    char text[8];
    std::snprintf(text, sizeof text, " %3d%%", percent);
    bar_.Draw(percent, text);
  }
  void Break() const { bar_.Break(); }

private:
  int games_;
  ProgressBar bar_{100, 40};
};

}  // namespace

int RunHallCommand(int argc, char** argv) {
  const CommandLine line = ReadCommandLine(argc, argv);
  errno = 0;
  std::cout << line.out;
  if (!line.options) {
    if (!line.error.empty()) std::cerr << "orvelsim-cli: " << ShownLine(line.error) << '\n';
    FlushStandardOutput();
    return line.status;
  }
  const CliOptions& options = *line.options;
  const int seats = static_cast<int>(options.seats.size());
  const int games = options.games;

  // Before any file is made: a signal from here on removes the partial files.
  CatchStopSignals();

  // The logs go to their files as they are played (bounded memory); none is
  // kept in memory, with or without --log-dir.
  // A hall too big for the memory there is is refused before anything is
  // made. Without logs in memory the run needs no more than its seats (and
  // the log files' buffers), however many games it plays, and a little for
  // the report, which is written a row at a time; the margin covers what
  // the allocator rounds up.
  constexpr std::uint64_t kMarginPerSeat = 64;
  constexpr std::uint64_t kReport = std::uint64_t{4} << 20;
  const std::uint64_t need = static_cast<std::uint64_t>(seats) * (Hall::MemoryPerSeat() + kMarginPerSeat) + kReport +
                             (options.logDir.empty() ? 0 : LogFiles::MemoryFor(seats, options.logDir));
  if (const auto available = AvailableMemory(); available && need > *available) {
    throw OutOfMemory{IntText(seats) + " 台には約 " + MemoryText(need) + " 必要ですが、使えるメモリは約 " +
                      MemoryText(*available) + " です。--seats を減らしてください。"};
  }
  Hall hall;
  hall.SetKeepLogs(false);
  std::unique_ptr<LogFiles> logFiles;
  try {
    if (!options.logDir.empty()) {
      logFiles = std::make_unique<LogFiles>(options.logDir, seats, [] { return StopSignal() != 0; });
    }
    // A signal while the files were made: no seats either, straight to the end.
    if (StopSignal() == 0) SetUpHall(hall, options.seats, options.seed);
  } catch (const std::bad_alloc&) {
    throw OutOfMemory{IntText(seats) + " 台の台と記録を用意できません（約 " + MemoryText(need) + "）。"};
  }
  hall.SetLogSink(logFiles.get());

  // The run is never completed (RunEngine::Complete): that resets the
  // machines, and the report reads their counters after the run. Without
  // logs SumMedals reads the machines too, so hall.csv and the report's
  // balance follow them.
  RunEngine run(hall);
  RunProgress progress(games);
  // A refresh every 0.1 % of the run is enough for a bar of whole percents.
  const int interval = std::max(1, games / 1000);
  run.Start(games);
  while (!run.AtEnd() && StopSignal() == 0) {
    const std::int32_t game = run.nextGame();
    const bool refresh = run.PlayNext(interval);
    if (logFiles) logFiles->HallBalance(game, -hall.SumMedals());
    if (refresh) progress.Update(game + 1);
  }
  if (const int signal = StopSignal(); signal != 0) {
    run.Stop();
    progress.Break();
    std::cerr << "orvelsim-cli: " << SignalName(signal) << " で中断しました（" << IntText(run.nextGame()) << " / "
              << IntText(games) << " ホールゲーム）。" << (logFiles ? "ログのファイルは残していません。" : "") << '\n';
    return 128 + signal;
  }
  // The finished run's table is printed even when its log files fail: the
  // run itself is sound, and the message says which file is missing.
  std::optional<WriteError> logFailure;
  try {
    if (logFiles) logFiles->Commit();
  } catch (const WriteError& error) {
    logFailure = error;
  }
  hall.SetLogSink(nullptr);
  logFiles.reset();
  // No partial file is left: from here a second signal may end the program.
  ReleaseStopSignals();
  errno = 0;
  WriteHallReport(std::cout, hall, options.format);
  FlushStandardOutput();
  if (logFailure) throw *logFailure;
  return 0;
}

}  // namespace orvel::cli
