#include "gui/hall/HallWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <tuple>

#include "core/hall/HallGrid.h"
#include "core/hall/MemoryBudget.h"
#include "core/io/NumberText.h"
#include "core/io/TextToNumber.h"
#include "gui/analysis/AnalysisWindow.h"
#include "gui/analysis/FiguresWindow.h"
#include "gui/common/ApplicationTitle.h"
#include "gui/common/CoreTexts.h"
#include "gui/common/DisplayScheduler.h"
#include "gui/common/ErrorBox.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/GuardedHandler.h"
#include "gui/common/Language.h"
#include "gui/common/Links.h"
#include "gui/common/WindowLook.h"
#include "gui/common/ZoomChartView.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/SeatCountDialog.h"
#include "gui/dialogs/SeatDialog.h"
#include "gui/hall/HallChart.h"
#include "gui/hall/HallFiles.h"
#include "gui/hall/HallGridModel.h"
#include "gui/study/StudyWindow.h"
#include "ui_HallWindow.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

constexpr int kDefaultSeats = HallSetup::kDefaultSeats;
constexpr std::array<int, HallGridColumn::Count> kColumnWidths{64, 36, 41, 64, 64, 64, 64, 64, 64, 64};

constexpr const char* kRunning = QT_TRANSLATE_NOOP("orvel::HallWindow", "シミュレーション実行中・・・");
constexpr const char* kStopped = QT_TRANSLATE_NOOP("orvel::HallWindow", "シミュレーション停止");
constexpr const char* kCompleted = QT_TRANSLATE_NOOP("orvel::HallWindow", "シミュレーション完了");

}  // namespace

QString SeatCaption(int seat) { return HallWindow::tr("Orvel　%1番台").arg(seat + 1); }

HallWindow::HallWindow(QWidget* owner, HallRun::Faults faults)
    : QMainWindow(owner), ui_(std::make_unique<Ui::HallWindow>()) {
  ui_->setupUi(this);
  setFont(FormFont());
  resize(640, 684);
  // Room for texts longer than the design's (a translation's): 精 and 粗
  // stay under the ends of the track bar.
  for (QLabel* label : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label6}) WidenToText(label);
  WidenToText(ui_->Label5, Qt::RightEdge);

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
  // A caption longer than the design's column (a translation's) widens it.
  const QFontMetrics captions(grid->horizontalHeader()->font());
  const int captionMargin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid) + 4;
  for (int column = 0; column < HallGridColumn::Count; ++column) {
    const int caption = captions.horizontalAdvance(gridModel_->headerData(column, Qt::Horizontal).toString());
    grid->horizontalHeader()->resizeSection(
        column, std::max(kColumnWidths[static_cast<std::size_t>(column)], caption + captionMargin));
  }
  // The width the other columns leave goes to 稼働率, whose texts are typed
  // and may be long ("0.3333"); a text that still does not fit shows whole
  // in its tooltip.
  grid->horizontalHeader()->setSectionResizeMode(HallGridColumn::Rate, QHeaderView::Stretch);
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
  // Below the play count, where the top panel has room.
  seedLabel_ = new QLabel(ui_->TopPanel);
  seedLabel_->setObjectName(u"SeedLabel"_s);
  seedLabel_->setGeometry(8, 34, 176, 16);
  seedLabel_->setToolTip(tr("最後の実行の乱数シード（ファイル → 乱数シードで固定できます）"));

  // The defaults every program starts from, rather than the design's.
  ui_->PlayNumEdit->setText(QString::number(HallSetup::kDefaultGames));
  ui_->UpdateTrackBar->setMaximum(HallSetup::kDefaultGames);
  ui_->UpdateTrackBar->setValue(HallSetup::kDefaultUpdateInterval);

  displays_ = std::make_unique<DisplayScheduler>();
  run_ = std::make_unique<HallRun>(hall_, std::move(faults));
  run_->SetInterval(ui_->UpdateTrackBar->value());
  chart_ = std::make_unique<HallChart>(ui_->SlumpChart, run_->slump(), *displays_);
  files_ = std::make_unique<HallFiles>(
      HallFiles::Window{this, [this] { return SetUp(); }, [this](const HallFileData& data) { ReplaceHall(data); }},
      hall_, *run_, *gridModel_, ui_->SlumpChart);

  BuildMenus();
  ConnectControls();
  ConnectRun();

  CreateSeats(kDefaultSeats);
  ResetMachines();
  ResetData();
  chosenInterval_ = ui_->UpdateTrackBar->value();
  files_->MarkSaved();
}

HallWindow::~HallWindow() {
  // The windows go before the hall whose logs they point into, and before
  // the scheduler they take part in.
  DeleteAnalysisWindows();
}

void HallWindow::BuildMenus() {
  files_->AddMenuItems(ui_->FileMenu, ui_->FileStartMenu);
  ui_->FileMenu->insertSeparator(ui_->FileExitMenu);
  QAction* figures = ui_->SettingMenu->addAction(tr("解析値(&A)"));
  figures->setObjectName(u"FiguresMenu"_s);
  ui_->HelpMenu->insertSeparator(ui_->N3)->setObjectName(u"N2"_s);

  // The language of the windows, from the next start. The Japanese menu
  // names itself in English too, and each item names its language in that
  // language: a user who reads only one finds it.
  ui_->SettingMenu->addSeparator();
  QMenu* language = ui_->SettingMenu->addMenu(tr("表示言語 / Language(&L)"));
  language->setObjectName(u"LanguageMenu"_s);
  auto* languages = new QActionGroup(language);
  const Language next = SavedLanguage().value_or(ShownLanguage());
  for (const auto& [each, name, objectName] : {std::tuple{Language::Japanese, u"日本語"_s, u"LanguageJapaneseMenu"_s},
                                               std::tuple{Language::English, u"English"_s, u"LanguageEnglishMenu"_s}}) {
    QAction* item = language->addAction(name);
    item->setObjectName(objectName);
    item->setCheckable(true);
    item->setChecked(each == next);
    item->setData(LanguageCode(each));
    languages->addAction(item);
  }
  connect(languages, &QActionGroup::triggered, this, Guarded(this, &HallWindow::LanguageMenuClick));

  connect(ui_->FileStartMenu, &QAction::triggered, this, Guarded(this, &HallWindow::FileStartMenuClick));
  connect(ui_->FileExitMenu, &QAction::triggered, this, Guarded(this, &HallWindow::FileExitMenuClick));
  connect(ui_->SetNumEdit, &QAction::triggered, this, Guarded(this, &HallWindow::SetNumEditClick));
  connect(ui_->StudyMenu, &QAction::triggered, this, Guarded(this, &HallWindow::StudyMenuClick));
  connect(figures, &QAction::triggered, this, Guarded(this, &HallWindow::FiguresMenuClick));
  connect(ui_->N1, &QAction::triggered, this, Guarded(this, &HallWindow::CloseAnalysisWindowsClick));
  connect(ui_->HelpAboutMenu, &QAction::triggered, this, Guarded(this, &HallWindow::HelpAboutMenuClick));
  connect(ui_->HelpManMenu, &QAction::triggered, this, Guarded(this, &HallWindow::HelpManMenuClick));
  connect(ui_->JWord1, &QAction::triggered, this, Guarded(this, &HallWindow::ToolbarInstallerClick));
  connect(ui_->N3, &QAction::triggered, this, Guarded(this, &HallWindow::HomePageClick));
  connect(ui_->N4, &QAction::triggered, this, Guarded(this, &HallWindow::AdPageClick));
  connect(ui_->DispPopupMenu, &QAction::triggered, this, Guarded(this, &HallWindow::DispPopupMenuClick));
  connect(ui_->SetPopupMenu, &QAction::triggered, this, Guarded(this, &HallWindow::SetPopupMenuClick));
}

void HallWindow::ConnectControls() {
  connect(ui_->StartButton, &QPushButton::clicked, this, Guarded(this, &HallWindow::StartButtonClick));
  connect(ui_->ResetButton, &QPushButton::clicked, this, Guarded(this, &HallWindow::ResetButtonClick));
  connect(ui_->UpdateTrackBar, &QSlider::valueChanged, run_.get(), &HallRun::SetInterval);
  connect(ui_->UpdateTrackBar, &QSlider::valueChanged, this, Guarded(this, &HallWindow::UpdateTrackBarChange));
  connect(ui_->UpSpeedEdit, &QLineEdit::textChanged, this, Guarded(this, &HallWindow::UpSpeedEditChange));
  connect(ui_->PlayNumEdit, &QLineEdit::textChanged, this, Guarded(this, &HallWindow::PlayNumEditChange));
  connect(ui_->HallStringGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    CallGuarded(this, [this, &index] { HallStringGridDblClick(index.row() + 1); });
  });
}

void HallWindow::ConnectRun() {
  connect(run_.get(), &HallRun::hallGamePlayed, this, &HallWindow::hallGamePlayed);
  connect(run_.get(), &HallRun::refreshDue, this, &HallWindow::ShowRefresh);
  connect(run_.get(), &HallRun::ended, this, Guarded(this, &HallWindow::ShowRunEnd));
  connect(run_.get(), &HallRun::failedAfterEnd, this, Guarded(this, &HallWindow::ShowErrorText));
  connect(run_.get(), &HallRun::refused, this, Guarded(this, &HallWindow::ShowErrorText));
}

// ---- the hall model with the windows beside it ----

void HallWindow::CreateSeats(int count) {
  DeleteAnalysisWindows();
  hall_.CreateSeats(count);
  for (int i = 0; i < hall_.SeatCount(); ++i) {
    auto* window = new AnalysisWindow(this, *displays_, machineTables_);
    window->setWindowTitle(SeatCaption(i));
    SetFilePrefix(window, tr("%1番台").arg(i + 1));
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
  run_->ReleaseSlump();
  hall_.ReleaseLogs();
  for (AnalysisWindow* window : analysisWindows_) window->ClearResult();
  chart_->Clear();
  RefreshGrid();
}

void HallWindow::RefreshGrid() {
  std::vector<HallGridModel::Row> rows;
  rows.reserve(static_cast<std::size_t>(hall_.SeatCount()));
  for (int seat = 0; seat < hall_.SeatCount(); ++seat) {
    const auto texts = HallGridRow(hall_, seat);
    HallGridModel::Row row;
    for (std::size_t c = 0; c < texts.size(); ++c) row[c] = ToQString(texts[c]);
    // The mode by name; the rest are numbers and the rate as typed.
    row[HallGridColumn::Mode] = CoreText(texts[HallGridColumn::Mode]);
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
      window.UpdateResult(first, last, hall_.Machine(i).GetLevel(), hall_.Log(i));
    }
  }
}

int HallWindow::ShownAnalysisWindows() const {
  return static_cast<int>(std::count_if(analysisWindows_.begin(), analysisWindows_.end(),
                                        [](const AnalysisWindow* window) { return window->isVisible(); }));
}

// ---- the run ----

void HallWindow::StartButtonClick() {
  if (running()) {
    // A stop request. Made from inside a hall game, that hall game still
    // ends with its refresh; a later press resumes the same run.
    run_->Stop();
    return;
  }
  // The play count is read before anything changes: a text that is no
  // integer leaves the window as it was.
  const auto total = IntegerOrErrorBox(ui_->PlayNumEdit->text(), this);
  if (!total) return;
  // Anything thrown from here on (too little memory to set the run up)
  // goes to the error box before the controls change.
  const bool fresh = run_->fresh();
  if (fresh) ResetData();
  // Refused: the run has said why.
  if (!run_->Start(*total, files_->fixedSeed(), ShownAnalysisWindows())) return;
  if (fresh) {
    runSeedKnown_ = true;
    runSeed_ = files_->fixedSeed();
    ShowRunSeed();
  }
  ui_->PlayNumEdit->setEnabled(false);
  SetRunControls(true);
  SetStatus(tr(kRunning));
}

void HallWindow::ShowRefresh(int game, qint64 balance) {
  // No exception may leave a slot: a refresh that fails (too little memory
  // for a window's rows) goes back to the run, which stops as if the hall
  // game had failed.
  try {
    RefreshGrid();
    ui_->ProceedLabel->setText(tr("%1円").arg(ToQString(IntText(balance * kYenPerMedal))));
    // The chart is drawn when its turn comes: its points are handed over
    // once, however many refreshes came in between.
    chart_->MarkStale();
    RefreshAnalysisWindows();
    emit refreshed(game);
  } catch (...) {
    run_->FailRefresh(std::current_exception());
  }
}

void HallWindow::ShowRunEnd(HallRun::End end, const std::optional<QString>& failure) {
  SetStatus(tr(end == HallRun::End::Completed ? kCompleted : kStopped));
  // Free again only when the run has completed or was reset: a paused
  // run's play count cannot change.
  ui_->PlayNumEdit->setEnabled(run_->fresh());
  SetRunControls(false);
  if (failure) ShowErrorBoxText(*failure, this);
  emit runEnded();
}

// The menu's "開始(&G)" is the Start button.
void HallWindow::FileStartMenuClick() { StartButtonClick(); }

void HallWindow::SetRunControls(bool running) {
  ui_->StartButton->setText(running ? tr("停止") : tr("開始"));
  ui_->ResetButton->setEnabled(!running);
  ui_->SetNumEdit->setEnabled(!running);
  // A study plays the hall as set up, which a run under way or paused is not.
  ui_->StudyMenu->setEnabled(!running && run_->fresh());
  files_->UpdateActions();
}

void HallWindow::SetStatus(const QString& text) { statusPanel_->setText(text); }

void HallWindow::ShowErrorText(const QString& text) { ShowErrorBoxText(text, this); }

bool HallWindow::WindowFitsInMemory(int seat) {
  const AnalysisWindow& window = *analysisWindows_[static_cast<std::size_t>(seat)];
  const std::uint64_t need =
      AnalysisWindowMemory(hall_.Log(seat).Length() - window.analysis().rowsEnd(), window.isBuilt());
  const std::optional<std::uint64_t> available = AvailableMemory();
  if (!available || need + kWindowHeadroom <= *available) return true;
  ShowErrorBoxText(tr("メモリが足りないため、%1番台の解析ウィンドウを開けません。\n"
                      "開くには約 %2 必要ですが、使えるメモリは約 %3 です"
                      "（ほかに %4 を残しておきます）。\n"
                      "リセットしてメモリを空けるか、Play数か台数を減らしてください。")
                       .arg(ToQString(IntText(seat + 1)), ToQString(MemoryText(need)),
                            ToQString(MemoryText(*available)), ToQString(MemoryText(kWindowHeadroom))),
                   this);
  return false;
}

// ---- the hall as a file holds it ----

std::optional<HallFileData> HallWindow::SetUp() const {
  const auto playCount = TryStrToInt(ui_->PlayNumEdit->text().toStdString());
  if (!playCount || *playCount < 1) return std::nullopt;
  HallFileData data;
  data.games = *playCount;
  data.updateInterval = std::min(ui_->UpdateTrackBar->value(), *playCount);
  data.seats = SeatSetups(hall_);
  return data;
}

void HallWindow::ReplaceHall(const HallFileData& data) {
  DeleteSeats();
  CreateSeats(static_cast<int>(data.seats.size()));
  ResetMachines();
  for (int seat = 0; seat < hall_.SeatCount(); ++seat) {
    const SeatSetup& s = data.seats[static_cast<std::size_t>(seat)];
    hall_.SetSeat(seat, s.level, s.rate);
  }
  ResetData();
  ui_->PlayNumEdit->setText(QString::number(data.games));
  ui_->UpdateTrackBar->setValue(data.updateInterval);
  // Nothing of the former hall's last run is left on show.
  ui_->ProceedLabel->clear();
  SetStatus(QString());
  runSeedKnown_ = false;
  ShowRunSeed();
}

void HallWindow::UpdateModified() { files_->UpdateModified(); }

void HallWindow::ShowRunSeed() {
  if (!runSeedKnown_) {
    seedLabel_->clear();
  } else {
    seedLabel_->setText(runSeed_ ? tr("シード：%1").arg(*runSeed_) : tr("シード：時計"));
  }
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
                                              tr("更新間隔が不正です。"), this);
  if (!typed) return;
  if (!typed->inRange && ui_->UpSpeedEdit->text() != u"1"_s) ui_->UpSpeedEdit->setText(u"1"_s);
  ui_->UpdateTrackBar->setValue(typed->inRange ? typed->value : 1);
}

void HallWindow::PlayNumEditChange() {
  const auto typed = IntegerInRangeOrErrorBox(ui_->PlayNumEdit->text(), 1, std::numeric_limits<std::int32_t>::max(),
                                              tr("Play数は、1以上にしてください。"), this);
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
  run_->Reset();
  ResetMachines();
  ResetData();
  ui_->PlayNumEdit->setEnabled(true);
  ui_->StudyMenu->setEnabled(true);
  files_->UpdateActions();
}

int HallWindow::currentGridRow() const {
  const QModelIndex current = ui_->HallStringGrid->currentIndex();
  return current.isValid() ? current.row() + 1 : 0;
}

void HallWindow::HallStringGridMouseDown(Qt::MouseButton button, int gridRow) {
  ui_->SetPopupMenu->setEnabled(run_->fresh());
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
  if (!seatDialog_ || !run_->fresh() || row < 1 || row > hall_.SeatCount()) return;
  seatDialog_->setWindowTitle(tr("%1番台設定").arg(row));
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
  if (!run_->fresh()) return;  // its item is disabled then
  const auto games = IntegerOrErrorBox(ui_->PlayNumEdit->text(), this);
  if (!games) return;
  if (*games < 1) {
    ShowErrorDialog(tr("Play数は、1以上にしてください。"), this);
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
    studyWindow_->SetFixedSeed(files_->fixedSeed());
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
  const QString manual = QDir(QCoreApplication::applicationDirPath()).filePath(links::ManualFile(ShownLanguage()));
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(manual))) return;
  // Nothing on the desktop could open it: the user is told where the
  // manual is, to open it some other way.
  const QString where = QDir::toNativeSeparators(manual);
  ShowErrorDialog(
      QFileInfo::exists(manual)
          ? tr("取扱説明書を開けませんでした（開くブラウザが見つかりません）。\n取扱説明書は %1 です。").arg(where)
          : tr("取扱説明書が見つかりません。\n%1 にあるはずのファイルです。").arg(where),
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
    figuresWindow_ = new FiguresWindow(this, machineTables_);
    CentreOnScreen(figuresWindow_);
  }
  figuresWindow_->show();
  figuresWindow_->raise();
  figuresWindow_->activateWindow();
}

void HallWindow::LanguageMenuClick(QAction* item) {
  const auto picked = LanguageOfCode(item->data().toString());
  if (!picked) return;
  if (!SaveLanguage(*picked)) {
    // The check mark goes back to the language the next start will show.
    for (QAction* each : item->actionGroup()->actions()) {
      each->setChecked(LanguageOfCode(each->data().toString()) == SavedLanguage().value_or(ShownLanguage()));
    }
    ShowErrorDialog(
        tr("設定を保存できません（%1 に書き込めません）。\n表示言語は変わりません。").arg(QSettings().fileName()),
        this);
    return;
  }
  if (*picked == ShownLanguage()) return;
  // Said in the language picked: the user may read only that one.
  const char* said =
      *picked == Language::English
          ? QT_TRANSLATE_NOOP("orvel::HallWindow",
                              "表示言語を英語にしました。次にOrvelsimホールを起動したときから英語で表示します。")
          : QT_TRANSLATE_NOOP("orvel::HallWindow",
                              "表示言語を日本語にしました。次にOrvelsimホールを起動したときから日本語で表示します。");
  QMessageBox box(QMessageBox::Information, ApplicationTitle(), TextIn(*picked, "orvel::HallWindow", said),
                  QMessageBox::Ok, this);
  box.setObjectName(u"LanguageBox"_s);
  box.exec();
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
  if (!files_->MaybeSaveChanges()) {
    event->ignore();
    return;
  }
  // A run stops after its current hall game (this may come from inside
  // one); the application ends when control is back in the event loop.
  if (running()) run_->Stop();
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
