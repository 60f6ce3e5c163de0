#pragma once

#include <QStringList>

#include <initializer_list>

class QAbstractItemView;
class QTableView;
class QWidget;

namespace orvel {

class TextRowsModel;

// A column: its design width and the widest texts it must show whole.
struct ColumnLook {
  int width;
  QStringList widest;
};

// A table of text rows as the windows show them: rows of the font's height
// without row numbers, captions on the left.
void SetUpTextTable(QTableView* table);

// The room a cell leaves around its text, which SetColumns gives every
// column; a page short of room may give the least its view draws with
// (LeastCellMargin) instead.
inline constexpr int kCellMargin = 10;
int LeastCellMargin(const QAbstractItemView* view);

// Gives `view` its model and sets the columns to their design widths,
// widened where the header or the widest text would be cut off, and the
// list to the width its columns need (with room for a scroll bar in a list
// that grows). A list that holds a fixed table of `rows` rows is made tall
// enough for all of them. Returns the list's right edge.
int SetColumns(QAbstractItemView* view, TextRowsModel* model, std::initializer_list<ColumnLook> columns, int rows = 0,
               int cellMargin = kCellMargin);

// A widget beside a list (a chart beside its table): it keeps its right
// edge and gives up room on the left where the list has grown to `listRight`.
void PlaceBeside(QWidget* widget, int listRight);

}  // namespace orvel
