#include "gui/common/ListColumns.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

#include "gui/common/TextRowsModel.h"

namespace orvel {

void SetUpTextTable(QTableView* table) {
  // Unlike a tree a table keeps nothing per row, so a million rows cost
  // nothing to lay out when a window is opened after a long run.
  table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  table->verticalHeader()->hide();
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(QFontMetrics(table->font()).height() + 2);
}

int LeastCellMargin(const QAbstractItemView* view) {
  // The item delegate draws a cell's text this far in from either side.
  return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

int SetColumns(QAbstractItemView* view, TextRowsModel* model, std::initializer_list<ColumnLook> columns, int rows,
               int cellMargin) {
  view->setModel(model);
  QHeaderView* header = nullptr;
  if (auto* table = qobject_cast<QTableView*>(view)) {
    SetUpTextTable(table);
    header = table->horizontalHeader();
  } else if (auto* tree = qobject_cast<QTreeView*>(view)) {
    header = tree->header();
  } else {
    return view->geometry().right();
  }
  header->setStretchLastSection(false);
  header->setSectionsMovable(false);
  const QFontMetrics cells(view->font());
  const QFontMetrics titles(header->font());
  const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
  int column = 0;
  int total = 0;
  for (const ColumnLook& look : columns) {
    int width = std::max(look.width,
                         titles.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) + headerMargin);
    for (const QString& text : look.widest) width = std::max(width, cells.horizontalAdvance(text) + cellMargin);
    header->resizeSection(column++, width);
    total += width;
  }
  const int frame = 2 * view->frameWidth();
  const int scrollBar = rows == 0 ? view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view) : 0;
  QRect place = view->geometry();
  place.setWidth(std::max(place.width(), total + frame + scrollBar));
  if (rows > 0) {
    // The row height as the list will draw it, taken from a filled model.
    model->RefreshAll(rows);
    const int rowHeight = view->sizeHintForRow(0);
    model->RefreshAll(0);
    place.setHeight(header->sizeHint().height() + rows * rowHeight + frame);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setGeometry(place);
  return place.right();
}

void PlaceBeside(QWidget* widget, int listRight) {
  QRect place = widget->geometry();
  place.setLeft(std::max(place.left(), listRight + 8));
  widget->setGeometry(place);
}

}  // namespace orvel
