#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

#include "gui/common/Language.h"

namespace orvel {

// What `orvelsim [--lang ja|en] [FILE.orvelhall]` was asked for.
struct StartOptions {
  // --lang ja|en (or --lang=ja|en): the windows' language this time, over
  // the one chosen under 表示言語 and the system locale's.
  std::optional<Language> language;
  // The hall file to open; empty: the default hall.
  QString hallFile;
};

// Reads the arguments after the program's name (Qt's own, such as
// -platform, already taken out). A refused command line comes back as the
// message that says why, in the windows' language, for one line on stderr.
std::variant<StartOptions, QString> ReadStartOptions(const QStringList& arguments);

}  // namespace orvel
