#include <cstdio>
#include <variant>

#include "app/OrvelApplication.h"
#include "app/StartOptions.h"
#include "gui/common/AppIcon.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/SeatCountDialog.h"
#include "gui/dialogs/SeatDialog.h"
#include "gui/hall/HallFiles.h"
#include "gui/hall/HallWindow.h"

int main(int argc, char** argv) {
  // Where QSettings keeps the recent hall files and the language: one
  // place whatever the language, so the name is not the translated title.
  QApplication::setOrganizationName(QStringLiteral("Orvelsim"));
  QApplication::setApplicationName(QStringLiteral("Orvelsimホール"));
  orvel::OrvelApplication app(argc, argv);
  return orvel::RunGuarded([&app] {
    // The language chosen under 表示言語 (or the system's) says what is
    // wrong with the command line; --lang then has the last word.
    app.SetLanguage(orvel::StartLanguage(std::nullopt));
    const auto options = orvel::ReadStartOptions(QApplication::arguments().mid(1));
    if (const auto* refused = std::get_if<QString>(&options)) {
      std::fprintf(stderr, "orvelsim: %s\n", refused->toLocal8Bit().constData());
      return 2;
    }
    const auto& start = std::get<orvel::StartOptions>(options);
    if (start.language) app.SetLanguage(*start.language);
    QApplication::setApplicationVersion(QStringLiteral(ORVELSIM_VERSION));
    QApplication::setWindowIcon(orvel::AppIcon());
    // The hall window first: it is the main window, and builds the default
    // hall. Then the version box and the two dialogs, hidden.
    orvel::HallWindow hall;
    orvel::AboutDialog about(&hall);
    orvel::SeatDialog seatDialog(&hall);
    orvel::SeatCountDialog seatCountDialog(&hall);
    hall.SetDialogs(&seatDialog, &seatCountDialog, &about);
    hall.show();
    // `orvelsim FILE.orvelhall` opens the file; a refused one leaves the
    // default hall, with the error box.
    if (!start.hallFile.isEmpty()) hall.files().Open(start.hallFile);
    return QApplication::exec();
  });
}
