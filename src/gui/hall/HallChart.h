#pragma once

#include <QObject>

class QChart;
class QLineSeries;
class QValueAxis;

namespace orvel {

class DisplayScheduler;
class HallSlump;
class ZoomChartView;

// The hall's slump chart ("ホール収支"): the hall's balance in medals after
// every hall game of the run, drawn from the run's slump line. It is drawn
// in its turns of the display scheduler, in the same circle as the
// analysis windows, and hands the series one decimated line per turn
// however many refreshes came in between. A chart the user has zoomed
// stays zoomed through refreshes until the user zooms back out.
class HallChart final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(HallChart)

public:
  // Puts the chart into `view` (the window's SlumpChart) and takes part in
  // `displays` until it is destroyed.
  HallChart(ZoomChartView* view, const HallSlump& slump, DisplayScheduler& displays);
  ~HallChart() override;

  // The slump line has new points: drawn at the chart's next turn.
  void MarkStale();
  // As before a run: no line, both axes 0 … 1, not zoomed.
  void Clear();

private:
  // Shows every hall game played so far (or the zoomed range).
  void CatchUp();
  void ShowEmpty();
  // The slump line between hall games from and to, decimated.
  void DrawRange(double from, double to);

  ZoomChartView* view_;
  const HallSlump& slump_;
  DisplayScheduler& displays_;
  QChart* chart_ = nullptr;  // owned by the view
  QLineSeries* series_ = nullptr;
  QValueAxis* gameAxis_ = nullptr;
  QValueAxis* balanceAxis_ = nullptr;
  bool zoomed_ = false;
};

}  // namespace orvel
