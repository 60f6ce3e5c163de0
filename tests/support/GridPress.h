#pragma once

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

#include "FindChild.h"

// A press on the hall window's seat grid (HallStringGrid) as the user makes
// one: on grid row `gridRow` (1 for seat 1), on the caption row (0), or
// below the last row (any other number). It works on a window not shown
// too: the grid places its rows whether or not they are in view. A
// right-click opens the popup menu, which is closed again, as a click
// elsewhere would close it; its items keep the enabling the press gave.
inline void PressGridRow(QWidget& hall, Qt::MouseButton button, int gridRow) {
  auto* grid = Find<QTableView>(hall, QStringLiteral("HallStringGrid"));
  const int rows = grid->model()->rowCount();
  QWidget* target = grid->viewport();
  QPoint where;
  if (gridRow == 0) {
    target = grid->horizontalHeader()->viewport();
    where = QPoint(20, grid->horizontalHeader()->height() / 2);
  } else if (gridRow >= 1 && gridRow <= rows) {
    where = grid->visualRect(grid->model()->index(gridRow - 1, 0)).center();
  } else {
    const int bottom = rows == 0 ? 0 : grid->visualRect(grid->model()->index(rows - 1, 0)).bottom();
    where = QPoint(30, bottom + 4);
  }
  // Sent as the window system sends them (QTest, which does the same, is
  // not linked into the tools that use this).
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, where, target->mapToGlobal(where), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }
  if (auto* popup = hall.findChild<QMenu*>(QStringLiteral("PopupMenu")); popup && popup->isVisible()) popup->close();
}
