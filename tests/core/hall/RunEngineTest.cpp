/*
 * Tests RunEngine, which drives a Hall through a run of a given number of hall games. Start begins
 * or resumes a run, PlayNext plays the next game and reports whether a refresh is due, and Stop
 * pauses. AtEnd reports when every game is played, Complete ends the run, and Reset returns the
 * engine to Idle. The tests check refresh points and that stop and resume reproduce the
 * uninterrupted run. They also check what Complete resets and keeps, and which calls each state
 * refuses.
 */
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "core/hall/Hall.h"
#include "core/hall/RunEngine.h"
#include "core/model/Random.h"

namespace orvel {
namespace {

// Three seats, one at half rate, reset from `seed` alone.
void SeededHall(Hall& hall, std::uint32_t seed) {
  hall.CreateSeats(3);
  SeedRandom(seed);
  hall.ResetMachines();
  hall.SetRateText(1, "0.5");
}

// All medal columns, seat after seat, so two whole runs compare in one check.
std::vector<std::int32_t> Medals(const Hall& hall) {
  std::vector<std::int32_t> medals;
  for (int seat = 0; seat < hall.SeatCount(); ++seat) {
    for (const std::int32_t medal : hall.Log(seat).Column(ResultColumn::Medal)) medals.push_back(medal);
  }
  return medals;
}

// The hall games after which a run of `total` with `interval` refreshes.
std::vector<std::int32_t> Refreshes(std::int32_t total, const std::vector<std::int32_t>& intervals) {
  // Passes intervals[i] to the i-th PlayNext, repeating the last one once the list runs out. It
  // records the game just played whenever PlayNext returns true, reading nextGame before the call.
  Hall hall;
  SeededHall(hall, 1);
  RunEngine run(hall);
  run.Start(total);
  std::vector<std::int32_t> refreshed;
  for (std::size_t i = 0; !run.AtEnd(); ++i) {
    const std::int32_t game = run.nextGame();
    if (run.PlayNext(intervals[std::min(i, intervals.size() - 1)])) refreshed.push_back(game);
  }
  return refreshed;
}

TEST(RunEngine, RefreshesOnMultiplesOfTheIntervalAndAfterTheLast) {
  // With a total of 10 and interval 3, refreshes come after games 2, 5 and 8, where game + 1 is a
  // multiple of 3, and after game 9 as the last.
  EXPECT_EQ(Refreshes(10, {3}), (std::vector<std::int32_t>{2, 5, 8, 9}));
  EXPECT_EQ(Refreshes(10, {10}), (std::vector<std::int32_t>{9}));
  EXPECT_EQ(Refreshes(1, {50}), (std::vector<std::int32_t>{0}));
  // Interval 1 refreshes after every game, and a one-game run refreshes after its only game.
  EXPECT_EQ(Refreshes(4, {1}), (std::vector<std::int32_t>{0, 1, 2, 3}));
  // The interval is read at every hall game: 4 for games 0–3, then 2.
  EXPECT_EQ(Refreshes(8, {4, 4, 4, 4, 2}), (std::vector<std::int32_t>{3, 5, 7}));
  // An interval below one counts as one.
  EXPECT_EQ(Refreshes(2, {0}), (std::vector<std::int32_t>{0, 1}));
}

TEST(RunEngine, StopAndResumeGiveTheUninterruptedRun) {
  // One after the other: both draw from the one shared source.
  Hall whole, stopped;
  // The whole run finishes before the second hall is seeded, since both halls draw from the one
  // shared source.
  SeededHall(whole, 42);
  RunEngine a(whole);
  a.Start(200);
  while (!a.AtEnd()) a.PlayNext(50);

  SeededHall(stopped, 42);
  RunEngine b(stopped);
  b.Start(200);
  std::vector<std::int32_t> refreshed;
  // The inner loop plays until nextGame reaches the stop point, so each Stop happens exactly
  // there.
  for (const std::int32_t stopAt : {37, 120, 199}) {
    while (b.nextGame() < stopAt) {
      const std::int32_t game = b.nextGame();
      if (b.PlayNext(50)) refreshed.push_back(game);
    }
    b.Stop();
    EXPECT_EQ(b.state(), RunEngine::State::Paused);
    EXPECT_EQ(b.nextGame(), stopAt);
    b.Start(999);  // a resume keeps the run's own total
  }
  while (!b.AtEnd()) {
    const std::int32_t game = b.nextGame();
    if (b.PlayNext(50)) refreshed.push_back(game);
  }
  // The refreshes must be those of an uninterrupted run at interval 50, so stopping and resuming
  // adds no refresh.
  EXPECT_EQ(refreshed, (std::vector<std::int32_t>{49, 99, 149, 199}));
  EXPECT_EQ(Medals(stopped), Medals(whole));
}

// After Complete, the engine is Idle at game 0 and fresh, and the machines are reset. The 30 log
// entries and their medal sum remain.
TEST(RunEngine, CompletionResetsTheMachinesAndKeepsTheLogs) {
  Hall hall;
  SeededHall(hall, 7);
  RunEngine run(hall);
  run.Start(30);
  while (!run.AtEnd()) run.PlayNext(10);
  const std::int64_t medals = hall.SumMedals();
  run.Complete();
  EXPECT_EQ(run.state(), RunEngine::State::Idle);
  EXPECT_EQ(run.nextGame(), 0);
  EXPECT_TRUE(run.fresh());
  EXPECT_EQ(hall.Machine(0).playCount, 0);
  EXPECT_EQ(hall.Log(0).Length(), 30);
  EXPECT_EQ(hall.SumMedals(), medals);
}

// A Stop after game 11 leaves the engine Paused at game 12. Start then finds the run at its end,
// PlayNext throws and the logs stay at 12 entries, and Complete still resets the machines.
TEST(RunEngine, AStopAfterTheLastHallGameCompletesOnTheNextStartWithoutPlaying) {
  Hall hall;
  SeededHall(hall, 9);
  RunEngine run(hall);
  run.Start(12);
  while (!run.AtEnd()) run.PlayNext(5);
  run.Stop();
  EXPECT_EQ(run.state(), RunEngine::State::Paused);
  EXPECT_EQ(run.nextGame(), 12);
  run.Start(12);
  EXPECT_TRUE(run.AtEnd());
  EXPECT_THROW(run.PlayNext(5), std::logic_error);
  EXPECT_EQ(hall.Log(0).Length(), 12);
  run.Complete();
  EXPECT_EQ(hall.Machine(0).playCount, 0);
}

// PlayNext while Idle, Start with a zero total, a second Start and Complete before the end are
// each refused. The failed Start(0) leaves the engine Idle.
TEST(RunEngine, RefusesWhatNoRunCanDo) {
  Hall hall;
  SeededHall(hall, 3);
  RunEngine run(hall);
  EXPECT_THROW(run.PlayNext(1), std::logic_error);  // Idle
  EXPECT_THROW(run.Start(0), std::invalid_argument);
  EXPECT_EQ(run.state(), RunEngine::State::Idle);
  run.Start(5);
  EXPECT_THROW(run.Start(5), std::logic_error);     // already running
  EXPECT_THROW(run.Complete(), std::logic_error);   // not at the end
  run.PlayNext(1);
  run.Reset();
  EXPECT_EQ(run.state(), RunEngine::State::Idle);
  EXPECT_EQ(run.nextGame(), 0);
  EXPECT_EQ(hall.Machine(0).playCount, 1);  // Reset leaves the machines alone
}

}  // namespace
}  // namespace orvel
