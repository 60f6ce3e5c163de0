#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include "gui/common/Language.h"

// Where the help menu and the version box lead.
namespace orvel::links {

inline QString HomePage() { return QStringLiteral("https://orvelsim.example.com/"); }
inline QString AdPage() { return QStringLiteral("https://orvelsim.example.com/ad.html"); }
inline QString Mail() { return QStringLiteral("mailto:orvelsim@example.com"); }

// The manual in the given language, as a path from the executable's folder:
// in the documentation folder of an install (bin/../share/doc/orvelsim,
// given as a full path) where it is there, else beside the executable (the
// build tree, a folder copied whole), which is also the place a message
// names when it is in neither.
inline QString ManualFile(Language language) {
  const QString name =
      language == Language::English ? QStringLiteral("orvel_hall_en.html") : QStringLiteral("orvel_hall.html");
  const QString installed = QDir::cleanPath(
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ORVELSIM_MANUAL_DIR "/") + name));
  return QFileInfo::exists(installed) ? installed : name;
}
// Looked for beside the executable.
inline QString ToolbarInstaller() { return QStringLiteral("jwv_for_PZ481902.exe"); }

}  // namespace orvel::links
