#include "gui/hall/HallWindow.h"

#include <QApplication>
#include <QChart>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "core/io/NumberText.h"
#include "gui/analysis/FiguresWindow.h"
#include "gui/analysis/AnalysisWindow.h"
#include "gui/common/DisplayScheduler.h"
#include "gui/common/TimeSlice.h"
#include "gui/common/WindowLook.h"
#include "gui/common/ZoomChartView.h"
#include "gui/common/ErrorBox.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/Links.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/SeatCountDialog.h"
#include "gui/dialogs/SeatDialog.h"
#include "gui/hall/HallGridModel.h"
#include "gui/study/StudyWindow.h"
#include "core/hall/HallGrid.h"
#include "core/hall/MemoryBudget.h"
#include "core/io/TextToNumber.h"
#include "ui_HallWindow.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

constexpr int kDefaultSeats = HallSetup::kDefaultSeats;
constexpr std::array<int, HallGridColumn::Count> kColumnWidths{64, 36, 41, 64, 64, 64, 64, 64, 64, 64};

const QString kRunning = u"シミュレーション実行中・・・"_s;
const QString kStopped = u"シミュレーション停止"_s;
const QString kCompleted = u"シミュレーション完了"_s;

// How often a run held by a modal box looks whether the box has closed.
constexpr int kModalWaitMs = 20;

QString SeatCaption(int seat) { return u"Orvel　%1番台"_s.arg(seat + 1); }

}  // namespace

HallWindow::HallWindow(QWidget* owner) : QMainWindow(owner), ui_(std::make_unique<Ui::HallWindow>()) {
  ui_->setupUi(this);
  setFont(FormFont());
  resize(640, 684);

  // The grid: one row per seat under the caption row, whole-row selection,
  // nothing editable. The window's height goes to the grid.
  gridModel_ = new HallGridModel(this);
  QTableView* grid = ui_->HallStringGrid;
  grid->setModel(gridModel_);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setMinimumSectionSize(14);
  grid->verticalHeader()->setDefaultSectionSize(16);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->horizontalHeader()->setStretchLastSection(false);
  grid->horizontalHeader()->setMinimumSectionSize(20);
  for (int column = 0; column < HallGridColumn::Count; ++column) {
    grid->horizontalHeader()->resizeSection(column, kColumnWidths[static_cast<std::size_t>(column)]);
  }
  // The width the other columns leave goes to 稼働率, whose texts are typed
  // and may be long ("0.3333"); a text that still does not fit shows whole
  // in its tooltip.
  grid->horizontalHeader()->setSectionResizeMode(HallGridColumn::Rate, QHeaderView::Stretch);
  connect(grid, &QTableView::doubleClicked, this,
          [this](const QModelIndex& index) { HallStringGridDblClick(index.row() + 1); });
  grid->viewport()->installEventFilter(this);
  grid->horizontalHeader()->viewport()->installEventFilter(this);

  popupMenu_ = new QMenu(this);
  popupMenu_->setObjectName(u"PopupMenu"_s);
  popupMenu_->addAction(ui_->DispPopupMenu);
  popupMenu_->addSeparator();
  popupMenu_->addAction(ui_->SetPopupMenu);

  // Two panels: the run status, and an unused one with centred text.
  statusPanel_ = AddStatusPanel(ui_->StatusBar1, u"StatusPanel1"_s, 450);
  AddStatusPanel(ui_->StatusBar1, u"StatusPanel2"_s, 150, Qt::AlignCenter);

  displays_ = new DisplayScheduler(this);
  BuildChart();

  connect(ui_->StartButton, &QPushButton::clicked, this, &HallWindow::StartButtonClick);
  connect(ui_->FileStartMenu, &QAction::triggered, this, &HallWindow::FileStartMenuClick);
  connect(ui_->ResetButton, &QPushButton::clicked, this, &HallWindow::ResetButtonClick);
  connect(ui_->UpdateTrackBar, &QSlider::valueChanged, this, &HallWindow::UpdateTrackBarChange);
  connect(ui_->UpSpeedEdit, &QLineEdit::textChanged, this, &HallWindow::UpSpeedEditChange);
  connect(ui_->PlayNumEdit, &QLineEdit::textChanged, this, &HallWindow::PlayNumEditChange);
  connect(ui_->DispPopupMenu, &QAction::triggered, this, &HallWindow::DispPopupMenuClick);
  connect(ui_->SetPopupMenu, &QAction::triggered, this, &HallWindow::SetPopupMenuClick);
  connect(ui_->SetNumEdit, &QAction::triggered, this, &HallWindow::SetNumEditClick);
  connect(ui_->StudyMenu, &QAction::triggered, this, &HallWindow::StudyMenuClick);
  connect(ui_->FileExitMenu, &QAction::triggered, this, &HallWindow::FileExitMenuClick);
  connect(ui_->N1, &QAction::triggered, this, &HallWindow::CloseAnalysisWindowsClick);
  connect(ui_->HelpAboutMenu, &QAction::triggered, this, &HallWindow::HelpAboutMenuClick);
  connect(ui_->HelpManMenu, &QAction::triggered, this, &HallWindow::HelpManMenuClick);
  connect(ui_->JWord1, &QAction::triggered, this, &HallWindow::ToolbarInstallerClick);
  connect(ui_->N3, &QAction::triggered, this, &HallWindow::HomePageClick);
  connect(ui_->N4, &QAction::triggered, this, &HallWindow::AdPageClick);
  ui_->HelpMenu->insertSeparator(ui_->N3)->setObjectName(u"N2"_s);
  QAction* figures = ui_->SettingMenu->addAction(u"解析値(&A)"_s);
  figures->setObjectName(u"FiguresMenu"_s);
  connect(figures, &QAction::triggered, this, &HallWindow::FiguresMenuClick);

  CreateSeats(kDefaultSeats);
  ResetMachines();
  ResetData();
  chosenInterval_ = ui_->UpdateTrackBar->value();
  connect(&runTimer_, &QTimer::timeout, this, &HallWindow::PlaySlice);
  BuildFileMenu();
  MarkSaved();
}

HallWindow::~HallWindow() {
  runTimer_.stop();
  // The windows go before the hall whose logs they point into.
  DeleteAnalysisWindows();
}

void HallWindow::BuildChart() {
  chart_ = new QChart();
  StyleChart(chart_, u"ホール収支"_s);
  chart_->legend()->hide();
  chart_->setAnimationOptions(QChart::NoAnimation);
  gameAxis_ = AddIntegerAxis(chart_, u"play"_s, Qt::AlignBottom);
  balanceAxis_ = AddIntegerAxis(chart_, u"Medal"_s, Qt::AlignLeft);
  slumpSeries_ = new QLineSeries(chart_);
  slumpSeries_->setObjectName(u"SlumpSeries"_s);
  slumpSeries_->setPen(SlumpPen());
  chart_->addSeries(slumpSeries_);
  slumpSeries_->attachAxis(gameAxis_);
  slumpSeries_->attachAxis(balanceAxis_);
  ShowEmptySlump();
  InstallChart(ui_->SlumpChart, chart_);
  // The chart takes its turns in the same circle as the analysis windows.
  displays_->Add(chart_, [this](const TimeSlice&) {
    CatchUpChart();
    return true;
  });
  ui_->SlumpChart->AddHint(u"Label4"_s, 4);
  // Readable numbers on both axes however far the user zooms in.
  ui_->SlumpChart->KeepRoundTicks(gameAxis_, 6);
  ui_->SlumpChart->KeepRoundTicks(balanceAxis_, 6);

  // A zoomed chart stays zoomed through refreshes until the user zooms back
  // out (a right-click without dragging).
  connect(ui_->SlumpChart, &ZoomChartView::userChangedRange, this, [this] {
    zoomed_ = true;
    DrawChartRange(gameAxis_->min(), gameAxis_->max());
  });
  connect(ui_->SlumpChart, &ZoomChartView::userResetRange, this, [this] {
    zoomed_ = false;
    CatchUpChart();
  });
}

// ---- the hall model with the windows beside it ----

void HallWindow::CreateSeats(int count) {
  DeleteAnalysisWindows();
  hall_.CreateSeats(count);
  for (int i = 0; i < hall_.SeatCount(); ++i) {
    auto* window = new AnalysisWindow(this, displays_);
    window->setWindowTitle(SeatCaption(i));
    SetFilePrefix(window, u"%1番台"_s.arg(i + 1));
    analysisWindows_.push_back(window);
  }
}

void HallWindow::DeleteSeats() {
  // Windows first: they read their seat's log when shown.
  DeleteAnalysisWindows();
  hall_.DeleteSeats();
}

void HallWindow::DeleteAnalysisWindows() {
  // Deleting a child takes it out of its parent's children at once.
  qDeleteAll(analysisWindows_);
  analysisWindows_.clear();
}

void HallWindow::ResetMachines() { hall_.ResetMachines(); }

void HallWindow::ResetData() {
  // The storage goes back to the system: a finished run of millions of
  // games should not stay resident until the next one.
  slump_.Release();
  hall_.ReleaseLogs();
  for (AnalysisWindow* window : analysisWindows_) window->ClearResult();
  // A zoom into the cleared run means nothing for the next one.
  zoomed_ = false;
  ShowEmptySlump();
  RefreshGrid();
}

void HallWindow::RefreshGrid() {
  std::vector<HallGridModel::Row> rows;
  rows.reserve(static_cast<std::size_t>(hall_.SeatCount()));
  for (int seat = 0; seat < hall_.SeatCount(); ++seat) {
    const auto texts = HallGridRow(hall_, seat);
    HallGridModel::Row row;
    for (std::size_t c = 0; c < texts.size(); ++c) row[c] = ToQString(texts[c]);
    rows.push_back(std::move(row));
  }
  gridModel_->SetRows(std::move(rows));
}

std::int64_t HallWindow::SumMedals() const { return hall_.SumMedals(); }

bool HallWindow::displaysPending() const { return displays_->pending(); }

void HallWindow::RefreshAnalysisWindows() {
  for (int i = 0; i < hall_.SeatCount(); ++i) {
    // Every game the seat has logged. Within a run that is the play count
    // the grid has just been given from the machine: both start from zero
    // and every game played is logged.
    const int last = hall_.Log(i).Length() - 1;
    AnalysisWindow& window = *analysisWindows_[static_cast<std::size_t>(i)];
    const int first = window.nextGame();
    if (first <= last) {
      window.UpdateResult(first, last, hall_.Machine(i).GetLevel(), hall_.Log(i), AnalysisWindow::Display::Later);
    }
  }
}

// ---- the run ----

void HallWindow::StartButtonClick() {
  if (running()) {
    // A stop request. Made from inside a hall game, that hall game still
    // ends with its refresh; a later press resumes the same run.
    StopRun();
    return;
  }
  // The play count is read before anything changes: a text that is no
  // integer leaves the window as it was.
  const auto total = IntegerOrErrorBox(ui_->PlayNumEdit->text(), this);
  if (!total) return;
  try {
    const bool fresh = engine_.fresh();
    if (fresh) ResetData();
    // A fresh run needs all its hall games; a resumed one the rest, less
    // what its first Start has already reserved.
    const std::int64_t games = fresh ? *total : std::int64_t{engine_.total()} - engine_.nextGame();
    if (!RunFitsInMemory(games, fresh ? 0 : hall_.SpareLogBytes() + slump_.SpareBytes())) return;
    engine_.Start(*total);
    if (fresh) {
      // A fixed seed makes the run orvelsim-cli's run with the same seats.
      if (fixedSeed_) hall_.PrepareRun(fixedSeed_);
      runSeedKnown_ = true;
      runSeed_ = fixedSeed_;
      ShowRunSeed();
    }
  } catch (...) {
    ShowErrorBox(CurrentErrorMessage(), this);
    return;
  }
  ui_->PlayNumEdit->setEnabled(false);
  SetRunControls(true);
  SetStatus(kRunning);
  seatsReserved_ = 0;
  reservation_ = std::int64_t{engine_.total()} - engine_.nextGame();
  runTimer_.start(0);
}

void HallWindow::PlaySlice() {
  // A modal box holds the run until it is closed: Qt's timers fire inside
  // its event loop too. Looked at again a little later rather than at once,
  // which would keep a core busy for nothing.
  if (QApplication::activeModalWidget() != nullptr) {
    runTimer_.start(kModalWaitMs);
    return;
  }
  if (!running()) {
    runTimer_.stop();
    return;
  }
  if (runTimer_.interval() != 0) runTimer_.start(0);
  // No exception may leave this slot: Qt leaves one that crosses a
  // signal's frame undefined. A failure is shown once the window is Paused.
  std::optional<QString> failure;
  try {
    if (engine_.AtEnd()) {
      // The turn after the last hall game, and no stop came in between.
      engine_.Complete();  // the displays keep showing the finished run
      EndRun(kCompleted);
      return;
    }
    const TimeSlice slice;
    if (seatsReserved_ == 0) {
      const std::int32_t first = slump_.empty() ? engine_.nextGame() : slump_.firstGame();
      slump_.Reserve(static_cast<std::size_t>(engine_.total() - first));
    }
    while (seatsReserved_ < hall_.SeatCount() && !slice.Due()) {
      if (reservationFault) reservationFault(seatsReserved_);
      hall_.ReserveLog(seatsReserved_, reservation_);
      ++seatsReserved_;
    }
    if (seatsReserved_ < hall_.SeatCount()) return;
    do {
      PlayNextHallGame();
    } while (running() && !engine_.AtEnd() && !slice.Due());
    if (running() && engine_.AtEnd()) {
      // Completion waits for what is already queued, in order: a press made
      // during the last hall game is a stop, not the start of a new run.
      runTimer_.stop();
      QMetaObject::invokeMethod(this, &HallWindow::PlaySlice, Qt::QueuedConnection);
    }
  } catch (const std::bad_alloc&) {
    failure = u"メモリが足りません。シミュレーションを停止しました。\n"
              u"%1 台 × %2 ゲームの記録には約 %3 必要です（1台1ゲームにつき 32 バイト）。\n"
              u"リセットしてメモリを空けるか、Play数か台数を減らしてください。"_s
                  .arg(ToQString(IntText(hall_.SeatCount())), ToQString(IntText(engine_.total())),
                       ToQString(MemoryText(RunMemory(hall_.SeatCount(), engine_.total()))));
  } catch (...) {
    failure = ErrorBoxText(CurrentErrorMessage());
  }
  if (!failure) return;
  if (!running()) {
    ShowErrorBoxText(*failure, this);
    return;
  }
  // Paused at the failed hall game, which the next Start plays again. One
  // that fails at hall game 0 leaves nothing to resume: that is Idle.
  if (engine_.nextGame() == 0) {
    engine_.Reset();
  } else {
    engine_.Stop();
  }
  EndRun(kStopped, failure);
}

void HallWindow::PlayNextHallGame() {
  const int g = engine_.nextGame();
  if (hallGameFault) hallGameFault(g);
  // The interval is read afresh every hall game; refreshes fall on
  // multiples of it counted from hall game 0 of the run.
  // Room for the hall game's point before it is played (its logs make
  // theirs in PlayHallGame): running out of memory then stops the run
  // before the hall game, never half-way through it.
  slump_.MakeRoom();
  const bool refresh = engine_.PlayNext(ui_->UpdateTrackBar->value());
  const std::int64_t balance = -hall_.SumMedals();
  slump_.Append(g, balance);
  emit hallGamePlayed(g);
  if (refresh) {
    RefreshGrid();
    ui_->ProceedLabel->setText(ToQString(IntText(balance * kYenPerMedal)) + u"円"_s);
    // The chart is drawn when its turn comes: its points are handed over
    // once, however many refreshes came in between.
    displays_->MarkStale(chart_);
    RefreshAnalysisWindows();
    emit refreshed(g);
  }
}

void HallWindow::StopRun() {
  engine_.Stop();
  EndRun(kStopped);
}

void HallWindow::EndRun(const QString& status, const std::optional<QString>& failure) {
  runTimer_.stop();
  SetStatus(status);
  // Free again only when the run has completed or was reset: a paused
  // run's play count cannot change.
  ui_->PlayNumEdit->setEnabled(engine_.fresh());
  SetRunControls(false);
  if (failure) ShowErrorBoxText(*failure, this);
  emit runEnded();
}

// The menu's "開始(&G)" is the Start button.
void HallWindow::FileStartMenuClick() { StartButtonClick(); }

void HallWindow::SetRunControls(bool running) {
  ui_->StartButton->setText(running ? u"停止"_s : u"開始"_s);
  ui_->ResetButton->setEnabled(!running);
  ui_->SetNumEdit->setEnabled(!running);
  // A study plays the hall as set up, which a run under way or paused is not.
  ui_->StudyMenu->setEnabled(!running && engine_.fresh());
  UpdateFileActions();
}

void HallWindow::SetStatus(const QString& text) { statusPanel_->setText(text); }

bool HallWindow::RunFitsInMemory(std::int64_t games, std::uint64_t reserved) {
  const std::uint64_t logs = RunMemory(hall_.SeatCount(), games);
  const std::uint64_t logsNeed = logs > reserved ? logs - reserved : 0;
  // Beside the logs: the rows the shown analysis windows take in as the run
  // goes, room for one more window of the whole run to be opened afterwards
  // (one past what fits is refused when it is opened), and the headroom.
  std::uint64_t besides = kWindowHeadroom + AnalysisWindowMemory(engine_.nextGame() + games, false);
  for (const AnalysisWindow* window : analysisWindows_) {
    if (window->isVisible()) besides += AnalysisWindowMemory(games, true);
  }
  const std::optional<std::uint64_t> available = AvailableMemory();
  if (!available || logsNeed + besides <= *available) return true;
  ShowErrorBoxText(
      u"メモリが足りません。\n"
      u"%1 台 × %2 ゲームの記録には約 %3 必要で（1台1ゲームにつき 32 バイト）、"
      u"解析ウィンドウなどに約 %4 を残しますが、使えるメモリは約 %5 です。\n"
      u"Play数か台数を減らしてください。"_s.arg(ToQString(IntText(hall_.SeatCount())), ToQString(IntText(games)),
                                                ToQString(MemoryText(logsNeed)), ToQString(MemoryText(besides)),
                                                ToQString(MemoryText(*available))),
      this);
  return false;
}

bool HallWindow::WindowFitsInMemory(int seat) {
  const AnalysisWindow& window = *analysisWindows_[static_cast<std::size_t>(seat)];
  const std::uint64_t need =
      AnalysisWindowMemory(hall_.Log(seat).Length() - window.analysis().rowsEnd(), window.isBuilt());
  const std::optional<std::uint64_t> available = AvailableMemory();
  if (!available || need + kWindowHeadroom <= *available) return true;
  ShowErrorBoxText(
      u"メモリが足りないため、%1番台の解析ウィンドウを開けません。\n"
      u"開くには約 %2 必要ですが、使えるメモリは約 %3 です"
      u"（ほかに %4 を残しておきます）。\n"
      u"リセットしてメモリを空けるか、Play数か台数を減らしてください。"_s.arg(
          ToQString(IntText(seat + 1)), ToQString(MemoryText(need)), ToQString(MemoryText(*available)),
          ToQString(MemoryText(kWindowHeadroom))),
      this);
  return false;
}

void HallWindow::ShowEmptySlump() {
  slumpSeries_->clear();
  SetRangeWithRoundTicks(gameAxis_, 0, 1);
  SetRangeWithRoundTicks(balanceAxis_, 0, 1);
}

void HallWindow::CatchUpChart() {
  if (slump_.empty()) {
    ShowEmptySlump();
    return;
  }
  if (zoomed_) {
    DrawChartRange(gameAxis_->min(), gameAxis_->max());
    return;
  }
  // Both axes scaled to the points.
  const double first = slump_.firstGame(), last = slump_.lastGame();
  SetRangeWithRoundTicks(gameAxis_, first, last);
  SetRangeWithRoundTicks(balanceAxis_, static_cast<double>(slump_.lowest()), static_cast<double>(slump_.highest()));
  DrawChartRange(first, last);
}

void HallWindow::DrawChartRange(double from, double to) {
  // One lowest and one highest point per two pixel columns: the line is
  // two pixels wide.
  const auto buckets = static_cast<std::size_t>(std::max(100, ui_->SlumpChart->width() / 2));
  QList<QPointF> line;
  for (const std::size_t i : slump_.Visible(from, to, buckets)) {
    line.append(QPointF(slump_.firstGame() + static_cast<double>(i), static_cast<double>(slump_[i])));
  }
  slumpSeries_->replace(line);
}

// ---- update interval and play count ----

void HallWindow::UpdateTrackBarChange(int position) {
  // A position the play count forced is not the user's choice.
  if (!clampingInterval_) chosenInterval_ = position;
  const QString text = QString::number(position);
  if (ui_->UpSpeedEdit->text() != text) ui_->UpSpeedEdit->setText(text);
  UpdateModified();
}

void HallWindow::UpSpeedEditChange() {
  // No integer: the rest of the handler does not run, the track bar stays.
  const auto typed = IntegerInRangeOrErrorBox(ui_->UpSpeedEdit->text(), 1, ui_->UpdateTrackBar->maximum(),
                                              u"更新間隔が不正です。"_s, this);
  if (!typed) return;
  if (!typed->inRange && ui_->UpSpeedEdit->text() != u"1"_s) ui_->UpSpeedEdit->setText(u"1"_s);
  ui_->UpdateTrackBar->setValue(typed->inRange ? typed->value : 1);
}

void HallWindow::PlayNumEditChange() {
  const auto typed = IntegerInRangeOrErrorBox(ui_->PlayNumEdit->text(), 1, std::numeric_limits<std::int32_t>::max(),
                                              u"Play数は、1以上にしてください。"_s, this);
  if (!typed) return;
  if (!typed->inRange && ui_->PlayNumEdit->text() != u"1"_s) ui_->PlayNumEdit->setText(u"1"_s);
  // The interval in effect never exceeds the play count: a maximum below the
  // position pulls the position, and the edit with it. Typing a play count
  // passes through smaller numbers ("2" on the way to "2000000"), so the
  // interval the user chose comes back as far as the new maximum allows.
  const int maximum = typed->inRange ? typed->value : 1;
  clampingInterval_ = true;
  ui_->UpdateTrackBar->setMaximum(maximum);
  ui_->UpdateTrackBar->setValue(std::min(chosenInterval_, maximum));
  clampingInterval_ = false;
  UpdateModified();
}

// ---- reset, popup menu, closing ----

void HallWindow::ResetButtonClick() {
  if (running()) return;  // its button is disabled then
  engine_.Reset();
  ResetMachines();
  ResetData();
  ui_->PlayNumEdit->setEnabled(true);
  ui_->StudyMenu->setEnabled(true);
  UpdateFileActions();
}

int HallWindow::currentGridRow() const {
  const QModelIndex current = ui_->HallStringGrid->currentIndex();
  return current.isValid() ? current.row() + 1 : 0;
}

void HallWindow::HallStringGridMouseDown(Qt::MouseButton button, int gridRow) {
  ui_->SetPopupMenu->setEnabled(engine_.fresh());
  if (button != Qt::RightButton) return;
  if (gridRow >= 1 && gridRow <= hall_.SeatCount()) {
    ui_->HallStringGrid->setCurrentIndex(gridModel_->index(gridRow - 1, 0));
    ui_->DispPopupMenu->setEnabled(true);
  } else {
    // The caption row, or below the last row: nothing to act on.
    ui_->DispPopupMenu->setEnabled(false);
    ui_->SetPopupMenu->setEnabled(false);
  }
}

void HallWindow::HallStringGridDblClick(int gridRow) {
  if (gridRow < 1 || gridRow > hall_.SeatCount()) return;
  ui_->HallStringGrid->setCurrentIndex(gridModel_->index(gridRow - 1, 0));
  DispPopupMenuClick();
}

void HallWindow::DispPopupMenuClick() {
  const int row = currentGridRow();
  if (row < 1 || row > hall_.SeatCount()) return;
  AnalysisWindow* window = analysisWindows_[static_cast<std::size_t>(row - 1)];
  if (!window->isVisible() && !WindowFitsInMemory(row - 1)) return;
  window->show();
  window->raise();
  window->activateWindow();
}

void HallWindow::SetDialogs(SeatDialog* seatDialog, SeatCountDialog* seatCountDialog, AboutDialog* about) {
  seatDialog_ = seatDialog;
  seatCountDialog_ = seatCountDialog;
  aboutDialog_ = about;
}

void HallWindow::SetPopupMenuClick() {
  // Only with no run under way and none paused: the popup item is disabled
  // otherwise, and the handler will not act on a stale enabling either.
  const int row = currentGridRow();
  if (!seatDialog_ || !engine_.fresh() || row < 1 || row > hall_.SeatCount()) return;
  seatDialog_->setWindowTitle(u"%1番台設定"_s.arg(row));
  seatDialog_->setTexts(gridModel_->Cell(row - 1, HallGridColumn::Level),
                         gridModel_->Cell(row - 1, HallGridColumn::Rate));
  seatDialog_->exec();
  if (!seatDialog_->accepted) return;
  // The dialog has checked both texts already; should one still be refused,
  // the seat stays as it was and the error goes to the error box.
  hall_.SetSeat(row - 1, StrToInt(seatDialog_->levelText().toStdString()),
                seatDialog_->workText().toStdString());
  ResetData();
  UpdateModified();
}

void HallWindow::SetNumEditClick() {
  if (!seatCountDialog_ || running()) return;
  seatCountDialog_->machineCount = hall_.SeatCount();
  seatCountDialog_->exec();
  if (!seatCountDialog_->accepted) return;
  // A paused run goes on with the new seats at its next hall game.
  DeleteSeats();
  CreateSeats(seatCountDialog_->machineCount);
  ResetMachines();
  ResetData();
  UpdateModified();
}

// The study window with the hall as it is set up now: its seats' settings
// and rates, and Play数 hall games a day.
void HallWindow::StudyMenuClick() {
  if (!engine_.fresh()) return;  // its item is disabled then
  const auto games = IntegerOrErrorBox(ui_->PlayNumEdit->text(), this);
  if (!games) return;
  if (*games < 1) {
    ShowErrorDialog(u"Play数は、1以上にしてください。"_s, this);
    return;
  }
  StudyPlan plan;
  plan.games = *games;
  plan.seats = SeatSetups(hall_);
  if (!studyWindow_) studyWindow_ = new StudyWindow(this);
  if (!studyWindow_->busy()) {
    studyWindow_->SetPlan(plan);
    // The seed dialog's seed, so that day 0 of the study is the window's
    // own seeded run; without one, the clock's.
    studyWindow_->SetFixedSeed(fixedSeed_);
  }
  studyWindow_->show();
  studyWindow_->raise();
  studyWindow_->activateWindow();
}

void HallWindow::FileExitMenuClick() { close(); }

void HallWindow::CloseAnalysisWindowsClick() { CloseAnalysisWindows(); }

void HallWindow::CloseAnalysisWindows() {
  for (AnalysisWindow* window : analysisWindows_) window->close();
}

void HallWindow::HelpAboutMenuClick() {
  if (aboutDialog_) aboutDialog_->exec();
}

void HallWindow::HelpManMenuClick() {
  const QString manual = QDir(QCoreApplication::applicationDirPath()).filePath(links::ManualFile());
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(manual))) return;
  // Nothing on the desktop could open it: the user is told where the
  // manual is, to open it some other way.
  const QString where = QDir::toNativeSeparators(manual);
  ShowErrorDialog(
      QFileInfo::exists(manual)
          ? u"取扱説明書を開けませんでした（開くブラウザが見つかりません）。\n取扱説明書は %1 です。"_s.arg(where)
          : u"取扱説明書が見つかりません。\n%1 にあるはずのファイルです。"_s.arg(where),
      this);
}

void HallWindow::ToolbarInstallerClick() {
  // Handed on as the desktop shell would: the file beside the executable
  // with its parameters; nothing is shown when it is missing.
  QProcess::startDetached(QDir(QCoreApplication::applicationDirPath()).filePath(links::ToolbarInstaller()),
                          {u"PZ481902"_s, u"1"_s});
}

void HallWindow::HomePageClick() { QDesktopServices::openUrl(QUrl(links::HomePage())); }

void HallWindow::AdPageClick() { QDesktopServices::openUrl(QUrl(links::AdPage())); }

void HallWindow::FiguresMenuClick() {
  // Made at the first opening: its figures take a moment to compute.
  if (!figuresWindow_) {
    figuresWindow_ = new FiguresWindow(this);
    CentreOnScreen(figuresWindow_);
  }
  figuresWindow_->show();
  figuresWindow_->raise();
  figuresWindow_->activateWindow();
}

bool HallWindow::ShowGridToolTip(QEvent* event) {
  const auto* help = static_cast<QHelpEvent*>(event);  // a ToolTip event is always a QHelpEvent
  QTableView* grid = ui_->HallStringGrid;
  const QModelIndex index = grid->indexAt(help->pos());
  const QString text = index.isValid() ? index.data().toString() : QString();
  // The room the view leaves its text: the cell less the style's margins.
  const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
  if (text.isEmpty() || grid->fontMetrics().horizontalAdvance(text) + margin <= grid->visualRect(index).width()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, grid->viewport(), grid->visualRect(index));
  }
  return true;
}

bool HallWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip && watched == ui_->HallStringGrid->viewport()) return ShowGridToolTip(event);
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);  // a press is always a QMouseEvent
    const bool onHeader = watched == ui_->HallStringGrid->horizontalHeader()->viewport();
    int gridRow = 0;
    if (!onHeader) {
      const QModelIndex index = ui_->HallStringGrid->indexAt(mouse->position().toPoint());
      gridRow = index.isValid() ? index.row() + 1 : -1;
    }
    HallStringGridMouseDown(mouse->button(), gridRow);
    if (mouse->button() == Qt::RightButton) {
      popupMenu_->popup(mouse->globalPosition().toPoint());
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void HallWindow::closeEvent(QCloseEvent* event) {
  // Unsaved changes first: キャンセル keeps the window, and a run goes on
  // (it waits while the question is open).
  if (!MaybeSaveChanges()) {
    event->ignore();
    return;
  }
  // A run stops after its current hall game (this may come from inside
  // one); the application ends when control is back in the event loop.
  if (running()) StopRun();
  QMainWindow::closeEvent(event);
}

void HallWindow::showEvent(QShowEvent* event) {
  if (!centred_) {
    CentreOnScreen(this);
    centred_ = true;
  }
  QMainWindow::showEvent(event);
}

}  // namespace orvel
