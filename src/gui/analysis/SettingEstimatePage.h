#pragma once

#include <QObject>

#include <array>
#include <string>
#include <vector>

#include "core/analysis/ExactFigures.h"

class QBarSet;
class QChartView;
class QLabel;
class QTableView;

namespace orvel {

struct SettingTally;
class TextRowsModel;

// The 設定判別 page: the posterior of each setting from the minor prizes
// seen, as a list (事後確率 and the prizes that tell the settings apart,
// each beside every setting's expectation) and as bars with the most likely
// setting marked, and a line of the observed figures beside the true
// setting's exact ones. It reads tallies only, so a refresh costs the same
// however long the log.
//
// What else the window says about the setting or the machine's hidden
// state belongs here too: its widgets on the page's tab sheet (TabSheet7
// in AnalysisWindow.ui), handed in with Widgets; what it is computed from
// taken in by the window beside the tally, at a cost per row that does not
// grow with the log, and handed to Show.
class SettingEstimatePage final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SettingEstimatePage)

public:
  struct Widgets {
    QTableView* list;   // EstimateListView
    QChartView* chart;  // EstimateChart
    QLabel* label;      // EstimateLabel
  };

  SettingEstimatePage(const Widgets& widgets, QObject* parent);

  // The estimate from `tally`; `level` is the seat's true setting, whose
  // exact figures the line compares with (none outside 1 … 6).
  void Show(const SettingTally& tally, int level);
  void Clear();

private:
  void BuildChart();

  Widgets widgets_;
  // The exact figures the estimate compares with (the same for every
  // window), computed when the page is made.
  std::array<ExactFigures, Level::kCount> figures_{};
  std::vector<std::vector<std::string>> rows_;
  TextRowsModel* model_ = nullptr;
  QBarSet* posterior_ = nullptr;
};

}  // namespace orvel
