// orvelsim-cli-mpi study …: `orvelsim-cli study` across MPI ranks. Prints
// exactly what orvelsim-cli study prints for the same options, for any
// number of ranks.
//
// Rank r of K plays the days [D·r/K, D·(r+1)/K) on its own threads (day d
// is still the plain run with seed S + d); rank 0 picks S when --seed is
// not given, gathers every rank's statistics in rank order and merges them
// exactly (integer sums and the balances as value → days), writes
// --days-csv in day order from the ranks' rows, and prints the report.
// Bad input is found by rank 0 alone and broadcast, so every rank ends with
// the same status and none waits for a message that never comes.
//
// Stopped by a signal (mpirun hands Ctrl+C on to every rank), each rank
// sends the days it finished; the report, marked partial, and the day file
// hold days 0 … n-1 only: every rank's days up to the first rank that did
// not finish all of its own, and that rank's first days. The day file is
// made only once every rank's rows are in, so that a rank killed on the way
// leaves no partial file behind.
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <mpi.h>

#include "cli/StudyOptions.h"
#include "cli/Terminal.h"
#include "core/io/NumberText.h"
#include "core/io/ShownText.h"
#include "core/model/Random.h"
#include "core/study/Study.h"
#include "core/study/StudyDaysFile.h"
#include "core/study/StudyReport.h"

namespace {

using orvel::cli::StudyOptions;

constexpr int kRoot = 0;
constexpr int kStatsTag = 1;
constexpr int kRowsTag = 2;
constexpr int kPartialTag = 3;

class RankObserver final : public orvel::StudyObserver {
public:
  RankObserver(std::int64_t firstDay, bool keepRows) : firstDay_(firstDay), keepRows_(keepRows) {}
  void DayDone(const orvel::DayResult& day) override {
    if (!keepRows_) return;
    orvel::DayResult numbered = day;
    numbered.day += firstDay_;
    orvel::AppendStudyDayCsvRow(rows, numbered);
  }
  bool StopRequested() override { return orvel::cli::StopSignal() != 0; }
  std::string rows;

private:
  std::int64_t firstDay_;
  bool keepRows_;
};

void SendWords(const std::vector<std::int64_t>& words, int tag) {
  const auto count = static_cast<long long>(words.size());
  MPI_Send(&count, 1, MPI_LONG_LONG, kRoot, tag, MPI_COMM_WORLD);
  MPI_Send(words.data(), static_cast<int>(count), MPI_INT64_T, kRoot, tag, MPI_COMM_WORLD);
}

std::vector<std::int64_t> ReceiveWords(int from, int tag) {
  long long count = 0;
  MPI_Recv(&count, 1, MPI_LONG_LONG, from, tag, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
  std::vector<std::int64_t> words(static_cast<std::size_t>(count));
  MPI_Recv(words.data(), static_cast<int>(count), MPI_INT64_T, from, tag, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
  return words;
}

void SendText(const std::string& text, int tag) {
  const auto count = static_cast<long long>(text.size());
  MPI_Send(&count, 1, MPI_LONG_LONG, kRoot, tag, MPI_COMM_WORLD);
  MPI_Send(text.data(), static_cast<int>(count), MPI_CHAR, kRoot, tag, MPI_COMM_WORLD);
}

std::string ReceiveText(int from, int tag) {
  long long count = 0;
  MPI_Recv(&count, 1, MPI_LONG_LONG, from, tag, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
  std::string text(static_cast<std::size_t>(count), '\0');
  MPI_Recv(text.data(), static_cast<int>(count), MPI_CHAR, from, tag, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
  return text;
}

int Run(int argc, char** argv, int rank, int ranks) {
  const bool root = rank == kRoot;
  if (argc < 2 || std::string(argv[1]) != "study") {
    if (root)
      std::cerr << "orvelsim-cli-mpi: 使い方：orvelsim-cli-mpi study --days N [orvelsim-cli study のオプション]\n";
    return 2;
  }
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  orvel::cli::StudyCommandLine line = orvel::cli::ReadStudyCommandLine(argc - 1, argv + 1, cores);
  // The command line is the same on every rank, and so is its reading: every
  // rank ends here alike, rank 0 saying why.
  if (!line.options) {
    if (root) {
      std::cout << line.out;
      if (!line.error.empty()) std::cerr << "orvelsim-cli-mpi: " << orvel::ShownLine(line.error) << '\n';
    }
    return line.status;
  }
  StudyOptions& options = *line.options;

  // What only rank 0 can tell (its clock, its file system), sent to all.
  std::uint32_t seed = options.hall.seed.value_or(orvel::ClockSeed());
  int status = 0;
  if (root && !options.daysCsv.empty()) {
    try {
      orvel::StudyDaysFile::Check(options.daysCsv);
    } catch (const orvel::FileError& error) {
      std::cerr << "orvelsim-cli-mpi: --days-csv: " << orvel::ShownPath(options.daysCsv) << " を作れません（"
                << error.reason << "）。\n";
      status = 2;
    }
  }
  MPI_Bcast(&status, 1, MPI_INT, kRoot, MPI_COMM_WORLD);
  if (status != 0) return status;
  MPI_Bcast(&seed, 1, MPI_UINT32_T, kRoot, MPI_COMM_WORLD);

  // Every rank's days must fit in its own memory, on as many threads as do;
  // should one rank have no room for even one day, all end alike.
  const orvel::cli::StudyMemoryCheck memory = orvel::cli::FitStudyInMemory(options);
  const std::string who = ranks > 1 ? "ランク " + std::to_string(rank) + "：" : "";
  if (!memory.refusal.empty())
    std::cerr << "orvelsim-cli-mpi: " << who << "メモリが足りません：" << memory.refusal << '\n';
  if (!memory.note.empty()) std::cerr << "orvelsim-cli-mpi: " << who << memory.note << '\n';
  int refused = memory.refusal.empty() ? 0 : 1;
  MPI_Allreduce(MPI_IN_PLACE, &refused, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
  if (refused != 0) return 1;

  orvel::cli::CatchStopSignals();
  orvel::StudyPlan plan{options.hall};
  const std::int64_t first = options.days * rank / ranks;
  const std::int64_t last = options.days * (rank + 1) / ranks;
  plan.seed = orvel::DaySeed(seed, first);
  plan.days = last - first;
  RankObserver observer(first, !options.daysCsv.empty());
  orvel::StudyOutcome outcome;
  if (plan.days > 0) outcome = orvel::RunStudy(plan, options.threads, observer);

  if (!root) {
    SendWords(outcome.stats.ToWords(), kStatsTag);
    SendWords({outcome.partial ? 1 : 0}, kPartialTag);
    if (!options.daysCsv.empty()) SendText(observer.rows, kRowsTag);
    return 0;
  }
  // Days 0 … n-1 only: after a rank that did not finish its days, the
  // ranks' days are received (no rank is left waiting) but not counted.
  orvel::StudyStats all = outcome.stats;
  std::string rows = std::move(observer.rows);
  bool unbroken = !outcome.partial;
  for (int from = 1; from < ranks; ++from) {
    const orvel::StudyStats theirs = orvel::StudyStats::FromWords(ReceiveWords(from, kStatsTag));
    const bool theirsPartial = ReceiveWords(from, kPartialTag).at(0) != 0;
    const std::string theirRows = options.daysCsv.empty() ? std::string() : ReceiveText(from, kRowsTag);
    if (!unbroken) continue;
    all.Merge(theirs);
    rows += theirRows;
    unbroken = !theirsPartial;
  }
  std::optional<orvel::FileError> csvFailure;
  if (!options.daysCsv.empty()) {
    try {
      orvel::StudyDaysFile csv(options.daysCsv);
      csv.AppendRows(rows);
      csv.Commit();
    } catch (const orvel::FileError& error) {
      csvFailure = error;
    }
  }
  orvel::cli::ReleaseStopSignals();
  const int stopSignal = orvel::cli::StopSignal();
  const bool partial = all.Days() < options.days;
  if (partial) {
    std::cerr << "orvelsim-cli-mpi: " << orvel::cli::SignalName(stopSignal != 0 ? stopSignal : SIGINT)
              << " で中断しました（" << orvel::IntText(all.Days()) << " / " << orvel::IntText(options.days)
              << "日）。終わった日だけの報告です。\n";
  }
  orvel::WriteStudyReport(std::cout, all.Summary(), orvel::StudyHeader{seed, options.days, partial},
                          options.hall.format);
  std::cout.flush();
  if (!std::cout) return 1;
  if (csvFailure) {
    std::cerr << "orvelsim-cli-mpi: " << orvel::ShownPath(csvFailure->file) << " の書き込みに失敗しました（"
              << csvFailure->reason << "）。\n";
    return 1;
  }
  return partial ? 128 + (stopSignal != 0 ? stopSignal : SIGINT) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  MPI_Init(&argc, &argv);
  int rank = 0, ranks = 1;
  MPI_Comm_rank(MPI_COMM_WORLD, &rank);
  MPI_Comm_size(MPI_COMM_WORLD, &ranks);
  int status = 1;
  try {
    status = Run(argc, argv, rank, ranks);
  } catch (const std::exception& error) {
    // A rank that cannot go on takes the others down rather than leave
    // rank 0 waiting for it: mpirun then ends with a non-zero status.
    std::cerr << "orvelsim-cli-mpi: " << orvel::ShownLine(error.what()) << '\n';
    MPI_Abort(MPI_COMM_WORLD, 1);
  }
  MPI_Finalize();
  return status;
}
