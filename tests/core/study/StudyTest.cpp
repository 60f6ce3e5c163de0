// The study: its statistics against hand-worked figures, exact merging, the
// same result on any thread count, and a stop that keeps the finished days.
// That a day is the plain run is checked against the real program
// (tests/cli/CliTest.cpp).
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/Random.h"
#include "core/study/Study.h"
#include "core/study/StudyReport.h"
#include "core/study/StudyStats.h"

namespace {

using orvel::DayResult;
using orvel::StudyStats;

// Ten days with hand-worked figures. Balances sorted: -5 -2 0 1 3 4 7 7 10 20;
// sum 45, mean 4.5; squared deviations sum to 450.5, so sd = sqrt(450.5 / 9).
// Nearest ranks among 10: 5 % → 1st, 25 % → 3rd, 50 % → 5th, 75 % → 8th,
// 95 % → 10th.
std::vector<DayResult> HandDays() {
  const std::vector<std::int64_t> balances{3, -5, 10, 7, 0, -2, 20, 7, 1, 4};
  std::vector<DayResult> days;
  for (std::size_t d = 0; d < balances.size(); ++d) {
    DayResult day;
    day.day = static_cast<std::int64_t>(d);
    // The day's balance. With byLevel identical on every day, the ten days add up to 1000 games,
    // 3600 in, 3300 out, 10 first hits and 20 bonuses for setting 2.
    day.hallMedals = balances[d];
    // Setting 2: 3 seats, 100 games, 360 in, 330 out, 1 first hit, 2 bonuses a day.
    day.byLevel[1] = {3, 100, 360, 330, 1, 2};
    // Setting 6: 1 seat that never plays.
    day.byLevel[5] = {1, 0, 0, 0, 0, 0};
    days.push_back(day);
  }
  return days;
}

// lossDays counts only the negative balances, -5 and -2; the day at 0 is not a loss.
TEST(StudyStats, MatchesHandWorkedFigures) {
  StudyStats stats;
  for (const DayResult& day : HandDays()) stats.Add(day);
  const orvel::StudySummary s = stats.Summary();
  EXPECT_EQ(s.days, 10);
  EXPECT_DOUBLE_EQ(s.hallMedals.mean, 4.5);
  EXPECT_DOUBLE_EQ(s.hallMedals.sd, std::sqrt(450.5 / 9));
  EXPECT_EQ(s.hallMedals.min, -5);
  EXPECT_EQ(s.hallMedals.p05, -5);
  EXPECT_EQ(s.hallMedals.p25, 0);
  EXPECT_EQ(s.hallMedals.median, 3);
  EXPECT_EQ(s.hallMedals.p75, 7);
  EXPECT_EQ(s.hallMedals.p95, 20);
  EXPECT_EQ(s.hallMedals.max, 20);
  EXPECT_EQ(s.hallMedals.lossDays, 2);
  EXPECT_DOUBLE_EQ(s.hallMedals.lossShare, 0.2);

  // Only the two filled byLevel slots appear. Slot 1 is reported as level 2 and slot 5 as level 6,
  // and seats stays 3 rather than being summed over days.
  ASSERT_EQ(s.bySetting.size(), 2u);
  EXPECT_EQ(s.bySetting[0].level, 2);
  EXPECT_EQ(s.bySetting[0].seats, 3);
  EXPECT_EQ(s.bySetting[0].seatGames, 1000);
  EXPECT_DOUBLE_EQ(s.bySetting[0].payoutRate, 3300.0 / 3600.0);
  // 10 first hits over 1000 seat games, and 20 bonuses over 1000, give 0.01 and 0.02.
  EXPECT_DOUBLE_EQ(s.bySetting[0].firstHitsPerGame, 0.01);
  EXPECT_DOUBLE_EQ(s.bySetting[0].bonusesPerGame, 0.02);
  EXPECT_EQ(s.bySetting[1].level, 6);
  // Setting 6 played no games, so its rate is 0 / 0 and comes back as NaN.
  EXPECT_TRUE(std::isnan(s.bySetting[1].payoutRate)) << "no games, no rate";
}

TEST(StudyStats, OneDayIsEveryQuantileWithNoSpread) {
  StudyStats stats;
  // Day 1 has balance -5. With one day there is no spread to divide, and sd comes back as 0.
  stats.Add(HandDays()[1]);
  const orvel::BalanceSummary b = stats.Summary().hallMedals;
  for (const std::int64_t q : {b.min, b.p05, b.p25, b.median, b.p75, b.p95, b.max}) EXPECT_EQ(q, -5);
  EXPECT_EQ(b.sd, 0.0);
  EXPECT_EQ(b.lossShare, 1.0);
}

TEST(StudyStats, HistogramBinsCoverEveryDayOnce) {
  StudyStats stats;
  // With no days, no bins are made whatever count is asked for.
  EXPECT_TRUE(stats.Histogram(4).counts.empty());
  for (const DayResult& day : HandDays()) stats.Add(day);
  // -5 … 20 is 26 medals: 4 bins of 7, [-5,2) [2,9) [9,16) [16,23).
  const orvel::BalanceHistogram h = stats.Histogram(4);
  EXPECT_EQ(h.low, -5);
  EXPECT_EQ(h.width, 7);
  // [-5,2) holds -5, -2, 0 and 1; [2,9) holds 3, 4, 7 and 7; [9,16) holds 10; and [16,23) holds
  // 20.
  EXPECT_EQ(h.counts, (std::vector<std::int64_t>{4, 4, 1, 1}));
  // 1000 bins over a 26-medal range would be narrower than a medal, so the width becomes 1 and
  // there are 26 bins.
  EXPECT_EQ(stats.Histogram(1000).counts.size(), 26u) << "never narrower than one medal";
}

TEST(StudyStats, MergingAnySplitEqualsAddingEveryDay) {
  const std::vector<DayResult> days = HandDays();
  StudyStats all;
  for (const DayResult& day : days) all.Add(day);
  // Splits 0 and 10 leave one side empty, so merging with an empty statistic is covered too.
  for (std::size_t split = 0; split <= days.size(); ++split) {
    StudyStats low, high;
    for (std::size_t d = 0; d < days.size(); ++d) (d < split ? low : high).Add(days[d]);
    high.Merge(low);  // the later days first: order must not matter
    EXPECT_EQ(high, all) << "split at " << split;
  }
}

TEST(StudyStats, WordsGiveBackEqualStatistics) {
  StudyStats stats;
  EXPECT_EQ(StudyStats::FromWords(stats.ToWords()), stats);
  for (DayResult day : HandDays()) {
    // 2^58 times 20 already passes 2^63, and 300 copies of each day grow the sum further, so the
    // words must carry a sum wider than 64 bits.
    day.hallMedals *= std::int64_t{1} << 58;  // their sum needs more than 64 bits
    for (int i = 0; i < 300; ++i) stats.Add(day);
  }
  EXPECT_EQ(StudyStats::FromWords(stats.ToWords()), stats);
  // A two-word list is refused rather than read.
  EXPECT_THROW(StudyStats::FromWords({1, 2}), std::invalid_argument);
}

orvel::StudyPlan SmallPlan(std::int64_t days) {
  orvel::StudyPlan plan;
  // Each entry pairs a setting level with a rate given as text. Level 6 appears twice, once with
  // rate "0".
  plan.seats = {
      {1, orvel::SeatRate("1")}, {6, orvel::SeatRate("0.5")}, {3, orvel::SeatRate("1")}, {6, orvel::SeatRate("0")}};
  plan.games = 300;
  plan.seed = 4294967290u;  // the day seeds wrap past 2^32
  plan.days = days;
  return plan;
}

class Recorder final : public orvel::StudyObserver {
public:
  // Records the day numbers in the order DayDone reports them.
  void DayDone(const DayResult& day) override { days.push_back(day.day); }
  // With stopAtOnce set, every poll asks the study to stop.
  bool StopRequested() override { return stopAtOnce; }
  std::vector<std::int64_t> days;
  bool stopAtOnce = false;
};

TEST(Study, DaysArriveInOrderAndTheResultIgnoresTheThreadCount) {
  const orvel::StudyPlan plan = SmallPlan(23);
  Recorder single;
  const orvel::StudyOutcome one = orvel::RunStudy(plan, 1, single);
  EXPECT_FALSE(one.partial);
  ASSERT_EQ(single.days.size(), 23u);
  for (std::size_t d = 0; d < single.days.size(); ++d) ASSERT_EQ(single.days[d], static_cast<std::int64_t>(d));
  // 64 threads is more than the 23 days, so some threads get no day.
  for (const int threads : {2, 3, 64}) {
    Recorder recorder;
    const orvel::StudyOutcome many = orvel::RunStudy(plan, threads, recorder);
    EXPECT_EQ(many.stats, one.stats) << threads << " threads";
    EXPECT_EQ(recorder.days, single.days) << threads << " threads";
  }
}

TEST(Study, DaySeedsCountOnFromTheStudysSeedModulo2To32) {
  // 4294967290 + 5 is 4294967295; one more day wraps to 0; and 2^32 days on from seed 7 comes back
  // to 7.
  EXPECT_EQ(orvel::DaySeed(4294967290u, 5), 4294967295u);
  EXPECT_EQ(orvel::DaySeed(4294967290u, 6), 0u);
  EXPECT_EQ(orvel::DaySeed(7, 4294967296), 7u);
}

TEST(Study, AStopKeepsTheFinishedDaysInOrderAsAPartialStudy) {
  orvel::StudyPlan plan = SmallPlan(100000);  // minutes of work: the stop comes first
  plan.games = 8000;
  Recorder recorder;
  recorder.stopAtOnce = true;
  const orvel::StudyOutcome outcome = orvel::RunStudy(plan, 2, recorder);
  EXPECT_TRUE(outcome.partial);
  // The stop comes before every planned day is done, and exactly the reported days are counted in
  // the statistics.
  EXPECT_LT(outcome.stats.Days(), plan.days);
  EXPECT_EQ(static_cast<std::int64_t>(recorder.days.size()), outcome.stats.Days());
  // Days 0 … n-1: a day finished after one left unfinished is not kept.
  for (std::size_t d = 0; d < recorder.days.size(); ++d) EXPECT_EQ(recorder.days[d], static_cast<std::int64_t>(d));
}

TEST(Study, ADayThatThrowsEndsTheStudyWithItsError) {
  orvel::StudyPlan plan = SmallPlan(50);
  plan.seats[2].level = 9;  // refused by the seat, on every day
  Recorder recorder;
  // RunStudy passes a day's error on to its caller instead of returning a partial outcome.
  EXPECT_ANY_THROW(orvel::RunStudy(plan, 2, recorder));
}

// If the source were shared, the other thread's reseed and 1000 draws would change the next value
// here.
TEST(Study, EachThreadDrawsFromItsOwnSource) {
  orvel::SeedRandom(99);
  const std::int32_t expected = orvel::NextRandom();
  orvel::SeedRandom(99);
  std::thread other([] {
    orvel::SeedRandom(12345);
    for (int i = 0; i < 1000; ++i) orvel::NextRandom();
  });
  other.join();
  EXPECT_EQ(orvel::NextRandom(), expected);
}

TEST(StudyReport, JsonHasTheDocumentedKeysAndNullForARateOfNoGames) {
  StudyStats stats;
  for (const DayResult& day : HandDays()) stats.Add(day);
  std::ostringstream out;
  // The three values 7, 10 and false are checked below under the keys seed, days and partial.
  orvel::WriteStudyReport(out, stats.Summary(), {7, 10, false}, orvel::ReportFormat::Json);
  const std::string json = out.str();
  for (const char* key :
       {"\"days\": 10", "\"seed\": 7", "\"partial\": false", "\"mean\": 4.5", "\"min\": -5", "\"p05\": -5",
        "\"p25\": 0", "\"median\": 3", "\"p75\": 7", "\"p95\": 20", "\"max\": 20", "\"lossShare\": 0.2", "\"level\": 2",
        "\"seatGames\": 1000", "\"firstHitsPerGame\": 0.01", "\"payoutRate\": null"}) {
    EXPECT_NE(json.find(key), std::string::npos) << key << " in\n" << json;
  }
  // The sentence is built from 2 loss days out of 10, which is 20 %, or one day in five.
  EXPECT_EQ(orvel::StudyLossText(stats.Summary()), "ホールが負けた日は10日中2日（20%）、およそ5日に1日です。");
}

}  // namespace
