// The hall window's files: hall files (open, save, recent), the seed of its
// runs and the exports. The formats themselves are the core's, shared with
// orvelsim-cli.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSlider>

#include <filesystem>

#include "core/hall/HallExport.h"
#include "core/hall/HallFile.h"
#include "core/io/TextToNumber.h"
#include "gui/common/ApplicationTitle.h"
#include "gui/common/ChartPicture.h"
#include "gui/common/ErrorBox.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/ListCsv.h"
#include "gui/dialogs/SeedDialog.h"
#include "gui/dialogs/SeatCountDialog.h"
#include "gui/hall/HallGridModel.h"
#include "gui/hall/HallWindow.h"
#include "ui_HallWindow.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

constexpr int kRecentFiles = 6;
const QString kRecentKey = u"recentHallFiles"_s;
const QString kHallFilter = u"Orvelsimホール (*.orvelhall)"_s;

std::filesystem::path ToPath(const QString& file) {
#ifdef _WIN32
  return std::filesystem::path(file.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(file).toStdString());
#endif
}

// The recent files as the settings hold them, at most kRecentFiles: a
// settings file edited by hand or by another program may hold any number.
QStringList ReadRecentFiles(const QSettings& settings) {
  QStringList files = settings.value(kRecentKey).toStringList();
  files.removeAll(QString());
  if (files.size() > kRecentFiles) files.resize(kRecentFiles);
  return files;
}

QAction* AddAction(QMenu* menu, QAction* before, const QString& name, const QString& text) {
  auto* action = new QAction(text, menu);
  action->setObjectName(name);
  menu->insertAction(before, action);
  return action;
}

}  // namespace

void HallWindow::BuildFileMenu() {
  QMenu* file = ui_->FileMenu;
  QAction* start = ui_->FileStartMenu;
  openAction_ = AddAction(file, start, u"FileOpenMenu"_s, u"ホールを開く(&O)…"_s);
  openAction_->setShortcut(QKeySequence::Open);
  saveAction_ = AddAction(file, start, u"FileSaveMenu"_s, u"ホールを保存(&S)…"_s);
  saveAction_->setShortcut(QKeySequence::Save);
  saveAsAction_ = AddAction(file, start, u"FileSaveAsMenu"_s, u"名前を付けて保存(&A)…"_s);
  recentMenu_ = new QMenu(u"最近使ったファイル(&F)"_s, file);
  recentMenu_->setObjectName(u"FileRecentMenu"_s);
  file->insertMenu(start, recentMenu_);
  file->insertSeparator(start);
  QAction* seed = AddAction(file, start, u"FileSeedMenu"_s, u"乱数シード(&R)…"_s);
  auto* exports = new QMenu(u"エクスポート(&E)"_s, file);
  exports->setObjectName(u"FileExportMenu"_s);
  file->insertMenu(start, exports);
  QAction* grid = AddAction(exports, nullptr, u"ExportGridMenu"_s, u"台の一覧（CSV）(&T)…"_s);
  QAction* logs = AddAction(exports, nullptr, u"ExportLogsMenu"_s, u"全台のプレイ記録（CSV、フォルダへ）(&P)…"_s);
  QAction* chart = AddAction(exports, nullptr, u"ExportChartMenu"_s, u"ホール収支のグラフ（PNG/SVG）(&G)…"_s);
  file->insertSeparator(start);
  file->insertSeparator(ui_->FileExitMenu);

  connect(openAction_, &QAction::triggered, this, &HallWindow::FileOpenMenuClick);
  connect(saveAction_, &QAction::triggered, this, &HallWindow::FileSaveMenuClick);
  connect(saveAsAction_, &QAction::triggered, this, &HallWindow::FileSaveAsMenuClick);
  connect(seed, &QAction::triggered, this, &HallWindow::FileSeedMenuClick);
  connect(grid, &QAction::triggered, this, &HallWindow::ExportGridMenuClick);
  connect(logs, &QAction::triggered, this, &HallWindow::ExportLogsMenuClick);
  connect(chart, &QAction::triggered, this, &HallWindow::ExportChartMenuClick);

  seedDialog_ = new SeedDialog(this);
  // Below the play count, where the top panel has room.
  seedLabel_ = new QLabel(ui_->TopPanel);
  seedLabel_->setObjectName(u"SeedLabel"_s);
  seedLabel_->setGeometry(8, 34, 176, 16);
  seedLabel_->setToolTip(u"最後の実行の乱数シード（ファイル → 乱数シードで固定できます）"_s);
  AddChartMenu(ui_->SlumpChart);
  UpdateRecentMenu();
  UpdateTitle();
  UpdateFileActions();
}

void HallWindow::UpdateFileActions() {
  if (openAction_ == nullptr) return;  // during construction
  const bool free = engine_.fresh();
  openAction_->setEnabled(free);
  saveAction_->setEnabled(free);
  saveAsAction_->setEnabled(free);
  recentMenu_->setEnabled(free);
}

void HallWindow::UpdateTitle() {
  // "[*]" shows as "*" while the hall has unsaved changes.
  const QString title = ApplicationTitle();
  setWindowTitle(hallFile_.isEmpty() ? title + u"[*]"_s : QFileInfo(hallFile_).fileName() + u"[*] - "_s + title);
  // Exports are named after the hall file they come from.
  SetFilePrefix(this, hallFile_.isEmpty() ? QString() : QFileInfo(hallFile_).completeBaseName());
}

std::optional<HallFileData> HallWindow::HallData() const {
  const auto playCount = TryStrToInt(ui_->PlayNumEdit->text().toStdString());
  if (!playCount || *playCount < 1) return std::nullopt;
  HallFileData data;
  data.games = *playCount;
  data.updateInterval = std::min(ui_->UpdateTrackBar->value(), *playCount);
  data.seed = fixedSeed_;
  data.seats = SeatSetups(hall_);
  return data;
}

void HallWindow::UpdateModified() {
  if (savedHall_.empty()) return;  // the window is being built
  // The file's own text compared: whatever was changed and changed back
  // again is no change.
  const auto data = HallData();
  setWindowModified(!data || HallFileText(*data) != savedHall_);
}

void HallWindow::MarkSaved() {
  const auto data = HallData();
  savedHall_ = data ? HallFileText(*data) : std::string();
  setWindowModified(false);
}

void HallWindow::SetFixedSeed(std::optional<std::uint32_t> seed) {
  fixedSeed_ = seed;
  UpdateModified();
}

bool HallWindow::MaybeSaveChanges() {
  if (!isWindowModified()) return true;
  QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                  hallFile_.isEmpty() ? u"ホールの設定が変更されています。保存しますか？"_s
                                      : u"%1 の変更を保存しますか？"_s.arg(QFileInfo(hallFile_).fileName()),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setObjectName(u"SaveChangesBox"_s);
  box.button(QMessageBox::Save)->setText(u"保存(&S)"_s);
  box.button(QMessageBox::Discard)->setText(u"破棄(&D)"_s);
  box.button(QMessageBox::Cancel)->setText(u"キャンセル"_s);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      // Saved whole, or the question stands: a failed or cancelled save
      // loses nothing.
      if (hallFile_.isEmpty()) {
        const QString file = AskSaveFile(this, u"名前を付けて保存"_s, kHallFilter,
                                         SuggestedFileName(this, u"ホール"_s, u"orvelhall"_s), u"orvelhall"_s);
        return !file.isEmpty() && SaveHallFile(file);
      }
      return SaveHallFile(hallFile_);
    case QMessageBox::Discard: return true;
    default: return false;
  }
}

void HallWindow::ShowRunSeed() {
  if (!runSeedKnown_) {
    seedLabel_->clear();
  } else {
    seedLabel_->setText(u"シード："_s + (runSeed_ ? QString::number(*runSeed_) : u"時計"_s));
  }
}

// ---- recent files ----

void HallWindow::RemoveRecentFile(const QString& file) {
  QSettings settings;
  QStringList files = settings.value(kRecentKey).toStringList();
  files.removeAll(QFileInfo(file).absoluteFilePath());
  settings.setValue(kRecentKey, files);
  UpdateRecentMenu();
}

void HallWindow::AddRecentFile(const QString& file) {
  QSettings settings;
  QStringList files = ReadRecentFiles(settings);
  const QString absolute = QFileInfo(file).absoluteFilePath();
  files.removeAll(absolute);
  files.prepend(absolute);
  while (files.size() > kRecentFiles) files.removeLast();
  settings.setValue(kRecentKey, files);
  settings.sync();
  // Settings that cannot be saved (a read-only home folder) are said once:
  // the list then lasts only until the program ends.
  if (settings.status() != QSettings::NoError && !settingsUnsavedShown_) {
    settingsUnsavedShown_ = true;
    ShowErrorDialog(
        u"設定を保存できません（%1 に書き込めません）。\n"
        u"最近使ったファイルの一覧は、プログラムを終えると元に戻ります。"_s.arg(settings.fileName()),
        this);
  }
  UpdateRecentMenu();
}

void HallWindow::UpdateRecentMenu() {
  recentMenu_->clear();
  const QStringList files = ReadRecentFiles(QSettings());
  for (int i = 0; i < files.size(); ++i) {
    const QString& file = files[i];
    QAction* action = recentMenu_->addAction(u"&%1 %2"_s.arg(i + 1).arg(QFileInfo(file).fileName()));
    action->setObjectName(u"FileRecentMenu%1"_s.arg(i + 1));
    action->setToolTip(file);
    connect(action, &QAction::triggered, this, [this, file] {
      if (!engine_.fresh() || !MaybeSaveChanges()) return;
      // A file that can no longer be opened (moved, deleted, spoilt) is
      // not offered again; the error box has said why.
      if (!OpenHallFile(file)) RemoveRecentFile(file);
    });
  }
  if (files.isEmpty()) recentMenu_->addAction(u"（なし）"_s)->setEnabled(false);
}

// ---- hall files ----

void HallWindow::FileOpenMenuClick() {
  if (!engine_.fresh() || !MaybeSaveChanges()) return;  // disabled while a run is under way or paused
  const QString file = AskOpenFile(this, u"ホールを開く"_s, kHallFilter);
  if (!file.isEmpty()) OpenHallFile(file);
}

bool HallWindow::OpenHallFile(const QString& file) {
  if (!engine_.fresh()) return false;
  HallFileData data;
  try {
    data = ReadHallFile(ToPath(file), SeatCountDialog::kMaxMachines);
  } catch (const HallFileError& error) {
    ShowErrorDialog(u"%1 を開けません。\n%2"_s.arg(QFileInfo(file).fileName(), QString::fromStdString(error.message)),
                    this);
    return false;
  }
  // Everything is valid: the hall is replaced as the seat dialogs would.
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
  fixedSeed_ = data.seed;
  // Nothing of the former hall's last run is left on show.
  ui_->ProceedLabel->clear();
  SetStatus(QString());
  runSeedKnown_ = false;
  ShowRunSeed();
  hallFile_ = file;
  UpdateTitle();
  MarkSaved();
  RememberFolder(file);
  AddRecentFile(file);
  return true;
}

void HallWindow::FileSaveMenuClick() {
  if (!engine_.fresh()) return;
  if (hallFile_.isEmpty()) {
    FileSaveAsMenuClick();
  } else {
    SaveHallFile(hallFile_);
  }
}

void HallWindow::FileSaveAsMenuClick() {
  if (!engine_.fresh()) return;
  const QString suggested = hallFile_.isEmpty() ? SuggestedFileName(this, u"ホール"_s, u"orvelhall"_s) : hallFile_;
  const QString file = AskSaveFile(this, u"名前を付けて保存"_s, kHallFilter, suggested, u"orvelhall"_s);
  if (!file.isEmpty()) SaveHallFile(file);
}

bool HallWindow::SaveHallFile(const QString& file) {
  const auto data = HallData();
  if (!data) {
    ShowErrorDialog(u"Play数が正しくないため保存できません。"_s, this);
    return false;
  }
  try {
    WriteHallFile(ToPath(file), *data);
  } catch (const HallFileError& error) {
    ShowErrorDialog(QString::fromStdString(error.message), this);
    return false;
  }
  hallFile_ = file;
  UpdateTitle();
  MarkSaved();
  RememberFolder(file);
  AddRecentFile(file);
  return true;
}

// ---- the seed ----

void HallWindow::FileSeedMenuClick() {
  seedDialog_->seed = fixedSeed_;
  seedDialog_->exec();
  if (seedDialog_->accepted) SetFixedSeed(seedDialog_->seed);
}

// ---- exports ----

void HallWindow::ExportGridMenuClick() {
  const QString file = AskSaveFile(this, u"台の一覧をCSVで保存"_s, u"CSVファイル (*.csv)"_s,
                                   SuggestedFileName(this, u"台の一覧"_s, u"csv"_s), u"csv"_s);
  if (file.isEmpty()) return;
  const QString error = SaveBytes(file, ModelCsv(*gridModel_));
  if (!error.isEmpty()) ShowErrorDialog(error, this);
}

void HallWindow::ExportLogsMenuClick() {
  const QString dir = AskFolder(this, u"プレイ記録を保存するフォルダ"_s);
  if (dir.isEmpty()) return;
  try {
    WritePlayLogFolder(ToPath(dir), hall_, slump_);
  } catch (const HallFileError& error) {
    ShowErrorDialog(QString::fromStdString(error.message), this);
  }
}

void HallWindow::ExportChartMenuClick() {
  const QString file = AskSaveFile(this, u"ホール収支のグラフを保存"_s, u"PNG画像 (*.png);;SVG画像 (*.svg)"_s,
                                   SuggestedFileName(this, u"ホール収支"_s, u"png"_s), u"png"_s);
  if (file.isEmpty()) return;
  const QString error = SaveChartPicture(ui_->SlumpChart, file);
  if (!error.isEmpty()) ShowErrorDialog(error, this);
}

}  // namespace orvel
