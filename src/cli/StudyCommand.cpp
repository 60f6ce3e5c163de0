/*
 * Runs the study subcommand: it reads the options, lowers the thread count to what memory allows,
 * optionally opens a per-day CSV file, runs RunStudy, then saves the file, prints the report and
 * returns the exit status. RunStudy reports back through CliStudyObserver, which adds each
 * finished day to the CSV and redraws the progress bar on stderr. Stop signals are caught before
 * the CSV is created and released only once it has been saved or dropped. The process-wide stop
 * flag that the observer polls is set by the signal handler.
 */
#include "cli/StudyCommand.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "cli/CommandOutput.h"
#include "cli/LogFiles.h"
#include "cli/StudyOptions.h"
#include "cli/Terminal.h"
#include "core/io/NumberText.h"
#include "core/io/ShownText.h"
#include "core/model/Random.h"
#include "core/study/Study.h"
#include "core/study/StudyDaysFile.h"
#include "core/study/StudyReport.h"

namespace orvel::cli {

namespace {

std::string Clock(double seconds) {
  const auto total = static_cast<std::int64_t>(seconds + 0.5);
  const std::int64_t minutes = total / 60, rest = total % 60;
  return IntText(minutes) + ":" + (rest < 10 ? "0" : "") + IntText(rest);
}

class CliStudyObserver final : public StudyObserver {
public:
  CliStudyObserver(std::int64_t days, StudyDaysFile* csv)
      : days_(days), csv_(csv), bar_(days, 30), start_(std::chrono::steady_clock::now()) {}

  void DayDone(const DayResult& day) override {
    if (csv_ != nullptr) csv_->Append(day);
  }
  void Progress(std::int64_t done) override {
    // Returns early when the bar is not shown or nothing would change, so that neither the timing
    // nor the text is worked out on every call.
    if (!bar_.Changes(done)) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double perSecond = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    // The rate is rounded to one decimal, so 123.45 days per second becomes round(1234.5) / 10 =
    // 123.5.
    std::string after =
        " " + IntText(done) + " / " + IntText(days_) + "日　" + RealText(std::round(perSecond * 10) / 10) + "日/秒";
    // The remaining time is shown only when the rate is positive, which keeps the division
    // defined. For example, 400 of 1000 days at 50 per second leaves 12 s, shown as "0:12".
    if (perSecond > 0) after += "　残り " + Clock(static_cast<double>(days_ - done) / perSecond);
    // The "\x1b[K" sequence clears the rest of the line, so a shorter text does not leave part of
    // the previous one behind.
    bar_.Draw(done, after + "\x1b[K");
  }
  bool StopRequested() override { return StopSignal() != 0; }
  void WorkersStarted(int workers, int wanted, const std::string& reason) override {
    if (workers < wanted) {
      std::cerr << "orvelsim-cli: スレッドを " << wanted << " 個は作れないため（" << reason << "）、" << workers
                << " スレッドで実行します。\n";
    }
  }
  // Ends a bar left part way, so that a message starts on its own line.
  void Break() const { bar_.Break(); }

private:
  std::int64_t days_;
  StudyDaysFile* csv_;
  ProgressBar bar_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

int RunStudyCommand(int argc, char** argv) {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  StudyCommandLine line = ReadStudyCommandLine(argc, argv, cores);
  // Output from the reader, such as help, is printed before anything else, even when no options
  // came back.
  std::cout << line.out;
  if (!line.options) {
    if (!line.error.empty()) std::cerr << "orvelsim-cli: " << ShownLine(line.error) << '\n';
    // The status is the reader's own: 2 for a refused option, or the value given for help.
    return line.status;
  }
  StudyOptions& options = *line.options;
  // Before any work: the days must fit in memory, on as many threads as do.
  const StudyMemoryCheck memory = FitStudyInMemory(options);
  if (!memory.refusal.empty()) {
    std::cerr << "orvelsim-cli: メモリが足りません：" << memory.refusal << '\n';
    return 1;
  }
  if (!memory.note.empty()) std::cerr << "orvelsim-cli: " << memory.note << '\n';

  StudyPlan plan{options.hall, options.days};
  // The seed is kept in the plan, so the report header shows it even when it came from the clock.
  plan.seed = options.hall.seed.value_or(ClockSeed());

  // Caught before the CSV is made, so a signal during the run only sets the flag, and the work can
  // stop and dispose of the file.
  CatchStopSignals();
  std::optional<StudyDaysFile> csv;
  if (!options.daysCsv.empty()) {
    try {
      csv.emplace(options.daysCsv);
    } catch (const FileError& error) {
      // A file that cannot be created counts as a usage fault, which main turns into exit status
      // 2.
      throw UsageError{"--days-csv: " + ShownPath(options.daysCsv) + " を作れません（" + error.reason + "）。"};
    }
  }

  // The observer holds a pointer into the optional. It stays valid because the file is reset only
  // after RunStudy has returned.
  CliStudyObserver observer(plan.days, csv ? &*csv : nullptr);
  const StudyOutcome outcome = RunStudy(plan, options.threads, observer);
  // The report is printed whatever became of the day file; its failure is
  // said after it.
  std::optional<WriteError> csvFailure;
  if (csv) {
    try {
      csv->Commit();
    } catch (const FileError& error) {
      csvFailure = WriteError{error.file, error.reason};
    }
    // The file is closed before the signals are released.
    csv.reset();
  }
  // No partial file is left: from here a second signal may end the program.
  ReleaseStopSignals();
  const int signal = StopSignal();
  if (outcome.partial) {
    observer.Break();
    // If the flag is 0, the stop is reported as SIGINT, and the exit status uses SIGINT as well.
    std::cerr << "orvelsim-cli: " << SignalName(signal != 0 ? signal : SIGINT) << " で中断しました（"
              << IntText(outcome.stats.Days()) << " / " << IntText(plan.days) << "日）。終わった日だけの報告です。\n";
  }
  errno = 0;
  WriteStudyReport(std::cout, outcome.stats.Summary(), StudyHeader{*plan.seed, plan.days, outcome.partial},
                   options.hall.format);
  FlushStandardOutput();
  // A failed CSV is thrown only after the report has been printed. main reports it as a write
  // failure with status 1.
  if (csvFailure) throw *csvFailure;
  // The status is 128 plus the signal number, so on POSIX a SIGINT (2) gives 130.
  return outcome.partial ? 128 + (signal != 0 ? signal : SIGINT) : 0;
}

}  // namespace orvel::cli
