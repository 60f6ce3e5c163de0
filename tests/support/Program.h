#pragma once

#include <QWidget>

#include "gui/dialogs/Unit2.h"
#include "gui/dialogs/Unit4.h"
#include "gui/dialogs/Unit5.h"
#include "gui/hall/Unit3.h"

// The program's windows as start-up creates them: the hall window first,
// then the version box and the two dialogs, handed to the hall window.
// A window's title as its title bar shows it: "[*]" is "*" while the
// window is modified, nothing otherwise.
inline QString ShownTitle(const QWidget& window) {
  return QString(window.windowTitle())
      .replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
}

struct Program {
  orvel::TFormHall hall;
  orvel::TAboutBox about{&hall};
  orvel::TSetSlotForm setSlot{&hall};
  orvel::TSetNumForm setNum{&hall};
  Program() { hall.SetDialogs(&setSlot, &setNum, &about); }
};
