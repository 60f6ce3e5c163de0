// `orvelsim-cli study`'s command line read in-process: the study's own
// options at and past their bounds, the shared ones still refused first.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TypedTexts.h"
#include "cli/StudyOptions.h"

namespace orvel::cli {
namespace {

// argv starts with "study" and then points into args' own strings, which outlive the call. cores
// is the core count that the default thread count is taken from, 2 unless a test passes another.
StudyCommandLine ReadStudy(const std::vector<std::string>& args, int cores = 2) {
  std::vector<const char*> argv{"study"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ReadStudyCommandLine(static_cast<int>(argv.size()), argv.data(), cores);
}

// Takes the upper bounds, 10000000 days and 1024 threads. The seats, levels, seed and format land
// in options->hall, not among the study's own fields.
TEST(StudyOptions, TheBoundsAreTakenAndTheHallOptionsAreTheRunsOwn) {
  const StudyCommandLine line = ReadStudy({"--days", "10000000", "--threads", "1024", "--seats", "3", "--levels",
                                           "1,2,6", "--seed", "9", "--days-csv", "days.csv", "--format", "json"});
  ASSERT_TRUE(line.options) << line.error;
  EXPECT_EQ(line.options->days, 10000000);
  EXPECT_EQ(line.options->threads, 1024);
  EXPECT_EQ(line.options->daysCsv, "days.csv");
  std::vector<int> levels;
  // Levels are gathered in seat order, so "1,2,6" with three seats must give exactly those levels.
  for (const SeatSetup& seat : line.options->hall.seats) levels.push_back(seat.level);
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 6}));
  EXPECT_EQ(line.options->hall.seed, 9u);
  EXPECT_EQ(line.options->hall.format, ReportFormat::Json);

  // The lower bound, with threads left unset. With 8 cores the default becomes 8.
  const StudyCommandLine least = ReadStudy({"--days", "1"}, 8);
  ASSERT_TRUE(least.options) << least.error;
  EXPECT_EQ(least.options->days, 1);
  EXPECT_EQ(least.options->threads, 8) << "every core by default";
  // A core count of 0 still gives one thread, not zero.
  EXPECT_EQ(ReadStudy({"--days", "1"}, 0).options->threads, 1) << "a system that cannot tell its cores";
}

// One refused command line. name becomes the test's name. When fromParser is false, message must
// equal the whole error. When it is true, message need only appear inside the error, whose wording
// comes from the parser.
struct StudyRefusal {
  const char* name;
  std::vector<std::string> args;
  std::string message;
  bool fromParser = false;
};

// Lets gtest show a failing case as its arguments.
void PrintTo(const StudyRefusal& c, std::ostream* os) { test::PrintArguments(c.args, *os); }

class StudyOptionsRefusal : public ::testing::TestWithParam<StudyRefusal> {};

// Every refusal gives no options, status 2 and an error without a line break.
TEST_P(StudyOptionsRefusal, GivesStatusTwoAndOneLine) {
  const StudyRefusal& c = GetParam();
  const StudyCommandLine line = ReadStudy(c.args);
  EXPECT_FALSE(line.options);
  EXPECT_EQ(line.status, 2);
  if (c.fromParser) {
    EXPECT_NE(line.error.find(c.message), std::string::npos) << line.error;
  } else {
    EXPECT_EQ(line.error, c.message);
  }
  EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line";
}

// The same text is used for values below and above each bound.
const std::string kDays = "--days: 日数は、1から10000000にしてください。";
const std::string kThreads = "--threads: スレッド数は、1から1024にしてください。";

// Each case's name becomes its test name, so the names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cli, StudyOptionsRefusal,
    ::testing::Values(
        StudyRefusal{"no_days", {"--seed", "1"}, "--days: 日数を指定してください。"},
        StudyRefusal{"zero_days", {"--days", "0"}, kDays},
        StudyRefusal{"days_past_ten_million", {"--days", "10000001"}, kDays},
        StudyRefusal{"days_not_a_number", {"--days", "1e3"}, "--days: '1e3' は整数ではありません"},
        StudyRefusal{"zero_threads", {"--days", "1", "--threads", "0"}, kThreads},
        StudyRefusal{"threads_past_1024", {"--days", "1", "--threads", "1025"}, kThreads},
        StudyRefusal{
            "threads_not_a_number", {"--days", "1", "--threads", "all"}, "--threads: 'all' は整数ではありません"},
        StudyRefusal{"empty_days_csv", {"--days", "1", "--days-csv", ""}, "--days-csv: ファイル名が空です。"},
        StudyRefusal{"no_log_dir_in_a_study", {"--days", "1", "--log-dir", "x"}, "--log-dir", true},
        // The shared options first: the seats before the days.
        StudyRefusal{"seats_before_days", {"--days", "0", "--seats", "x"}, "--seats: 'x' は整数ではありません"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvel::cli
