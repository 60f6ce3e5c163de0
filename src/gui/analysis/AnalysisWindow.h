#pragma once

#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/analysis/MachineTables.h"
#include "core/analysis/PlayerFilter.h"
#include "core/analysis/ResultAnalysis.h"
#include "core/analysis/SettingEstimate.h"

namespace Ui {
class AnalysisWindow;
}

namespace orvel {

class BonusBarChart;
class DisplayScheduler;
class PlayLists;
class PlayLog;
class RateTablePage;
class SettingEstimatePage;
class SlumpChart;
class TimeSlice;

// A seat's analysis window: the setting, a summary, seven tab pages (the
// lists of games, bonuses and mode changes, PlayLists; three rate tables
// with their pies, RateTablePage; the setting estimate 設定判別,
// SettingEstimatePage), the bar chart of the Plays to each bonus
// (BonusBarChart) and the slump chart with the mode line and minor-prize
// markers (SlumpChart). The window is their frame: it takes the seat's log
// in, places the parts (its layout in AnalysisWindow.ui) and feeds them.
//
// The hall keeps every window current, shown or not, through UpdateResult.
// A hidden window only tallies (ResultAnalysis::TakeTallies); its widgets,
// rows and charts catch up when it is shown. Either way a user who opens
// the window sees everything up to the hall's last refresh. Closing the
// window only hides it.
//
// Catching up (CatchUp) takes the rows in and puts them into the parts, in
// the turns the DisplayScheduler (the hall's) gives the window, a time
// slice each: a window opened after a long run fills over several turns
// while events go on.
class AnalysisWindow final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(AnalysisWindow)

public:
  // The scheduler outlives the window. `tables` are the machine's tables
  // that the 設定判別 page estimates with, shared by the hall's windows (a
  // window made alone computes its own when it first needs them).
  AnalysisWindow(QWidget* owner, DisplayScheduler& scheduler,
                 std::shared_ptr<const MachineTables> tables = std::make_shared<const MachineTables>());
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
  const std::shared_ptr<const MachineTables>& tables() const { return machineTables_; }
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
  // Brings rows, parts and labels up to the tallies until `slice` is due
  // (the rows taken in so far are shown). True when caught up.
  bool CatchUp(const TimeSlice& slice);
  // What grows with the rows: the lists, the bars, the slump chart's range.
  void ShowRows();
  // What is made from the tallies and the whole run: the tables, the
  // estimate, the slump chart, the labels.
  void ShowResult();
  void ClearWidgets();

  std::unique_ptr<Ui::AnalysisWindow> ui_;
  ResultAnalysis analysis_;
  SettingTally settingTally_;
  std::shared_ptr<const MachineTables> machineTables_;
  // What a player sees of the rows taken in (the 設定判別 page's), taken in
  // with the rows when the window catches up, so a hidden window does not
  // pay for it; made with the first of them. A row it refuses stops it, and
  // why is kept (a log that does not follow a Reset, which the hall's never
  // are).
  std::optional<PlayerFilter> filter_;
  std::string filterFault_;
  const PlayLog* log_ = nullptr;
  int level_ = 0;
  int nextGame_ = 0;
  int shownN_ = 0;     // the N the widgets show
  int shownRows_ = 0;  // the rows the lists and bars show
  DisplayScheduler& scheduler_;
  bool centred_ = false;

  // The parts, children of the window, made with the widgets.
  PlayLists* lists_ = nullptr;
  std::array<RateTablePage*, 3> tables_{};  // 小役出現率, モード別滞在率, 継続モード抽選率
  SettingEstimatePage* estimate_ = nullptr;
  BonusBarChart* bars_ = nullptr;
  SlumpChart* slump_ = nullptr;
};

}  // namespace orvel
