#pragma once

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/analysis/MachineTables.h"
#include "core/hall/Hall.h"
#include "core/hall/HallFile.h"
#include "gui/hall/HallRun.h"

class QAction;
class QLabel;
class QMenu;

namespace Ui {
class HallWindow;
}

namespace orvel {

class AboutDialog;
class AnalysisWindow;
class DisplayScheduler;
class FiguresWindow;
class HallChart;
class HallFiles;
class HallGridModel;
class HallSlump;
class SeatCountDialog;
class SeatDialog;
class StudyWindow;

// The caption of seat `seat`'s analysis window (from 0): "Orvel　1番台".
QString SeatCaption(int seat);

// The application's main window, a frame: it owns the Hall and, at the
// same seat indices, the seats' analysis windows, and places and wires
// what does the work: the seat grid (HallGridModel), the run (HallRun),
// the hall chart (HallChart), the files, the seed and the exports
// (HallFiles), the top panel (Play数, the update interval, the balance,
// Start/Stop/Resume and Reset) and the menus.
//
// Start only starts, stops or resumes the run and returns; the run plays
// in slices between events and says what it played by signals. Every
// update-interval hall games, and after the last, the grid, the balance,
// the chart and every analysis window are refreshed.
//
// Run states are the run's: Idle (resumeGame 0), Running, Paused
// (resumeGame > 0, or the failed hall game). While a run is under way the
// controls that would change the seats are disabled.
//
// The handlers are private slots, reached through the window's controls;
// none lets an exception out (GuardedHandler).
class HallWindow final : public QMainWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(HallWindow)

public:
  // `faults`: failures of the run made on purpose, as a test makes them;
  // none in the program.
  explicit HallWindow(QWidget* owner = nullptr, HallRun::Faults faults = {});
  ~HallWindow() override;

  // The hall's operations with the windows beside the seats.
  void CreateSeats(int count);
  void DeleteSeats();
  void ResetMachines();
  // Clears every play log and analysis window, the slump chart and the
  // grid's counters.
  void ResetData();
  void RefreshGrid();
  std::int64_t SumMedals() const;
  void RefreshAnalysisWindows();
  // Hides every analysis window; each keeps its contents.
  void CloseAnalysisWindows();

  // The dialogs, created once at start-up and reused for every opening.
  void SetDialogs(SeatDialog* seatDialog, SeatCountDialog* seatCountDialog, AboutDialog* about);

  // Hall files (`orvelsim FILE.orvelhall` opens one through it), the seed
  // of fresh runs and the exports.
  HallFiles& files() { return *files_; }
  const HallFiles& files() const { return *files_; }

  Hall& hall() { return hall_; }
  const Hall& hall() const { return hall_; }
  AnalysisWindow* analysisWindow(int seat) const { return analysisWindows_.at(static_cast<std::size_t>(seat)); }
  bool stopped() const { return !run_->running(); }
  bool running() const { return run_->running(); }
  // The hall game the run plays next; 0 when Idle.
  int resumeGame() const { return run_->nextGame(); }
  const HallGridModel& grid() const { return *gridModel_; }
  // The hall's gain in medals after every hall game of the run so far.
  const HallSlump& slump() const { return run_->slump(); }
  // The grid's current row, 1 for seat 1; 0 when none.
  int currentGridRow() const;
  QMenu* popupMenu() const { return popupMenu_; }
  // The study window, made on its first opening; null before.
  StudyWindow* studyWindow() const { return studyWindow_; }
  // The chart or a shown analysis window has yet to catch up.
  bool displaysPending() const;
  // The update interval the user chose; the one in effect is at most Play数.
  int chosenInterval() const { return chosenInterval_; }

signals:
  // After hall game `game` has been played (before its refresh, if due).
  void hallGamePlayed(int game);
  // After the refresh that follows hall game `game`.
  void refreshed(int game);
  // The run has left Running: completed, stopped or failed (after the
  // error box has been closed).
  void runEnded();

protected:
  void closeEvent(QCloseEvent* event) override;  // FormClose
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
  void StartButtonClick();
  // The menu's "開始(&G)" is the Start button.
  void FileStartMenuClick();
  void ResetButtonClick();
  void UpdateTrackBarChange(int position);
  void UpSpeedEditChange();
  void PlayNumEditChange();
  void HallStringGridMouseDown(Qt::MouseButton button, int gridRow);
  // A double-click on a seat row opens its analysis window, as "解析表示".
  void HallStringGridDblClick(int gridRow);
  void DispPopupMenuClick();
  void SetPopupMenuClick();
  void SetNumEditClick();
  void StudyMenuClick();
  void FileExitMenuClick();
  void CloseAnalysisWindowsClick();
  void HelpAboutMenuClick();
  void HelpManMenuClick();
  void ToolbarInstallerClick();
  void HomePageClick();
  void AdPageClick();
  void FiguresMenuClick();
  // 表示言語: keeps the language picked for the next start and says so.
  void LanguageMenuClick(QAction* item);

private:
  // The file items, 解析値, 表示言語 and the help menu's separator beside
  // the menus of the form, all connected.
  void BuildMenus();
  void ConnectControls();
  void ConnectRun();
  void DeleteAnalysisWindows();
  // The run's refresh after hall game `game`: grid, balance, chart and
  // analysis windows.
  void ShowRefresh(int game, qint64 balance);
  // Shows the run's end (status, controls) and tells the tests. With a
  // failure: shows it in the error box first.
  void ShowRunEnd(HallRun::End end, const std::optional<QString>& failure);
  void SetRunControls(bool running);
  void SetStatus(const QString& text);
  // A text of the program's own in the error box (ShowErrorBoxText).
  void ShowErrorText(const QString& text);
  int ShownAnalysisWindows() const;
  // Whether seat `seat`'s analysis window can be shown in the memory there
  // is, with room to spare; when not, says so in the error box.
  bool WindowFitsInMemory(int seat);
  // The hall as set up now, less the seed (HallFiles adds it); none while
  // Play数 holds no valid play count.
  std::optional<HallFileData> SetUp() const;
  // A hall file's seats, play count and update interval in place of the
  // hall's, with nothing of the former hall's last run left on show.
  void ReplaceHall(const HallFileData& data);
  void UpdateModified();
  // Shows the grid cell's whole text under the pointer when it does not fit.
  bool ShowGridToolTip(QEvent* event);
  // The seed the last run started from, in the top panel.
  void ShowRunSeed();

  std::unique_ptr<Ui::HallWindow> ui_;
  Hall hall_;
  // The machine's laws, figures and value tables, computed at their first
  // use and shared by every analysis window and the 解析値 window.
  std::shared_ptr<const MachineTables> machineTables_ = std::make_shared<const MachineTables>();
  // Owned by this window as their Qt parent, which makes it their owner in
  // the window system too; DeleteAnalysisWindows deletes them early, while
  // the scheduler they take part in is still there.
  std::vector<AnalysisWindow*> analysisWindows_;
  // Brings the chart and the shown analysis windows up to date between
  // events. Declared before what takes part in it, which goes first.
  std::unique_ptr<DisplayScheduler> displays_;
  std::unique_ptr<HallRun> run_;
  std::unique_ptr<HallChart> chart_;
  std::unique_ptr<HallFiles> files_;

  HallGridModel* gridModel_ = nullptr;
  FiguresWindow* figuresWindow_ = nullptr;  // the 解析値 window, made at its first opening
  QMenu* popupMenu_ = nullptr;
  QLabel* statusPanel_ = nullptr;
  bool centred_ = false;

  SeatDialog* seatDialog_ = nullptr;
  SeatCountDialog* seatCountDialog_ = nullptr;
  AboutDialog* aboutDialog_ = nullptr;
  StudyWindow* studyWindow_ = nullptr;  // a Qt child

  // The interval last chosen on the track bar or typed; a smaller Play数
  // lowers only the one in effect (the track bar's position).
  int chosenInterval_ = HallSetup::kDefaultUpdateInterval;
  bool clampingInterval_ = false;
  // How the last run began: started at all, and from which seed (none: the clock).
  bool runSeedKnown_ = false;
  std::optional<std::uint32_t> runSeed_;
  QLabel* seedLabel_ = nullptr;
};

}  // namespace orvel
