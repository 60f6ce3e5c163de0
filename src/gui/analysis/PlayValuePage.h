#pragma once

#include <QWidget>

#include <array>

#include "core/analysis/PlayValue.h"
#include "core/model/Codes.h"

class QChart;
class QLineSeries;
class QValueAxis;

namespace orvel {

class ChartLegend;
class MachineTables;
class ZoomChartView;

// The 解析値 window's page 期待値: what playing a machine is worth by the
// quit rule, exact from its tables (PlayValue). The rule in the core's
// words at the top; the chart by start game (天井期待値), one line per
// setting of the medals expected from a machine whose last chain lies
// sinceBB 0 … 1998 Plays back, the ceiling (sinceBB 1999) marked, zoomed
// and saved as the other charts are; and the ヤメ時 table, N = 1 … 40 more
// Plays past the quit point, one column per setting. The value tables are
// the shared tables' (computed at their first use, some 15 ms); the page
// is as large as its contents.
class PlayValuePage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PlayValuePage)

public:
  PlayValuePage(QWidget* parent, const MachineTables& tables);

  // The size of its contents.
  QSize sizeHint() const override { return contents_; }

private:
  void ShowWholeRange();
  void PlaceLegend();

  ZoomChartView* view_ = nullptr;
  QChart* chart_ = nullptr;
  QValueAxis* gameAxis_ = nullptr;
  QValueAxis* medalAxis_ = nullptr;
  ChartLegend* legend_ = nullptr;
  double lowest_ = 0;
  double highest_ = 0;
  QSize contents_;
};

}  // namespace orvel
