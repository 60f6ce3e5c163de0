#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/hall/HallSetup.h"
#include "core/study/StudyStats.h"

namespace orvel {

// A study: many days of one hall, day d being exactly the plain run (the
// CLI's, the window's) with seed (seed + d) mod 2^32: the hall set up
// (SetUpHall) with the day's seed, then `games` hall games played without
// logs, the report read from the machines' counters. The seed is the
// first day's; the callers give it (the clock's when the user gave none),
// as they report it.
struct StudyPlan : HallSetup {
  std::int64_t days = 1;
};

std::uint32_t DaySeed(std::uint32_t seed, std::int64_t day);

// What one worker of a study of `seats` seats takes while it plays a day:
// the day's hall and the thread itself (ThreadMemory).
std::uint64_t StudyWorkerMemory(int seats);

// Plays day `day` of the plan on the calling thread, drawing from that
// thread's random source. Returns false, with `result` unspecified, when
// `stop` became true during the day (it is read between hall games).
bool PlayDay(const StudyPlan& plan, std::int64_t day, const std::atomic<bool>& stop, DayResult& result);

// What a study reports while it runs. Every call comes from the thread
// that called RunStudy, never from a worker.
class StudyObserver {
public:
  virtual ~StudyObserver() = default;
  // Every finished day, in day order (a stopped study skips the days it
  // did not finish).
  virtual void DayDone(const DayResult& day) { static_cast<void>(day); }
  // Days finished so far; about ten times a second and once at the end.
  virtual void Progress(std::int64_t daysDone) { static_cast<void>(daysDone); }
  // Polled as often as Progress: true ends the study after the hall games
  // the workers are in, keeping the days finished so far.
  virtual bool StopRequested() { return false; }
  // Once the workers run: `workers` of the `wanted`, fewer when the system
  // would make no more threads (`reason`, its error text).
  virtual void WorkersStarted(int workers, int wanted, const std::string& reason) {
    static_cast<void>(workers);
    static_cast<void>(wanted);
    static_cast<void>(reason);
  }

protected:
  StudyObserver() = default;
  StudyObserver(const StudyObserver&) = default;
  StudyObserver& operator=(const StudyObserver&) = default;
};

struct StudyOutcome {
  StudyStats stats;
  // Stopped before every day was played: `stats` holds days 0 … n-1, the
  // days finished before the first unfinished one.
  bool partial = false;
  int threads = 0;  // the workers that ran
};

// Plays the plan's days on `threads` workers (at most one per day, and as
// many as the system makes), each taking the next day not yet taken. The
// statistics do not depend on the thread count. Throws what a day throws
// (a refused rate or setting) after the other workers have stopped, and
// std::system_error when not one thread can be made.
StudyOutcome RunStudy(const StudyPlan& plan, int threads, StudyObserver& observer);

}  // namespace orvel
