#pragma once

#include <QWidget>

#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/SeatCountDialog.h"
#include "gui/dialogs/SeatDialog.h"
#include "gui/hall/HallWindow.h"

// The program's windows as start-up creates them: the hall window first,
// then the version box and the two dialogs, handed to the hall window.
// A window's title as its title bar shows it: "[*]" is "*" while the
// window is modified, nothing otherwise.
inline QString ShownTitle(const QWidget& window) {
  return QString(window.windowTitle())
      .replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
}

struct Program {
  orvel::HallWindow hall;
  orvel::AboutDialog about{&hall};
  orvel::SeatDialog seatDialog{&hall};
  orvel::SeatCountDialog seatCountDialog{&hall};
  Program() { hall.SetDialogs(&seatDialog, &seatCountDialog, &about); }
};
