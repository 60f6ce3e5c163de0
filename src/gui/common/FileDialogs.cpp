/*
 * Builds and runs QFileDialog objects for opening a file, saving one and choosing a folder. Each
 * dialog starts in the folder kept under one QSettings key, and an accepted choice stores its
 * folder back through RememberFolder. Suggested save names come from two dynamic properties: a
 * prefix set on a window and a hint set on a view. When a view has no hint, the name falls back to
 * its tab title or its objectName.
 */
#include "gui/common/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

const QString kLastFolderKey = u"lastFolder"_s;
constexpr const char* kPrefixProperty = "orvelFilePrefix";
constexpr const char* kHintProperty = "orvelFileNameHint";

QString StartFolder() {
  const QString folder = QSettings().value(kLastFolderKey).toString();
  // A remembered folder that no longer exists gives an empty start folder, and QFileDialog then
  // picks its own.
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

QString Run(QFileDialog& dialog) {
  // The desktop's own dialog where there is a desktop; without one (the
  // offscreen and minimal platforms) the toolkit's, which can be answered.
  const QString platform = QGuiApplication::platformName();
  // The option has to be set before exec, which is what decides between the native dialog and the
  // toolkit's.
  if (platform == u"offscreen"_s || platform == u"minimal"_s) dialog.setOption(QFileDialog::DontUseNativeDialog);
  // A cancel, or an accept with nothing selected, returns empty and leaves the remembered folder
  // as it was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString chosen = dialog.selectedFiles().constFirst();
  RememberFolder(chosen);
  return chosen;
}

// What the list or chart holds, for a file name.
QString ContentName(const QWidget* view) {
  const QString hint = view->property(kHintProperty).toString();
  if (!hint.isEmpty()) return hint;
  // QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised when its parent
  // is a stack whose parent is a tab widget. The walk climbs from the view itself up to, but not
  // including, its window.
  for (const QWidget* w = view; w && !w->isWindow(); w = w->parentWidget()) {
    const QWidget* stack = w->parentWidget();
    const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs && qobject_cast<const QStackedWidget*>(stack)) {
      const int page = tabs->indexOf(w);
      // The '&' marks a keyboard mnemonic in a tab title, so "&BB情報" gives "BB情報".
      if (page >= 0) return tabs->tabText(page).remove(u'&');
    }
  }
  // The last fallback, which may be empty when the view was given no objectName.
  return view->objectName();
}

}  // namespace

QString AskOpenFile(QWidget* parent, const QString& caption, const QString& filter) {
  QFileDialog dialog(parent, caption, StartFolder(), filter);
  dialog.setObjectName(u"OpenDialog"_s);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return Run(dialog);
}

QString AskSaveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suggested,
                    const QString& suffix) {
  QFileDialog dialog(parent, caption, StartFolder(), filter);
  dialog.setObjectName(u"SaveDialog"_s);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffix);
  // A name typed without a suffix gets the one of the chosen type.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
    // For the filter "CSVファイル (*.csv)" the capture is "csv". A filter without a "*.suffix" pattern
    // leaves the previous default suffix in place.
    const auto match = QRegularExpression(u"\\*\\.(\\w+)"_s).match(chosen);
    if (match.hasMatch()) dialog.setDefaultSuffix(match.captured(1));
  });
  // With nothing suggested, the name field starts empty.
  if (!suggested.isEmpty()) dialog.selectFile(suggested);
  return Run(dialog);
}

QString AskFolder(QWidget* parent, const QString& caption) {
  QFileDialog dialog(parent, caption, StartFolder());
  dialog.setObjectName(u"FolderDialog"_s);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  return Run(dialog);
}

void RememberFolder(const QString& file) {
  const QFileInfo info(file);
  // A file path gives its folder, so "/home/u/hall.dat" stores "/home/u". A relative path is
  // resolved against the working directory.
  const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
  if (!folder.isEmpty()) QSettings().setValue(kLastFolderKey, folder);
}

void SetFilePrefix(QWidget* window, const QString& prefix) { window->setProperty(kPrefixProperty, prefix); }

void SetFileNameHint(QWidget* view, const QString& what) { view->setProperty(kHintProperty, what); }

QString SuggestedFileName(const QWidget* view, const QString& suffix) {
  return SuggestedFileName(view, ContentName(view), suffix);
}

QString SuggestedFileName(const QWidget* window, const QString& what, const QString& suffix) {
  // The prefix is read from the top-level window of the widget passed in, so SetFilePrefix has to
  // be called on that window.
  const QString prefix = window->window()->property(kPrefixProperty).toString();
  // With prefix "3番台", what "BB情報" and suffix "csv", the name is "3番台_BB情報.csv". An empty prefix
  // gives "BB情報.csv".
  QString name = prefix.isEmpty() ? what : prefix + u'_' + what;
  // Characters no file system takes, from a tab's or a file's title.
  name.replace(QRegularExpression(u"[/\\\\:*?\"<>|]"_s), u"_"_s);
  return name + u'.' + suffix;
}

}  // namespace orvel
