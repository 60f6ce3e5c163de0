#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/hall/HallFile.h"

class QAbstractItemModel;
class QAction;
class QChartView;
class QMainWindow;
class QMenu;

namespace orvel {

class Hall;
class HallRun;
class SeedDialog;

// The hall window's files: hall files opened and saved (with the recent
// files, kept in QSettings, and the question about unsaved changes when the
// hall would be lost), the seed of fresh runs, and the exports (the seat
// grid as CSV, every play log as the CLI's --log-dir files, the hall chart
// as a picture). The formats are the core's, shared with orvelsim-cli.
//
// A hall file replaces the hall only with no run under way or paused, and
// only when all of it is valid; otherwise the error box says why and
// nothing changes. The window's title names the file, with "*" while the
// hall differs from it.
class HallFiles final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(HallFiles)

public:
  // What the files need of the hall window.
  struct Window {
    // The parent of every box; its title names the file.
    QMainWindow* widget = nullptr;
    // The hall as set up now, less the seed; none while Play数 holds no
    // valid play count.
    std::function<std::optional<HallFileData>()> setUp;
    // A file's seats, play count and update interval in place of the
    // window's.
    std::function<void(const HallFileData&)> replaceHall;
  };

  // `run` says when the hall may be replaced and holds the slump line the
  // log export writes; `grid` and `chart` are exported as they show.
  HallFiles(Window window, const Hall& hall, const HallRun& run, const QAbstractItemModel& grid, QChartView* chart);

  // Puts the file items into the window's "ファイル(&F)" menu before `before`.
  void AddMenuItems(QMenu* menu, QAction* before);

  // Reads `file` and, only when all of it is valid, replaces the seats, the
  // play count, the update interval and the seed with its own; otherwise
  // shows the error box and changes nothing. False then, and while a run
  // is under way or paused.
  bool Open(const QString& file);
  // False, with the error box, when the file could not be written whole.
  bool Save(const QString& file);
  // With unsaved changes: asks 保存/破棄/キャンセル. True when the caller may
  // go on (saved, discarded, or nothing to save).
  bool MaybeSaveChanges();

  // The seed every fresh run starts from (Hall::PrepareRun); none: the clock.
  std::optional<std::uint32_t> fixedSeed() const { return fixedSeed_; }
  void SetFixedSeed(std::optional<std::uint32_t> seed);
  // The file opened or saved last; empty: none.
  const QString& file() const { return file_; }
  // The hall as a hall file would hold it now; none while Play数 holds no
  // valid play count.
  std::optional<HallFileData> HallData() const;
  // Whether the hall differs from the file last opened or saved (the
  // default hall before any): shown as "*" in the title.
  bool modified() const;
  SeedDialog* seedDialog() const { return seedDialog_; }

  // Compares the hall with the one last opened or saved; the window calls
  // it after every change.
  void UpdateModified();
  // The hall as it stands is the saved one from now on.
  void MarkSaved();
  // Open and Save follow the run state: only with no run under way or paused.
  void UpdateActions();

private slots:
  void FileOpenMenuClick();
  void FileSaveMenuClick();
  void FileSaveAsMenuClick();
  void FileSeedMenuClick();
  void ExportGridMenuClick();
  void ExportLogsMenuClick();
  void ExportChartMenuClick();

private:
  bool HallFree() const;
  // A file of the recent-files menu: opened, or dropped from the list when
  // it can no longer be.
  void OpenRecentFile(const QString& file);
  void UpdateTitle();
  void AddRecentFile(const QString& file);
  void RemoveRecentFile(const QString& file);
  void UpdateRecentMenu();

  const Window window_;
  const Hall& hall_;
  const HallRun& run_;
  const QAbstractItemModel& grid_;
  QChartView* chart_;

  SeedDialog* seedDialog_ = nullptr;  // a Qt child of the window
  QString file_;
  std::optional<std::uint32_t> fixedSeed_;
  // The hall file's text of the hall last opened or saved; empty until the
  // window is built.
  std::string savedHall_;
  QMenu* recentMenu_ = nullptr;
  bool settingsUnsavedShown_ = false;  // the settings could not be saved, and the user was told
  QAction* openAction_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* saveAsAction_ = nullptr;
};

}  // namespace orvel
