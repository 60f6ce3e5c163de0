#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include "gui/common/DisplayScheduler.h"

// Handles events as the program's event loop does until every display of
// `scheduler` has caught up, and then the events the last turn left (the
// charts lay their axes out again after a new range): an analysis window
// then shows everything it has taken in as a user sees it, reached through
// the same turns. False when that took longer than `timeoutMs`. While a
// display is stale the scheduler's timer runs, so each wait for events
// ends within a turn.
[[nodiscard]] inline bool WaitForDisplays(const orvel::DisplayScheduler& scheduler, int timeoutMs = 120000) {
  const QDeadlineTimer deadline(timeoutMs);
  while (scheduler.pending() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents();
  return !scheduler.pending();
}
