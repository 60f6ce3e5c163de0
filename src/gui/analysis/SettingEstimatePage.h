#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/MachineTables.h"
#include "core/analysis/PlayerFilter.h"

class QBarSet;
class QChartView;
class QComboBox;
class QLabel;
class QTabWidget;
class QTableView;

namespace orvel {

struct SettingTally;
class MostLikelyColumn;
class TextRowsModel;

// The 設定判別 page: what a player can tell of the seat from its log, and
// beside it the one thing only the simulator knows.
//
// - The posterior of each setting as a list (事後確率, the most likely in
//   red, above the prizes that tell the settings apart, each beside every
//   setting's expectation) and as bars with the most likely marked, from
//   the evidence chosen in EvidenceKindBox: everything a player sees
//   (PlayerFilter, the default) or the minor prizes alone (SettingTally).
// - The mode now, modes 0 … 5 as the filter sees them mixed over that
//   posterior (推定), beside the mode the machine is really in (実際), which
//   a player cannot see. The bars and the modes share the page's right
//   side as two small tabs.
// - A line of the observed 初当り/BB/機械割 beside the exact figures of the
//   seat's true setting (the same for either evidence).
// - この台の期待値: the medals of playing on by the quit rule, mixed over
//   the same posterior, and in yen.
//
// Both kinds are computed at each Show, so that switching shows the other
// at once. Show reads the tally and the filter, which the window keeps row
// by row: a refresh costs the same however long the log. The tables (the
// exact figures, the value tables) are shared by every window.
class SettingEstimatePage final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SettingEstimatePage)

public:
  struct Widgets {
    QTableView* list;      // EstimateListView
    QComboBox* evidence;   // EvidenceKindBox
    QTabWidget* tabs;      // EstimateTabs
    QChartView* chart;     // EstimateChart
    QTableView* modes;     // ModeNowListView
    QLabel* observed;      // EstimateLabel
    QLabel* value;         // ValueNowLabel
    QLabel* trueModeNote;  // TrueModeLabel
  };

  SettingEstimatePage(const Widgets& widgets, std::shared_ptr<const MachineTables> tables, QObject* parent);
  ~SettingEstimatePage() override;

  // The estimates once `tally` and `filter` have taken in the same rows (or
  // the filter fewer: it refused the row after them, for the reason
  // `filterFault`); `level` is the seat's true setting, whose exact figures
  // the line compares with (none outside 1 … 6), and `trueMode` the
  // machine's mode after the last row.
  void Show(const SettingTally& tally, const PlayerFilter& filter, int level, int trueMode,
            const std::string& filterFault);
  void Clear();

  SettingEvidence evidence() const;

private slots:
  void EvidenceKindBoxChange(int index);

private:
  // What Show computed for one evidence kind.
  struct Shown {
    std::vector<std::vector<std::string>> rows;
    int mostLikely = 0;
    std::array<double, Level::kCount> posterior{};
    MachineNow now;
  };
  void Place();
  void BuildChart();
  void Display();

  Widgets widgets_;
  std::shared_ptr<const MachineTables> tables_;
  std::array<Shown, 2> shown_;  // by SettingEvidence
  bool hasShown_ = false;
  int trueMode_ = -1;
  std::string filterFault_;
  TextRowsModel* model_ = nullptr;
  MostLikelyColumn* likely_ = nullptr;
  TextRowsModel* modeModel_ = nullptr;
  QBarSet* posterior_ = nullptr;
};

}  // namespace orvel
