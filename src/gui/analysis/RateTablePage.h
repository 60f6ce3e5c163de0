#pragma once

#include <QObject>

#include <memory>
#include <vector>

#include "core/analysis/ResultAnalysis.h"

class QChartView;
class QTreeView;

namespace orvel {

class PieWithLegend;
class TextRowsModel;

// A page of a rate table beside its pie: 小役出現率 (the minor prizes),
// モード別滞在率 (the Plays in each mode) or 継続モード抽選率 (the
// continuation modes drawn). Both are made from the analysis' table, a
// handful of rows whose cost does not grow with the log.
class RateTablePage final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(RateTablePage)

public:
  enum class Table { Koyaku, ModeStay, Keizoku, Count };

  // Sizes `list` for all the table's rows and places `chart` beside it.
  // Reads `analysis`, which outlives this object.
  RateTablePage(Table table, QTreeView* list, QChartView* chart, const ResultAnalysis& analysis, QObject* parent);
  ~RateTablePage() override;

  // The table and the pie from the rows taken in; nothing before the first.
  void Show();
  void Clear();

private:
  Table table_;
  const ResultAnalysis& analysis_;
  std::vector<TableRow> rows_;
  TextRowsModel* model_ = nullptr;
  std::unique_ptr<PieWithLegend> pie_;
};

}  // namespace orvel
