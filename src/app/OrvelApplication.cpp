#include "app/OrvelApplication.h"

#include <QLibraryInfo>

#include "gui/common/ErrorBox.h"

namespace orvel {

OrvelApplication::OrvelApplication(int& argc, char** argv) : QApplication(argc, argv) {
  if (LoadQtJapanese(qtTexts_)) installTranslator(&qtTexts_);
}

bool LoadQtJapanese(QTranslator& translator) {
  // qt_ja names the catalogues of every Qt module (qtbase_ja, …).
  return translator.load(QStringLiteral("qt_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool OrvelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowErrorBox(CurrentErrorMessage());
  }
  return false;
}

int RunGuarded(const std::function<int()>& body) {
  try {
    return body();
  } catch (...) {
    // Anything that is no std::exception is shown with an empty message.
    ShowErrorBox(CurrentErrorMessage());
  }
  return 0;
}

}  // namespace orvel
