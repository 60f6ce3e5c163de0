/*
 * Drives one of three rate-table pages, chosen by Table. Each page is a list beside a pie.
 * kTableLooks holds everything that differs between the tables: the headers, the caption widths,
 * the row count the list is sized for, the pie colours, the object names and the ResultAnalysis
 * method that yields the rows. The constructor builds the list's model, whose lambda reads rows_
 * lazily. Show fetches the rows through the member pointer, then refreshes the model and the pie.
 * Clear empties all three.
 */
#include "gui/analysis/RateTablePage.h"

#include <QChartView>
#include <QTreeView>

#include <array>
#include <span>

#include "gui/analysis/AnalysisLook.h"
#include "gui/common/CoreTexts.h"
#include "gui/common/ListColumns.h"
#include "gui/common/PieWithLegend.h"
#include "gui/common/TextRowsModel.h"

namespace orvel {

namespace {

// What tells the three tables apart.
struct TableLook {
  // Marked with the RateTablePage context, so that tr(header) in the constructor finds their
  // translations.
  std::array<const char*, 4> headers;
  QStringList (*firstColumn)();  // the widest texts of the row captions
  int rows;
  std::span<const QColor> colors;
  const char* seriesName;
  const char* legendName;
  // A pointer to a const member of ResultAnalysis; Show calls it with .* on analysis_.
  std::vector<TableRow> (ResultAnalysis::*rowsOf)() const;
};

// In the order of RateTablePage::Table.
const std::array<TableLook, static_cast<std::size_t>(RateTablePage::Table::Count)> kTableLooks{{
    {{QT_TRANSLATE_NOOP("orvel::RateTablePage", "絵柄"), QT_TRANSLATE_NOOP("orvel::RateTablePage", "出現回数"),
      QT_TRANSLATE_NOOP("orvel::RateTablePage", "出現率"), QT_TRANSLATE_NOOP("orvel::RateTablePage", "出現率(1/X)")},
     &WidestPatterns,
     8,
     kKoyakuColors,
     "KoyakuSeries",
     "KoyakuLegend",
     &ResultAnalysis::KoyakuTable},
    {{QT_TRANSLATE_NOOP("orvel::RateTablePage", "モード"), QT_TRANSLATE_NOOP("orvel::RateTablePage", "滞在プレイ数"),
      QT_TRANSLATE_NOOP("orvel::RateTablePage", "滞在率"), QT_TRANSLATE_NOOP("orvel::RateTablePage", "滞在率(1/X)")},
     &WidestModes,
     6,
     kModeColors,
     "ModeStaySeries",
     "ModeStayLegend",
     &ResultAnalysis::ModeTable},
    {{QT_TRANSLATE_NOOP("orvel::RateTablePage", "継続モード"), QT_TRANSLATE_NOOP("orvel::RateTablePage", "抽選回数"),
      QT_TRANSLATE_NOOP("orvel::RateTablePage", "抽選率"), QT_TRANSLATE_NOOP("orvel::RateTablePage", "抽選率(1/X)")},
     &WidestModes,
     4,
     kKeizokuColors,
     "KModeSeries",
     "KModeLegend",
     &ResultAnalysis::KeizokuTable},
}};

// Indexes by the enum's value, so kTableLooks must stay in the order of Table; Count has no entry.
const TableLook& LookOf(RateTablePage::Table table) { return kTableLooks[static_cast<std::size_t>(table)]; }

}  // namespace

RateTablePage::RateTablePage(Table table, QTreeView* list, QChartView* chart, const ResultAnalysis& analysis,
                             QObject* parent)
    : QObject(parent), table_(table), analysis_(analysis) {
  const TableLook& look = LookOf(table);
  QStringList headers;
  for (const char* header : look.headers) headers << tr(header);
  model_ = new TextRowsModel(
      headers,
      [this](int row) {
        if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return QStringList();
        return CoreTexts(rows_[static_cast<std::size_t>(row)].texts);
      },
      this);
  const ColumnLook count{70, {kWidestCount}};
  const ColumnLook rate{70, {kWidestRate}};
  const ColumnLook odds{80, {kWidestOdds}};
  // The list's columns are sized for the table's rows, and the chart goes beside the list as
  // SetColumns laid it out.
  PlaceBeside(chart, SetColumns(list, model_, {{70, look.firstColumn()}, count, rate, odds}, look.rows));
  pie_ = std::make_unique<PieWithLegend>(chart, QString::fromLatin1(look.seriesName),
                                         QString::fromLatin1(look.legendName));
}

RateTablePage::~RateTablePage() = default;

void RateTablePage::Show() {
  // With nothing taken in, the table and pie keep whatever they showed before.
  if (analysis_.N() == 0) return;
  const TableLook& look = LookOf(table_);
  rows_ = (analysis_.*look.rowsOf)();
  model_->RefreshAll(static_cast<int>(rows_.size()));
  QList<PieWithLegend::Slice> slices;
  // Stops at whichever runs out first, the rows or the colours; a row without a colour still
  // appears in the list but gets no slice.
  for (std::size_t i = 0; i < rows_.size() && i < look.colors.size(); ++i) {
    slices.append({CoreText(rows_[i].pieLabel), rows_[i].pieValue, look.colors[i]});
  }
  pie_->SetSlices(slices);
}

void RateTablePage::Clear() {
  // Emptied before RefreshAll(0), so the lambda finds no stale rows.
  rows_.clear();
  model_->RefreshAll(0);
  pie_->Clear();
}

}  // namespace orvel
