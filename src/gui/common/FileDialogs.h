#pragma once

#include <QString>

class QWidget;

namespace orvel {

// The toolkit's file dialogs, built as objects and shown modally (not the
// static shortcuts), so that a test answers them as a user would: each is a
// QFileDialog with its objectName. Each returns the chosen path, or an
// empty text when cancelled.
//
// Every dialog opens in the folder used last (by a dialog, or by a hall
// file opened or saved: RememberFolder), kept in QSettings so that the next
// start opens there too; HOME before any.
QString AskOpenFile(QWidget* parent, const QString& caption, const QString& filter);
// `suggested` is the file name (or path) offered; `suffix` is added to a
// name typed without one.
QString AskSaveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suggested,
                    const QString& suffix);
QString AskFolder(QWidget* parent, const QString& caption);

// The folder of `file` (a folder itself when it is one) becomes the one
// the next dialog opens in.
void RememberFolder(const QString& file);

// Names offered for what a window saves say what the file holds: the
// window's prefix (a seat's "3番台", the open hall file's name), then what
// the list or chart shows: its hint, else the title of the tab page it
// lies on, else its objectName. "3番台_BB情報.csv".
void SetFilePrefix(QWidget* window, const QString& prefix);
void SetFileNameHint(QWidget* view, const QString& what);
QString SuggestedFileName(const QWidget* view, const QString& suffix);
// The same for a name given by the caller: prefix of `window` + `what`.
QString SuggestedFileName(const QWidget* window, const QString& what, const QString& suffix);

}  // namespace orvel
