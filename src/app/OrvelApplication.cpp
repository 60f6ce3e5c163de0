/*
 * Holds one Translations object, replaced only when SetLanguage gets a different language, and
 * catches any exception thrown from an event handler (notify) or from start-up and the event loop
 * (RunGuarded), showing it in the error box.
 */
#include "app/OrvelApplication.h"

#include "gui/common/ErrorBox.h"

namespace orvel {

OrvelApplication::OrvelApplication(int& argc, char** argv, Language language) : QApplication(argc, argv) {
  translations_.emplace(language);
}

void OrvelApplication::SetLanguage(Language language) {
  if (language == translations_->language()) return;
  translations_.reset();
  translations_.emplace(language);
}

bool OrvelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowErrorBox(CurrentErrorMessage());
  }
  // An event whose handler threw is reported as not handled.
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
