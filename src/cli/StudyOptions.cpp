/*
 * Reads the study's command line and checks the study against the memory available.
 * ReadStudyCommandLine hands parsing to the shared ReadCommandLine through a shape that binds the
 * three study options to local strings and "given" flags. It then converts those strings, turning
 * any UsageError into status 2 plus an error line. FitStudyInMemory runs after a successful read
 * and may lower options.threads in place.
 */
#include "cli/StudyOptions.h"

#include <algorithm>

#include "core/hall/MemoryBudget.h"
#include "core/io/NumberText.h"
#include "core/io/ShownText.h"
#include "core/io/TextToNumber.h"
#include "core/study/Study.h"

namespace orvel::cli {

namespace {

// Parses an integer that must lie in 1 … high and prefixes any refusal with the option name. For
// example, "0" gets rangeMessage, and "abc" gets the not-an-integer message.
std::int64_t ToCount(const std::string& option, const std::string& text, std::int64_t high,
                     const std::string& rangeMessage) {
  const auto value = TryStrToInt(text);
  if (!value) throw UsageError{option + ": " + NotAnIntegerMessage(ShownText(text))};
  if (*value < 1 || *value > high) throw UsageError{option + ": " + rangeMessage};
  return *value;
}

}  // namespace

StudyMemoryCheck FitStudyInMemory(StudyOptions& options) {
  StudyMemoryCheck check;
  const auto available = AvailableMemory();
  // When the available memory is unknown, nothing is checked: both note and refusal stay empty.
  if (!available) return check;
  const int seats = static_cast<int>(options.hall.seats.size());
  const std::uint64_t perWorker = StudyWorkerMemory(seats);
  // Taking the larger of perWorker and 1 keeps the division defined if a worker is costed at zero.
  const std::uint64_t fit = *available / std::max<std::uint64_t>(perWorker, 1);
  // For example, with 10 GB available and 3 GB per worker, fit is 3. A request for 8 threads over
  // 100 days then wants 8, so a note is added and the threads drop to 3, while 3 days would want
  // only 3.
  const std::int64_t wanted = std::min<std::int64_t>(options.threads, options.days);
  if (fit == 0) {
    check.refusal = IntText(seats) + " 台のホールの1日には約 " + MemoryText(perWorker) +
                    " 必要ですが、使えるメモリは約 " + MemoryText(*available) + " です。--seats を減らしてください。";
  } else if (fit < static_cast<std::uint64_t>(wanted)) {
    check.note = "メモリが足りないため、" + IntText(wanted) + " スレッドではなく " +
                 IntText(static_cast<std::int64_t>(fit)) + " スレッドで実行します（1スレッドに約 " +
                 MemoryText(perWorker) + "、使えるメモリは約 " + MemoryText(*available) + "）。";
    // The threads are lowered only here. When memory is enough they stay as given, even if there
    // are more threads than days.
    options.threads = static_cast<int>(fit);
  }
  return check;
}

StudyCommandLine ReadStudyCommandLine(int argc, const char* const* argv, int defaultThreads) {
  std::string daysText, threadsText, daysCsv;
  bool daysGiven = false, threadsGiven = false, daysCsvGiven = false;
  const CommandShape shape{
      "orvelsim-cli study",
      "Many hall days on every core: day d is the plain run with seed S + d. Prints the distribution of the daily "
      "hall balance and the observed payout per setting.",
      {{"--days", "days to play, 1 … " + std::to_string(HallSetup::kMaxStudyDays) + " (required)", &daysText,
        &daysGiven},
       {"--threads", "worker threads, 1 … 1024 (default: every core)", &threadsText, &threadsGiven},
       {"--days-csv", "write one row per day (day,seed,hallMedals,hallYen) to this file", &daysCsv, &daysCsvGiven}},
      false};
  // ReadCommandLine fills daysText, threadsText and daysCsv, and their flags, through the pointers
  // in the shape.
  const CommandLine line = ReadCommandLine(argc, argv, shape);
  StudyCommandLine study;
  study.status = line.status;
  study.out = line.out;
  study.error = line.error;
  // Help, or a refused shared option, comes back as ReadCommandLine left it.
  if (!line.options) return study;

  try {
    StudyOptions options;
    options.hall = *line.options;
    if (!daysGiven) throw UsageError{"--days: 日数を指定してください。"};
    options.days = ToCount("--days", daysText, HallSetup::kMaxStudyDays,
                           "日数は、1から" + std::to_string(HallSetup::kMaxStudyDays) + "にしてください。");
    options.threads = threadsGiven ? static_cast<int>(ToCount("--threads", threadsText, kMaxStudyThreads,
                                                              "スレッド数は、1から1024にしてください。"))
                                   : std::clamp(defaultThreads, 1, kMaxStudyThreads);
    // An option that is given but empty is refused, while leaving it out means no file is written.
    if (daysCsvGiven && daysCsv.empty()) throw UsageError{"--days-csv: ファイル名が空です。"};
    options.daysCsv = daysCsv;
    study.options = std::move(options);
  } catch (const UsageError& refusal) {
    // The caller prints error and returns this status.
    study.status = 2;
    study.error = refusal.message;
  }
  return study;
}

}  // namespace orvel::cli
