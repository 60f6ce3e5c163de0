/*
 * Ties the hall window's file menu to hall files, the fixed seed and the exports. AddMenuItems
 * builds the actions and connects each, through Guarded, to a click handler. Open and Save go
 * through the core's ReadHallFile and WriteHallFile and then share one tail: file_ is set, the
 * title is updated, MarkSaved runs, the folder is remembered and the recent list is updated.
 * Unsaved changes are found by comparing the hall-file text HallData gives now with savedHall_,
 * the text kept at the last open or save; fixedSeed_ is part of that data, so a seed change alone
 * marks the hall modified. The recent list lives only in QSettings and is read again each time its
 * menu is rebuilt.
 */
#include "gui/hall/HallFiles.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include <filesystem>

#include "core/hall/Hall.h"
#include "core/hall/HallExport.h"
#include "core/hall/HallFile.h"
#include "gui/common/ApplicationTitle.h"
#include "gui/common/ChartPicture.h"
#include "gui/common/CoreTexts.h"
#include "gui/common/ErrorBox.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/GuardedHandler.h"
#include "gui/common/ListCsv.h"
#include "gui/dialogs/SeatCountDialog.h"
#include "gui/dialogs/SeedDialog.h"
#include "gui/hall/HallRun.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

// The length of the recent list: ReadRecentFiles and AddRecentFile both cut it to this.
constexpr int kRecentFiles = 6;
// The QSettings key of the recent list, a string list of absolute paths.
const QString kRecentKey = u"recentHallFiles"_s;
// QT_TRANSLATE_NOOP only marks the filter for translation in the HallFiles context; each use goes
// through tr(kHallFilter), which translates it in that same context.
constexpr const char* kHallFilter = QT_TRANSLATE_NOOP("orvel::HallFiles", "Orvelsimホール (*.orvelhall)");

// On Windows the path goes through wide characters; elsewhere QFile::encodeName gives the local
// 8-bit file-name encoding, so no character is lost on the way to std::filesystem.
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
  // Empty entries are dropped before the cut, so they never take one of the six places.
  files.removeAll(QString());
  if (files.size() > kRecentFiles) files.resize(kRecentFiles);
  return files;
}

// A null `before` appends, which is how the export submenu's items are added; the menu is the
// action's parent and owns it.
QAction* AddAction(QMenu* menu, QAction* before, const QString& name, const QString& text) {
  auto* action = new QAction(text, menu);
  action->setObjectName(name);
  menu->insertAction(before, action);
  return action;
}

}  // namespace

HallFiles::HallFiles(Window window, const Hall& hall, const HallRun& run, const QAbstractItemModel& grid,
                     QChartView* chart)
    : window_(std::move(window)), hall_(hall), run_(run), grid_(grid), chart_(chart) {
  // Made once and reused by every seed menu click.
  seedDialog_ = new SeedDialog(window_.widget);
  // Runs before any menu exists, so the title and the export prefix already show that there is no
  // file.
  UpdateTitle();
}

void HallFiles::AddMenuItems(QMenu* menu, QAction* before) {
  openAction_ = AddAction(menu, before, u"FileOpenMenu"_s, tr("ホールを開く(&O)…"));
  openAction_->setShortcut(QKeySequence::Open);
  saveAction_ = AddAction(menu, before, u"FileSaveMenu"_s, tr("ホールを保存(&S)…"));
  saveAction_->setShortcut(QKeySequence::Save);
  saveAsAction_ = AddAction(menu, before, u"FileSaveAsMenu"_s, tr("名前を付けて保存(&A)…"));
  recentMenu_ = new QMenu(tr("最近使ったファイル(&F)"), menu);
  recentMenu_->setObjectName(u"FileRecentMenu"_s);
  menu->insertMenu(before, recentMenu_);
  menu->insertSeparator(before);
  QAction* seed = AddAction(menu, before, u"FileSeedMenu"_s, tr("乱数シード(&R)…"));
  auto* exports = new QMenu(tr("エクスポート(&E)"), menu);
  exports->setObjectName(u"FileExportMenu"_s);
  menu->insertMenu(before, exports);
  QAction* grid = AddAction(exports, nullptr, u"ExportGridMenu"_s, tr("台の一覧（CSV）(&T)…"));
  QAction* logs = AddAction(exports, nullptr, u"ExportLogsMenu"_s, tr("全台のプレイ記録（CSV、フォルダへ）(&P)…"));
  QAction* chart = AddAction(exports, nullptr, u"ExportChartMenu"_s, tr("ホール収支のグラフ（PNG/SVG）(&G)…"));
  menu->insertSeparator(before);

  QWidget* parent = window_.widget;
  connect(openAction_, &QAction::triggered, this, Guarded(parent, this, &HallFiles::FileOpenMenuClick));
  connect(saveAction_, &QAction::triggered, this, Guarded(parent, this, &HallFiles::FileSaveMenuClick));
  connect(saveAsAction_, &QAction::triggered, this, Guarded(parent, this, &HallFiles::FileSaveAsMenuClick));
  connect(seed, &QAction::triggered, this, Guarded(parent, this, &HallFiles::FileSeedMenuClick));
  connect(grid, &QAction::triggered, this, Guarded(parent, this, &HallFiles::ExportGridMenuClick));
  connect(logs, &QAction::triggered, this, Guarded(parent, this, &HallFiles::ExportLogsMenuClick));
  connect(chart, &QAction::triggered, this, Guarded(parent, this, &HallFiles::ExportChartMenuClick));
  // UpdateRecentMenu needs recentMenu_, so it can only run once the menu is built; UpdateActions
  // then sets the items for the run's current state.
  UpdateRecentMenu();
  UpdateActions();
}

// Only an Idle run lets the hall be opened or saved; a running or paused one does not.
bool HallFiles::HallFree() const { return run_.fresh(); }

void HallFiles::UpdateActions() {
  // All four actions and the recent menu are set together in AddMenuItems, so openAction_ alone
  // tells whether the menu exists yet.
  if (openAction_ == nullptr) return;  // before the menu is built
  const bool free = HallFree();
  openAction_->setEnabled(free);
  saveAction_->setEnabled(free);
  saveAsAction_->setEnabled(free);
  recentMenu_->setEnabled(free);
}

void HallFiles::UpdateTitle() {
  // "[*]" shows as "*" while the hall has unsaved changes.
  const QString title = ApplicationTitle();
  // For the file "hall.orvelhall" and title T the window shows "hall.orvelhall[*] - T"; Qt turns
  // "[*]" into "*" only while the window is modified.
  window_.widget->setWindowTitle(file_.isEmpty() ? title + u"[*]"_s
                                                 : QFileInfo(file_).fileName() + u"[*] - "_s + title);
  // Exports are named after the hall file they come from.
  SetFilePrefix(window_.widget, file_.isEmpty() ? QString() : QFileInfo(file_).completeBaseName());
}

std::optional<HallFileData> HallFiles::HallData() const {
  auto data = window_.setUp();
  // The window's data lacks the seed, so it is added here; none stays none.
  if (data) data->seed = fixedSeed_;
  return data;
}

bool HallFiles::modified() const { return window_.widget->isWindowModified(); }

void HallFiles::UpdateModified() {
  // savedHall_ stays empty until the first MarkSaved, so calls made while the window is built
  // leave the flag alone.
  if (savedHall_.empty()) return;  // the window is being built
  // The file's own text compared: whatever was changed and changed back
  // again is no change.
  const auto data = HallData();
  // With no valid data the hall cannot match the saved text, so it counts as modified.
  window_.widget->setWindowModified(!data || HallFileText(*data) != savedHall_);
}

void HallFiles::MarkSaved() {
  const auto data = HallData();
  // With no valid data savedHall_ becomes empty, and UpdateModified then does nothing until a
  // MarkSaved with valid data.
  savedHall_ = data ? HallFileText(*data) : std::string();
  window_.widget->setWindowModified(false);
}

void HallFiles::SetFixedSeed(std::optional<std::uint32_t> seed) {
  fixedSeed_ = seed;
  UpdateModified();
}

bool HallFiles::MaybeSaveChanges() {
  if (!modified()) return true;
  QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                  file_.isEmpty() ? tr("ホールの設定が変更されています。保存しますか？")
                                  : tr("%1 の変更を保存しますか？").arg(QFileInfo(file_).fileName()),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_.widget);
  box.setObjectName(u"SaveChangesBox"_s);
  box.button(QMessageBox::Save)->setText(tr("保存(&S)"));
  box.button(QMessageBox::Discard)->setText(tr("破棄(&D)"));
  box.button(QMessageBox::Cancel)->setText(tr("キャンセル"));
  // Enter saves and Escape cancels.
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      // Saved whole, or the question stands: a failed or cancelled save
      // loses nothing.
      if (file_.isEmpty()) {
        const QString file =
            AskSaveFile(window_.widget, tr("名前を付けて保存"), tr(kHallFilter),
                        SuggestedFileName(window_.widget, tr("ホール"), u"orvelhall"_s), u"orvelhall"_s);
        // An empty answer means the save dialog was cancelled: false, so the caller does not go
        // on.
        return !file.isEmpty() && Save(file);
      }
      return Save(file_);
    case QMessageBox::Discard: return true;
    // Cancel, or the box closed with Escape.
    default: return false;
  }
}

// ---- recent files ----

void HallFiles::RemoveRecentFile(const QString& file) {
  QSettings settings;
  // Read as stored, without the cut; the file is made absolute because entries are kept that way.
  QStringList files = settings.value(kRecentKey).toStringList();
  files.removeAll(QFileInfo(file).absoluteFilePath());
  settings.setValue(kRecentKey, files);
  UpdateRecentMenu();
}

void HallFiles::AddRecentFile(const QString& file) {
  QSettings settings;
  QStringList files = ReadRecentFiles(settings);
  const QString absolute = QFileInfo(file).absoluteFilePath();
  files.removeAll(absolute);
  // Moves the file to the top: [A, B, C] with C opened again gives [C, A, B], and a seventh new
  // file pushes the oldest out.
  files.prepend(absolute);
  while (files.size() > kRecentFiles) files.removeLast();
  settings.setValue(kRecentKey, files);
  // Writing now lets status() tell whether the settings could be stored.
  settings.sync();
  // Settings that cannot be saved (a read-only home folder) are said once:
  // the list then lasts only until the program ends.
  if (settings.status() != QSettings::NoError && !settingsUnsavedShown_) {
    settingsUnsavedShown_ = true;
    ShowErrorDialog(tr("設定を保存できません（%1 に書き込めません）。\n"
                       "最近使ったファイルの一覧は、プログラムを終えると元に戻ります。")
                        .arg(settings.fileName()),
                    window_.widget);
  }
  UpdateRecentMenu();
}

void HallFiles::UpdateRecentMenu() {
  recentMenu_->clear();
  const QStringList files = ReadRecentFiles(QSettings());
  for (int i = 0; i < files.size(); ++i) {
    const QString& file = files[i];
    // "&1".."&6" give each item its number as accelerator; the menu shows the file name only, the
    // tooltip the full path.
    QAction* action = recentMenu_->addAction(u"&%1 %2"_s.arg(i + 1).arg(QFileInfo(file).fileName()));
    action->setObjectName(u"FileRecentMenu%1"_s.arg(i + 1));
    action->setToolTip(file);
    connect(action, &QAction::triggered, this,
            [this, file] { CallGuarded(window_.widget, [this, &file] { OpenRecentFile(file); }); });
  }
  // A disabled placeholder, so the submenu never opens empty.
  if (files.isEmpty()) recentMenu_->addAction(tr("（なし）"))->setEnabled(false);
}

void HallFiles::OpenRecentFile(const QString& file) {
  if (!HallFree() || !MaybeSaveChanges()) return;
  // A file that can no longer be opened (moved, deleted, spoilt) is not
  // offered again; the error box has said why.
  if (!Open(file)) RemoveRecentFile(file);
}

// ---- hall files ----

void HallFiles::FileOpenMenuClick() {
  if (!HallFree() || !MaybeSaveChanges()) return;  // disabled while a run is under way or paused
  const QString file = AskOpenFile(window_.widget, tr("ホールを開く"), tr(kHallFilter));
  // Open shows its own error box; unlike a recent file, a file chosen here that fails is not taken
  // off the list.
  if (!file.isEmpty()) Open(file);
}

bool HallFiles::Open(const QString& file) {
  // Checked again because Open can also be called directly.
  if (!HallFree()) return false;
  HallFileData data;
  try {
    // Read into a local first: any invalid part throws HallFileError, so the hall is touched only
    // after the whole file has been read; the seat count dialog's kMaxMachines bounds the seats.
    data = ReadHallFile(ToPath(file), SeatCountDialog::kMaxMachines);
  } catch (const HallFileError& error) {
    ShowErrorDialog(tr("%1 を開けません。\n%2").arg(QFileInfo(file).fileName(), CoreText(error.message)),
                    window_.widget);
    return false;
  }
  // Everything is valid: the hall is replaced as the seat dialogs would.
  window_.replaceHall(data);
  // The seed is set before MarkSaved so that the saved text holds it and the title is clean right
  // after opening.
  fixedSeed_ = data.seed;
  file_ = file;
  UpdateTitle();
  // Comes after replaceHall because MarkSaved reads the hall back from the window.
  MarkSaved();
  RememberFolder(file);
  AddRecentFile(file);
  return true;
}

void HallFiles::FileSaveMenuClick() {
  if (!HallFree()) return;
  if (file_.isEmpty()) {
    FileSaveAsMenuClick();
  } else {
    Save(file_);
  }
}

void HallFiles::FileSaveAsMenuClick() {
  if (!HallFree()) return;
  // Save As suggests the current file; with none, a name from the window.
  const QString suggested = file_.isEmpty() ? SuggestedFileName(window_.widget, tr("ホール"), u"orvelhall"_s) : file_;
  const QString file = AskSaveFile(window_.widget, tr("名前を付けて保存"), tr(kHallFilter), suggested, u"orvelhall"_s);
  if (!file.isEmpty()) Save(file);
}

bool HallFiles::Save(const QString& file) {
  const auto data = HallData();
  // No valid play count: nothing is written.
  if (!data) {
    ShowErrorDialog(tr("Play数が正しくないため保存できません。"), window_.widget);
    return false;
  }
  try {
    WriteHallFile(ToPath(file), *data);
  } catch (const HallFileError& error) {
    ShowErrorDialog(CoreText(error.message), window_.widget);
    return false;
  }
  // Only a written file becomes the current one; after a failure the old name and the modified
  // mark stay.
  file_ = file;
  UpdateTitle();
  MarkSaved();
  RememberFolder(file);
  AddRecentFile(file);
  return true;
}

// ---- the seed ----

void HallFiles::FileSeedMenuClick() {
  // The dialog shows the current seed when it opens.
  seedDialog_->seed = fixedSeed_;
  seedDialog_->exec();
  // Only OK changes the seed; SetFixedSeed then compares the whole hall again, so choosing the
  // saved seed back clears the "*".
  if (seedDialog_->accepted) SetFixedSeed(seedDialog_->seed);
}

// ---- exports ----

void HallFiles::ExportGridMenuClick() {
  const QString file = AskSaveFile(window_.widget, tr("台の一覧をCSVで保存"), tr("CSVファイル (*.csv)"),
                                   SuggestedFileName(window_.widget, tr("台の一覧"), u"csv"_s), u"csv"_s);
  if (file.isEmpty()) return;
  // SaveBytes gives the error text, empty when the file was written.
  const QString error = SaveBytes(file, ModelCsv(grid_));
  if (!error.isEmpty()) ShowErrorDialog(error, window_.widget);
}

void HallFiles::ExportLogsMenuClick() {
  const QString dir = AskFolder(window_.widget, tr("プレイ記録を保存するフォルダ"));
  if (dir.isEmpty()) return;
  try {
    // The exports are not tied to HallFree and stay enabled during a run; they write what the hall
    // and the slump line hold at the click.
    WritePlayLogFolder(ToPath(dir), hall_, run_.slump());
  } catch (const HallFileError& error) {
    ShowErrorDialog(CoreText(error.message), window_.widget);
  }
}

void HallFiles::ExportChartMenuClick() {
  const QString file =
      AskSaveFile(window_.widget, tr("ホール収支のグラフを保存"), tr("PNG画像 (*.png);;SVG画像 (*.svg)"),
                  SuggestedFileName(window_.widget, tr("ホール収支"), u"png"_s), u"png"_s);
  if (file.isEmpty()) return;
  const QString error = SaveChartPicture(chart_, file);
  if (!error.isEmpty()) ShowErrorDialog(error, window_.widget);
}

}  // namespace orvel
