#pragma once

#include <QObject>
#include <QRectF>

#include <cstddef>
#include <cstdint>
#include <vector>

class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QGraphicsRectItem;
class QValueAxis;

namespace orvel {

class ResultAnalysis;
class ZoomChartView;

// The bar chart of the Plays from one bonus to the next (ボーナス間Play数),
// a bar per bonus. Zoomable: at every zoom its axes keep round ticks, the
// bonus axis labels every 1, 2, 5, 10, … places as the width allows, a bar
// too thin for a white outline is outlined in its own colour, and each
// bar's value stands on a white mark of the chart's own above the bar,
// where it fits. A refresh adds the new bonuses' bars only and shows all
// the bars again.
class BonusBarChart final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(BonusBarChart)

public:
  // Puts the chart into `view`; reads the bonus rows of `analysis`, which
  // outlives this object.
  BonusBarChart(ZoomChartView* view, const ResultAnalysis& analysis, QObject* parent);

  // Adds the bars of the bonuses taken in since the last call.
  void TakeRows();
  // No bar, an empty axis of places 1 … 10.
  void Clear();

private:
  // The places 0 … the bars or at least kMinBarPlaces, which a refresh
  // shows again after a zoom.
  void ShowAllBars();
  // The chart as its range or plot now stands: the axis labels, the bars'
  // outline and the values above the bars in view.
  void ShowBarsInView();
  // Labels for the bar places in view, every 1, 2, 5, 10, … places so that
  // they fit `width` pixels.
  void LabelBars(double width);
  // Each bar's value on a white mark above it, where the mark fits: within
  // the bar's share of the width and inside the plot above the bar.
  void ShowBarValues(const QRectF& plot);

  ZoomChartView* view_;
  const ResultAnalysis& analysis_;
  QBarSeries* bars_ = nullptr;
  QBarSet* barSet_ = nullptr;
  QCategoryAxis* bonusAxis_ = nullptr;
  QValueAxis* playAxis_ = nullptr;
  std::size_t barsShown_ = 0;
  std::int32_t maxBar_ = 0;
  // The value marks, children of the chart; those beyond the values in
  // view are hidden, kept for the next.
  std::vector<QGraphicsRectItem*> marks_;
};

}  // namespace orvel
