/*
 * Table model of the hall's seat grid: one row per seat, each row a ready-made set of display
 * strings indexed by HallGridColumn. SetRows swaps in the whole content, first announcing the rows
 * added or removed and then signalling every cell changed, instead of resetting the model. The
 * table is flat: any valid parent has no rows or columns.
 */
#include "gui/hall/HallGridModel.h"

#include <QApplication>
#include <QPalette>

#include "gui/common/CoreTexts.h"

namespace orvel {

HallGridModel::HallGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int HallGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int HallGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : HallGridColumn::Count;
}

QVariant HallGridModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  switch (role) {
    // checkIndex has already kept row and column within rowCount and columnCount.
    case Qt::DisplayRole: return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    case Qt::TextAlignmentRole:
      return index.column() == HallGridColumn::Mode ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                    : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // The fixed column of seat numbers.
      return index.column() == HallGridColumn::Seat ? QVariant(QApplication::palette().button()) : QVariant();
    default: return {};
  }
}

QVariant HallGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only the column captions; rows have no header text.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= HallGridColumn::Count) {
    return {};
  }
  return CoreText(HallGridCaptions()[static_cast<std::size_t>(section)]);
}

void HallGridModel::SetRows(std::vector<Row> rows) {
  const int before = static_cast<int>(rows_.size());
  const int after = static_cast<int>(rows.size());
  // Going from 5 rows to 3 removes rows 3–4; from 3 to 5 inserts rows 3–4. The resize sits between
  // begin and end so the count matches what was announced.
  if (after < before) {
    beginRemoveRows({}, after, before - 1);
    rows_.resize(static_cast<std::size_t>(after));
    endRemoveRows();
  } else if (after > before) {
    beginInsertRows({}, before, after - 1);
    rows_.resize(static_cast<std::size_t>(after));
    endInsertRows();
  }
  rows_ = std::move(rows);
  // Only DisplayRole changes: alignment and background depend on the column alone.
  if (after > 0) emit dataChanged(index(0, 0), index(after - 1, HallGridColumn::Count - 1), {Qt::DisplayRole});
}

const QString& HallGridModel::Cell(int seat, int column) const {
  // at() throws std::out_of_range for a seat or column outside the rows.
  return rows_.at(static_cast<std::size_t>(seat)).at(static_cast<std::size_t>(column));
}

}  // namespace orvel
