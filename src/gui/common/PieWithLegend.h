#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QtGlobal>

class QChartView;
class QPieSeries;

namespace orvel {

class ChartLegend;

// A pie filling a chart view, its legend (ChartLegend) at the view's right
// edge and the pie in the rest: the analysis window's table pies and the
// 解析値 window's mode shares. The series and legend belong to the view.
class PieWithLegend final {
  Q_DISABLE_COPY_MOVE(PieWithLegend)

public:
  struct Slice {
    QString label;
    double value;
    QColor color;
  };

  // Puts a pie named `seriesName` and a legend named `legendName` into
  // `view`, which outlives every use of this object.
  PieWithLegend(QChartView* view, const QString& seriesName, const QString& legendName);

  // Shows `slices`. As many as the pie has: only their values change (a
  // table's labels and colours stay, and no slice is made again);
  // otherwise the slices and the legend are made anew.
  void SetSlices(const QList<Slice>& slices);
  // No slice, no legend entry.
  void Clear();

private:
  // The legend at the right edge of the view, centred; the pie in the rest.
  void PlaceLegend();

  QPieSeries* pie_ = nullptr;
  ChartLegend* legend_ = nullptr;
};

}  // namespace orvel
