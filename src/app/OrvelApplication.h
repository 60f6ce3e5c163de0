#pragma once

#include <QApplication>

#include <functional>
#include <optional>

#include "gui/common/Language.h"

namespace orvel {

// The application object. Qt does not let an exception cross its event
// loop, so every event goes through notify here: an exception that escapes
// a handler is shown in the error box and the program goes on with the next
// event. It speaks one language in the windows and in Qt's own texts (file
// dialogs, context menus), whatever the system's: Japanese unless told
// otherwise.
class OrvelApplication final : public QApplication {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(OrvelApplication)

public:
  OrvelApplication(int& argc, char** argv, Language language = Language::Japanese);

  // The windows' language from now on; before any window is made, as
  // start-up does once it has read the command line.
  void SetLanguage(Language language);
  Language language() const { return translations_->language(); }

  bool notify(QObject* receiver, QEvent* event) override;

private:
  std::optional<Translations> translations_;
};

// Runs the start-up and the event loop (`body`) under one more handler: an
// exception that escapes it is shown in the error box, and the program then
// ends with 0.
int RunGuarded(const std::function<int()>& body);

}  // namespace orvel
