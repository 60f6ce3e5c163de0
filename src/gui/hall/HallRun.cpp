#include "gui/hall/HallRun.h"

#include <QApplication>

#include <new>
#include <utility>

#include "core/hall/Hall.h"
#include "core/hall/MemoryBudget.h"
#include "core/io/NumberText.h"
#include "gui/common/ErrorBox.h"
#include "gui/common/TimeSlice.h"
#include "gui/common/WindowLook.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

// How often a run held by a modal box looks whether the box has closed.
constexpr int kModalWaitMs = 20;

}  // namespace

HallRun::HallRun(Hall& hall, Faults faults, QObject* parent)
    : QObject(parent), hall_(hall), faults_(std::move(faults)), engine_(hall) {
  connect(&timer_, &QTimer::timeout, this, &HallRun::PlaySlice);
}

bool HallRun::Start(std::int32_t total, std::optional<std::uint32_t> seed, int shownWindows) {
  const bool fresh = engine_.fresh();
  // A fresh run needs all its hall games; a resumed one the rest, less
  // what its first Start has already reserved.
  const std::int64_t games = fresh ? total : std::int64_t{engine_.total()} - engine_.nextGame();
  if (!FitsInMemory(games, fresh ? 0 : hall_.SpareLogBytes() + slump_.SpareBytes(), shownWindows)) return false;
  engine_.Start(total);
  // A fixed seed makes the run orvelsim-cli's run with the same seats.
  if (fresh && seed) hall_.PrepareRun(seed);
  seatsReserved_ = 0;
  reservation_ = std::int64_t{engine_.total()} - engine_.nextGame();
  timer_.start(0);
  return true;
}

void HallRun::Stop() {
  engine_.Stop();
  Finish(End::Stopped);
}

void HallRun::Reset() { engine_.Reset(); }

void HallRun::PlaySlice() {
  // A modal box holds the run until it is closed: Qt's timers fire inside
  // its event loop too. Looked at again a little later rather than at once,
  // which would keep a core busy for nothing.
  if (QApplication::activeModalWidget() != nullptr) {
    timer_.start(kModalWaitMs);
    return;
  }
  if (!running()) {
    timer_.stop();
    return;
  }
  if (timer_.interval() != 0) timer_.start(0);
  // No exception may leave this slot: Qt leaves one that crosses a
  // signal's frame undefined. A failure is shown once the run is Paused.
  std::optional<QString> failure;
  try {
    if (engine_.AtEnd()) {
      // The turn after the last hall game, and no stop came in between.
      engine_.Complete();  // the displays keep showing the finished run
      Finish(End::Completed);
      return;
    }
    const TimeSlice slice;
    if (seatsReserved_ == 0) {
      const std::int32_t first = slump_.empty() ? engine_.nextGame() : slump_.firstGame();
      slump_.Reserve(static_cast<std::size_t>(engine_.total() - first));
    }
    while (seatsReserved_ < hall_.SeatCount() && !slice.Due()) {
      if (faults_.reservation) faults_.reservation(seatsReserved_);
      hall_.ReserveLog(seatsReserved_, reservation_);
      ++seatsReserved_;
    }
    if (seatsReserved_ < hall_.SeatCount()) return;
    do {
      PlayNextHallGame();
    } while (running() && !engine_.AtEnd() && !slice.Due());
    if (running() && engine_.AtEnd()) {
      // Completion waits for what is already queued, in order: a press made
      // during the last hall game is a stop, not the start of a new run.
      timer_.stop();
      QMetaObject::invokeMethod(this, &HallRun::PlaySlice, Qt::QueuedConnection);
    }
  } catch (const std::bad_alloc&) {
    failure = tr("メモリが足りません。シミュレーションを停止しました。\n"
                 "%1 台 × %2 ゲームの記録には約 %3 必要です（1台1ゲームにつき 32 バイト）。\n"
                 "リセットしてメモリを空けるか、Play数か台数を減らしてください。")
                  .arg(ToQString(IntText(hall_.SeatCount())), ToQString(IntText(engine_.total())),
                       ToQString(MemoryText(RunMemory(hall_.SeatCount(), engine_.total()))));
  } catch (...) {
    failure = ErrorBoxText(CurrentErrorMessage());
  }
  if (!failure) return;
  if (!running()) {
    // Stopped during the failed hall game: the run has ended already.
    emit failedAfterEnd(*failure);
    return;
  }
  // Paused at the failed hall game, which the next Start plays again. One
  // that fails at hall game 0 leaves nothing to resume: that is Idle.
  if (engine_.nextGame() == 0) {
    engine_.Reset();
  } else {
    engine_.Stop();
  }
  Finish(End::Stopped, failure);
}

void HallRun::PlayNextHallGame() {
  const int g = engine_.nextGame();
  if (faults_.hallGame) faults_.hallGame(g);
  // The interval is read afresh every hall game; refreshes fall on
  // multiples of it counted from hall game 0 of the run.
  // Room for the hall game's point before it is played (its logs make
  // theirs in PlayHallGame): running out of memory then stops the run
  // before the hall game, never half-way through it.
  slump_.MakeRoom();
  const bool refresh = engine_.PlayNext(interval_);
  const std::int64_t balance = -hall_.SumMedals();
  slump_.Append(g, balance);
  emit hallGamePlayed(g);
  if (refresh) {
    emit refreshDue(g, balance);
    if (refreshFailure_) std::rethrow_exception(std::exchange(refreshFailure_, nullptr));
  }
}

void HallRun::Finish(End end, const std::optional<QString>& failure) {
  timer_.stop();
  emit ended(end, failure);
}

bool HallRun::FitsInMemory(std::int64_t games, std::uint64_t reserved, int shownWindows) {
  const std::uint64_t logs = RunMemory(hall_.SeatCount(), games);
  const std::uint64_t logsNeed = logs > reserved ? logs - reserved : 0;
  // Beside the logs: the rows the shown analysis windows take in as the run
  // goes, room for one more window of the whole run to be opened afterwards
  // (one past what fits is refused when it is opened), and the headroom.
  const std::uint64_t besides = kWindowHeadroom + AnalysisWindowMemory(engine_.nextGame() + games, false) +
                                static_cast<std::uint64_t>(shownWindows) * AnalysisWindowMemory(games, true);
  const std::optional<std::uint64_t> available = AvailableMemory();
  if (!available || logsNeed + besides <= *available) return true;
  emit refused(tr("メモリが足りません。\n"
                  "%1 台 × %2 ゲームの記録には約 %3 必要で（1台1ゲームにつき 32 バイト）、"
                  "解析ウィンドウなどに約 %4 を残しますが、使えるメモリは約 %5 です。\n"
                  "Play数か台数を減らしてください。")
                   .arg(ToQString(IntText(hall_.SeatCount())), ToQString(IntText(games)),
                        ToQString(MemoryText(logsNeed)), ToQString(MemoryText(besides)),
                        ToQString(MemoryText(*available))));
  return false;
}

}  // namespace orvel
