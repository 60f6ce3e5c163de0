#pragma once

#include <QObject>

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/analysis/ResultAnalysis.h"

class QChart;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace orvel {

class ChartLegend;
class ZoomChartView;

// The slump chart (スランプグラフ): the medals and the mode over the games
// taken in, and the minor-prize markers the user ticks, listed in a legend
// at the plot's top right. Every refresh shows the whole run again, also
// after a zoom; a zoom or scroll draws the range in view. Drawing a range
// (DrawRange) puts the points of one range of games into the series: the
// lines and the ticked markers, decimated to what the view can show, so it
// costs the same however long the run.
class SlumpChart final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SlumpChart)

public:
  // Puts the chart into `view`; reads the rows and marker points of
  // `analysis`, which outlives this object.
  SlumpChart(ZoomChartView* view, const ResultAnalysis& analysis, QObject* parent);

  // Follows the rows taken in since the last call (the medal range): the
  // cost grows with the new rows only.
  void TakeRows();
  // The whole run; nothing before the first game.
  void ShowWholeRun();
  // Ticks or unticks a marker series.
  void ShowMarker(Marker marker, bool shown);
  // No point; the ticked markers and the range stay.
  void Clear();

private:
  // The lines and ticked markers between games from and to.
  void DrawRange(double from, double to);
  // The axes before the first refresh: 0 … 24 games, 0 … 1 medals, modes
  // 0 … 5.
  void ShowEmptyRange();
  // The axes over the whole run (the empty ranges before one), on a plain
  // right-click.
  void ShowWholeRange();
  // The marker legend at the plot's top right corner.
  void PlaceMarkerLegend();

  ZoomChartView* view_;
  const ResultAnalysis& analysis_;
  QChart* chart_ = nullptr;
  QLineSeries* slumpSeries_ = nullptr;
  QLineSeries* modeSeries_ = nullptr;
  std::array<QScatterSeries*, static_cast<std::size_t>(Marker::Count)> markerSeries_{};
  QValueAxis* playAxis_ = nullptr;
  QValueAxis* medalAxis_ = nullptr;
  QValueAxis* modeAxis_ = nullptr;
  ChartLegend* markerLegend_ = nullptr;
  std::int32_t minMedal_ = 0, maxMedal_ = 0;
  std::size_t medalRowsSeen_ = 0;
};

}  // namespace orvel
