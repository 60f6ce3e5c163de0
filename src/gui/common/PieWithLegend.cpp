/*
 * Shows a pie series in a chart view, with a ChartLegend widget at the view's right edge in place
 * of the chart's own legend. The plot area is narrowed so that the pie ends left of that legend.
 * SetSlices rebuilds the slices and the legend when their count changes, and otherwise only
 * updates the values.
 */
#include "gui/common/PieWithLegend.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>

#include "gui/common/ChartLegend.h"
#include "gui/common/WindowLook.h"

namespace orvel {

PieWithLegend::PieWithLegend(QChartView* view, const QString& seriesName, const QString& legendName) {
  auto* chart = new QChart();
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->legend()->hide();
  pie_ = new QPieSeries(chart);
  pie_->setObjectName(seriesName);
  pie_->setPieSize(0.95);
  chart->addSeries(pie_);
  InstallChart(view, chart);
  view->setRenderHint(QPainter::Antialiasing);
  legend_ = new ChartLegend(view);
  legend_->setObjectName(legendName);
  PlaceLegend();
}

void PieWithLegend::SetSlices(const QList<Slice>& slices) {
  // With an unchanged count only the values are set, so labels and colours passed in are ignored.
  // Going from 3 slices to 3 updates them in place; going from 3 to 4 rebuilds everything.
  if (pie_->count() == slices.size()) {
    const QList<QPieSlice*> shown = pie_->slices();
    for (qsizetype i = 0; i < shown.size(); ++i) shown[i]->setValue(slices[i].value);
    return;
  }
  pie_->clear();
  QList<ChartLegend::Entry> entries;
  for (const Slice& each : slices) {
    QPieSlice* slice = pie_->append(each.label, each.value);
    slice->setColor(each.color);
    slice->setBorderColor(Qt::black);
    slice->setLabelVisible(false);
    entries.append({slice->label(), each.color});
  }
  legend_->SetEntries(entries);
  PlaceLegend();
}

void PieWithLegend::Clear() {
  pie_->clear();
  legend_->SetEntries({});
}

void PieWithLegend::PlaceLegend() {
  auto* view = static_cast<QWidget*>(legend_->parent());
  const QSize size = legend_->sizeHint();
  // The legend is right-aligned 6 px in from the edge and centred vertically. A 400×300 view with
  // a 100×60 legend places it at x 294, y 120.
  legend_->setGeometry(view->width() - size.width() - 6, (view->height() - size.height()) / 2, size.width(),
                       size.height());
  // With the legend at x 294 the plot area spans x 2 to 288, leaving a 6 px gap before the legend.
  pie_->chart()->setPlotArea(QRectF(2, 2, legend_->x() - 8, view->height() - 4));
}

}  // namespace orvel
