#include "gui/common/ApplicationTitle.h"
#include "gui/common/AppIcon.h"
#include "app/OrvelApplication.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/SeatCountDialog.h"
#include "gui/dialogs/SeatDialog.h"
#include "gui/hall/HallFiles.h"
#include "gui/hall/HallWindow.h"

int main(int argc, char** argv) {
  orvel::OrvelApplication app(argc, argv);
  return orvel::RunGuarded([] {
    QApplication::setApplicationName(orvel::ApplicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(ORVELSIM_VERSION));
    // Where QSettings keeps the recent hall files.
    QApplication::setOrganizationName(QStringLiteral("Orvelsim"));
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
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) hall.files().Open(arguments.at(1));
    return QApplication::exec();
  });
}
