#include "gui/analysis/RateTablePage.h"

#include <QChartView>
#include <QTreeView>

#include <array>
#include <span>

#include "gui/analysis/AnalysisLook.h"
#include "gui/common/ListColumns.h"
#include "gui/common/PieWithLegend.h"
#include "gui/common/TextRowsModel.h"
#include "gui/common/WindowLook.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

// What tells the three tables apart.
struct TableLook {
  QStringList headers;
  const QStringList* firstColumn;  // the widest texts of the row captions
  int rows;
  std::span<const QColor> colors;
  const char* seriesName;
  const char* legendName;
  std::vector<TableRow> (ResultAnalysis::*rowsOf)() const;
};

// In the order of RateTablePage::Table.
const std::array<TableLook, static_cast<std::size_t>(RateTablePage::Table::Count)> kTableLooks{{
    {{u"絵柄"_s, u"出現回数"_s, u"出現率"_s, u"出現率(1/X)"_s},
     &kWidestPatterns,
     8,
     kKoyakuColors,
     "KoyakuSeries",
     "KoyakuLegend",
     &ResultAnalysis::KoyakuTable},
    {{u"モード"_s, u"滞在プレイ数"_s, u"滞在率"_s, u"滞在率(1/X)"_s},
     &kWidestModes,
     6,
     kModeColors,
     "ModeStaySeries",
     "ModeStayLegend",
     &ResultAnalysis::ModeTable},
    {{u"継続モード"_s, u"抽選回数"_s, u"抽選率"_s, u"抽選率(1/X)"_s},
     &kWidestModes,
     4,
     kKeizokuColors,
     "KModeSeries",
     "KModeLegend",
     &ResultAnalysis::KeizokuTable},
}};

const TableLook& LookOf(RateTablePage::Table table) { return kTableLooks[static_cast<std::size_t>(table)]; }

}  // namespace

RateTablePage::RateTablePage(Table table, QTreeView* list, QChartView* chart, const ResultAnalysis& analysis,
                             QObject* parent)
    : QObject(parent), table_(table), analysis_(analysis) {
  const TableLook& look = LookOf(table);
  model_ = new TextRowsModel(
      look.headers,
      [this](int row) {
        if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return QStringList();
        return ToQStringList(rows_[static_cast<std::size_t>(row)].texts);
      },
      this);
  const ColumnLook count{70, {kWidestCount}};
  const ColumnLook rate{70, {kWidestRate}};
  const ColumnLook odds{80, {kWidestOdds}};
  PlaceBeside(chart, SetColumns(list, model_, {{70, *look.firstColumn}, count, rate, odds}, look.rows));
  pie_ = std::make_unique<PieWithLegend>(chart, QString::fromLatin1(look.seriesName),
                                         QString::fromLatin1(look.legendName));
}

RateTablePage::~RateTablePage() = default;

void RateTablePage::Show() {
  if (analysis_.N() == 0) return;
  const TableLook& look = LookOf(table_);
  rows_ = (analysis_.*look.rowsOf)();
  model_->RefreshAll(static_cast<int>(rows_.size()));
  QList<PieWithLegend::Slice> slices;
  for (std::size_t i = 0; i < rows_.size() && i < look.colors.size(); ++i) {
    slices.append({ToQString(rows_[i].pieLabel), rows_[i].pieValue, look.colors[i]});
  }
  pie_->SetSlices(slices);
}

void RateTablePage::Clear() {
  rows_.clear();
  model_->RefreshAll(0);
  pie_->Clear();
}

}  // namespace orvel
