#pragma once

#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

#include "core/analysis/ExactFigures.h"
#include "core/analysis/ResultAnalysis.h"
#include "core/analysis/SettingEstimate.h"

class QBarSet;
class QChartView;
class QPieSeries;
class QValueAxis;

namespace Ui {
class AnalysisWindow;
}

namespace orvel {

class BonusBarChart;
class PlayLog;
class SlumpChart;
class ChartLegend;
class DisplayScheduler;
class TimeSlice;
class TextRowsModel;

// A seat's analysis window: the setting, a summary, six tab pages of lists
// (three with a pie), a seventh with the setting estimate (設定判別: the
// posterior of each setting beside the minor prizes seen), the bar chart of
// the Plays to each bonus (BonusBarChart) and the slump chart with the
// mode line and minor-prize markers (SlumpChart).
//
// The hall keeps every window current, shown or not, through UpdateResult.
// A hidden window only tallies (ResultAnalysis::TakeTallies); its widgets,
// rows and charts catch up when it is shown. Either way a user who opens
// the window sees everything up to the hall's last refresh. Closing the
// window only hides it.
//
// Catching up (CatchUp) takes the rows in and puts them into the lists,
// tables, charts and labels, in the turns the DisplayScheduler (the
// hall's) gives the window, a time slice each: a window opened after a
// long run fills over several turns while events go on.
class AnalysisWindow final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(AnalysisWindow)

public:
  // The scheduler outlives the window.
  AnalysisWindow(QWidget* owner, DisplayScheduler& scheduler);
  ~AnalysisWindow() override;

  // Takes in log entries first … last (0 <= first <= last < log length;
  // first is nextGame()). A shown window is marked stale and catches up in
  // the scheduler's turns, once for any number of UpdateResult calls before
  // (the hall's run: nothing is painted in between anyway). The log must
  // outlive the window's use of it: the window reads entries below
  // nextGame() again when it is shown, which the hall guarantees by
  // clearing a log only together with ClearResult.
  void UpdateResult(int first, int last, int level, const PlayLog& log);
  // Empties every list, chart, count and label; keeps the check boxes, the
  // marker series' state, the chart's range, the tab page and the place.
  void ClearResult();
  int nextGame() const { return nextGame_; }
  // The widgets show everything taken in (or the window is not shown).
  bool caughtUp() const;

  // The texts of play-list row `item`; blank before the rows are there.
  QStringList ResultListViewData(int item) const;

  const ResultAnalysis& analysis() const { return analysis_; }
  // What the setting estimate has taken in, kept like the tallies.
  const SettingTally& settingTally() const { return settingTally_; }
  bool isBuilt() const { return ui_ != nullptr; }
  // Builds the widgets now rather than at the first show.
  void EnsureBuilt();

  // Builds the widgets before the window first becomes visible.
  void setVisible(bool visible) override;

protected:
  void showEvent(QShowEvent* event) override;

private slots:
  void Che2CheckBoxClick();
  void Che4CheckBoxClick();
  void SuikaACheckBoxClick();
  void SuikaBCheckBoxClick();
  void ChanceCheckBoxClick();

private:
  QPieSeries* BuildPie(QChartView* view, const char* name, ChartLegend*& legend);
  void BuildEstimateChart();
  // Brings rows, tables, charts and labels up to the tallies until `slice`
  // is due (the rows taken in so far are shown). True when caught up.
  bool CatchUp(const TimeSlice& slice);
  void ShowRows();
  void ShowTables();
  void ShowCharts();
  // The 設定判別 page from the tallies alone: its cost does not grow with
  // the log.
  void ShowEstimate();
  void ClearWidgets();

  std::unique_ptr<Ui::AnalysisWindow> ui_;
  ResultAnalysis analysis_;
  SettingTally settingTally_;
  // The exact figures the estimate compares with, computed when the
  // widgets are built (they are the same for every window).
  std::array<ExactFigures, Level::kCount> figures_{};
  const PlayLog* log_ = nullptr;
  int level_ = 0;
  int nextGame_ = 0;
  int shownN_ = 0;                         // the N the widgets show
  int shownRows_ = 0;                      // the rows the lists and bars show
  DisplayScheduler& scheduler_;
  bool centred_ = false;

  TextRowsModel* playModel_ = nullptr;
  TextRowsModel* bonusModel_ = nullptr;
  TextRowsModel* modeChangeModel_ = nullptr;
  TextRowsModel* koyakuModel_ = nullptr;
  TextRowsModel* modeStayModel_ = nullptr;
  TextRowsModel* keizokuModel_ = nullptr;
  std::vector<TableRow> koyakuRows_, modeStayRows_, keizokuRows_;
  TextRowsModel* estimateModel_ = nullptr;
  std::vector<std::vector<std::string>> estimateRows_;

  SlumpChart* slump_ = nullptr;
  BonusBarChart* bars_ = nullptr;

  QBarSet* estimateSet_ = nullptr;
  QValueAxis* estimateAxis_ = nullptr;

  QPieSeries* koyakuPie_ = nullptr;
  QPieSeries* modeStayPie_ = nullptr;
  QPieSeries* keizokuPie_ = nullptr;
  ChartLegend* koyakuLegend_ = nullptr;
  ChartLegend* modeStayLegend_ = nullptr;
  ChartLegend* keizokuLegend_ = nullptr;
};

}  // namespace orvel
