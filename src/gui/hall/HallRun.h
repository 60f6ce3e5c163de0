#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

#include "core/hall/HallSlump.h"
#include "core/hall/RunEngine.h"

namespace orvel {

class Hall;

// A run of the hall on the user-interface thread: the core's RunEngine
// played by a 0 ms timer in slices of one TimeSlice each, so events are
// handled between slices and a press of Start stops the run after the
// current hall game. The hall window starts, stops and resets it and hears
// from it by signals.
//
// A fresh run first gives every seat's log (one seat at a time, in its
// first slices) and the slump line room for all its hall games, so it
// never grows them on the way. A run completes on the turn after its last
// hall game, so that a press made during that hall game still stops it.
// While a modal box is open the run waits.
//
// A hall game that fails (an exception, too little memory) pauses the run
// at that hall game, which the next Start plays again; one that fails at
// hall game 0 leaves nothing to resume, and the run is Idle. The failure
// comes with `ended`, for the window to show.
class HallRun final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(HallRun)

public:
  // Failures made on purpose, as a test makes them: each is called with the
  // hall game or the seat about to be handled and may throw. Empty in the
  // program.
  struct Faults {
    std::function<void(int game)> hallGame;     // before each hall game is played
    std::function<void(int seat)> reservation;  // before a seat's log is given room for the run
  };
  enum class End { Completed, Stopped };

  explicit HallRun(Hall& hall, Faults faults = {}, QObject* parent = nullptr);

  bool running() const { return engine_.state() == RunEngine::State::Running; }
  // Idle: the next Start begins a fresh run.
  bool fresh() const { return engine_.fresh(); }
  // The hall game the run plays next; 0 when Idle.
  int nextGame() const { return engine_.nextGame(); }
  // The hall's gain in medals after every hall game of the run so far.
  const HallSlump& slump() const { return slump_; }

  // A fresh run of `total` hall games from `seed` (none: the shared source
  // goes on as it is; the caller has cleared what the last run left), or
  // the paused run resumed with the total it had. `shownWindows` analysis
  // windows take in its rows as it goes. False, with `refused`, when the
  // memory it needs is clearly not there; nothing has changed then.
  bool Start(std::int32_t total, std::optional<std::uint32_t> seed, int shownWindows);
  // Running → Paused at the next hall game.
  void Stop();
  // Idle at hall game 0; the machines stay as they are.
  void Reset();
  // Empties the slump line and gives its storage back.
  void ReleaseSlump() { slump_.Release(); }
  // The update interval, read afresh before every hall game.
  void SetInterval(int interval) { interval_ = interval; }

  // For a slot of refreshDue that failed: the run stops after this hall
  // game with `failure`, as if the hall game itself had failed (no
  // exception may leave a slot, so it comes back this way).
  void FailRefresh(std::exception_ptr failure) { refreshFailure_ = std::move(failure); }

signals:
  // After hall game `game` has been played (before its refresh, if due).
  void hallGamePlayed(int game);
  // After hall game `game` every update-interval hall games and after the
  // last: the displays show the run so far; `balance` is the slump line's
  // last point.
  void refreshDue(int game, qint64 balance);
  // The run has left Running: completed or stopped, with the text of the
  // failure that stopped it if one did (already in the error box's form).
  void ended(orvel::HallRun::End end, const std::optional<QString>& failure);
  // A hall game failed after the run had been stopped in it (the stop
  // has ended the run already): `text` for the error box.
  void failedAfterEnd(const QString& text);
  // Start was refused; `text` says why, for the error box.
  void refused(const QString& text);

private:
  // The timer's turn: plays hall games for one time slice.
  void PlaySlice();
  // Plays hall game nextGame() of the run and asks for its refresh, if due.
  void PlayNextHallGame();
  // Leaves Running: the timer stops and `ended` goes out.
  void Finish(End end, const std::optional<QString>& failure = std::nullopt);
  // Whether the memory `games` more hall games need is there; when it
  // clearly is not, says so with `refused`. `reserved`: bytes the run
  // already holds for them.
  bool FitsInMemory(std::int64_t games, std::uint64_t reserved, int shownWindows);

  Hall& hall_;
  const Faults faults_;
  RunEngine engine_;
  HallSlump slump_;
  QTimer timer_;
  int interval_ = 1;
  // Seats whose logs have room for the rest of the run; reserved in the
  // run's first slices, since a thousand seats take a while to allocate.
  int seatsReserved_ = 0;
  std::int64_t reservation_ = 0;
  std::exception_ptr refreshFailure_;
};

}  // namespace orvel
