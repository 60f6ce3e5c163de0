#include "gui/analysis/SettingEstimatePage.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QTableView>
#include <QValueAxis>

#include "core/analysis/FigureTexts.h"
#include "core/analysis/SettingEstimate.h"
#include "gui/analysis/AnalysisLook.h"
#include "gui/common/ListColumns.h"
#include "gui/common/TextRowsModel.h"
#include "gui/common/WindowLook.h"

using namespace Qt::StringLiterals;

namespace orvel {

SettingEstimatePage::SettingEstimatePage(const Widgets& widgets, QObject* parent)
    : QObject(parent), widgets_(widgets), figures_(MachineFigures()) {
  QStringList headers;
  for (const std::string& header : EstimateHeaders()) headers << ToQString(header);
  model_ = new TextRowsModel(
      headers,
      [this](int row) {
        QStringList texts;
        if (row >= 0 && static_cast<std::size_t>(row) < rows_.size()) {
          for (const std::string& text : rows_[static_cast<std::size_t>(row)]) texts << ToQString(text);
        }
        return texts;
      },
      this);

  // 事後確率 and the eight prizes that tell the settings apart, in a
  // smaller type: nine rows fill the page.
  QFont small = FormFont();
  small.setPixelSize(11);
  QTableView* list = widgets_.list;
  list->setFont(small);
  list->horizontalHeader()->setFont(small);
  widgets_.label->setFont(small);
  // Counts are sized for seven digits, ten million games: the page has no
  // room for more beside the chart.
  const QString widestCount = u"9999999"_s;
  const ColumnLook expected{40, {widestCount, u"100.00 %"_s}};
  const int listRight = SetColumns(
      list, model_,
      {{60, kWidestPatterns}, {40, {widestCount}}, expected, expected, expected, expected, expected, expected}, 9);
  {
    // Rows of the small type's height, all nine in view above the line.
    QHeaderView* rows = list->verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(QFontMetrics(small).height() - 1);
    QRect place = list->geometry();
    place.setHeight(list->horizontalHeader()->sizeHint().height() + 9 * rows->defaultSectionSize() +
                    2 * list->frameWidth());
    list->setGeometry(place);
  }
  PlaceBeside(widgets_.chart, listRight);
  BuildChart();
}

void SettingEstimatePage::BuildChart() {
  auto* chart = new QChart();
  StyleChart(chart, QString());
  chart->legend()->hide();
  auto* bars = new QBarSeries(chart);
  bars->setObjectName(u"EstimateSeries"_s);
  posterior_ = new QBarSet(u"事後確率"_s, bars);
  posterior_->setColor(QColor(0x8EA8FF));
  posterior_->setBorderColor(Qt::white);
  // The most likely setting stands out.
  posterior_->setSelectedColor(QColor(0xFF4040));
  posterior_->append(QList<qreal>(Level::kCount, 0.0));
  bars->append(posterior_);
  bars->setBarWidth(0.7);
  chart->addSeries(bars);
  // A small chart: the settings below the bars, the posterior 0 … 100 %
  // without an axis of its own (the list gives the numbers).
  // Bars 1 … 6 from the left. The view is too narrow for Qt Charts to
  // show six category labels unelided, so the title names the order.
  auto* settings = new QCategoryAxis(chart);
  settings->setRange(-0.5, Level::kCount - 0.5);
  settings->setLabelsVisible(false);
  settings->setTitleText(u"設定1～6"_s);
  settings->setGridLineVisible(false);
  SetAxisFonts(settings);
  chart->addAxis(settings, Qt::AlignBottom);
  auto* percent = new QValueAxis(chart);
  percent->setRange(0, 100);
  percent->setTickCount(3);
  chart->addAxis(percent, Qt::AlignLeft);
  // Hidden, it still scales the bars, and leaves the labels below room.
  percent->setVisible(false);
  bars->attachAxis(settings);
  bars->attachAxis(percent);
  InstallChart(widgets_.chart, chart);
  // The six labels need every pixel of the narrow view.
  chart->setMargins(QMargins(0, 2, 0, 0));
  chart->layout()->setContentsMargins(0, 0, 0, 0);
}

void SettingEstimatePage::Show(const SettingTally& tally, int level) {
  const SettingEstimate estimate = EstimateSetting(tally, figures_);
  rows_ = EstimateRows(tally, estimate, figures_, PrizeRows::Telling);
  model_->RefreshAll(static_cast<int>(rows_.size()));
  for (std::size_t s = 0; s < estimate.posterior.size(); ++s) {
    posterior_->replace(static_cast<int>(s), 100 * estimate.posterior[s]);
  }
  posterior_->deselectAllBars();
  posterior_->selectBar(estimate.mostLikely - Level::kMin);
  if (level >= Level::kMin && level <= Level::kMax) {
    widgets_.label->setText(
        ToQString(ObservedVersusExactText(estimate, figures_[static_cast<std::size_t>(level - Level::kMin)])));
  }
}

void SettingEstimatePage::Clear() {
  rows_.clear();
  model_->RefreshAll(0);
  for (int level = 0; level < posterior_->count(); ++level) posterior_->replace(level, 0);
  posterior_->deselectAllBars();
  widgets_.label->clear();
}

}  // namespace orvel
