#include "gui/common/GuardedHandler.h"

#include <QtGlobal>

#include "gui/common/ErrorBox.h"

namespace orvel {

void CallGuarded(QWidget* parent, const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (...) {
    try {
      ShowErrorBox(CurrentErrorMessage(), parent);
    } catch (...) {
      // Not even the box could be made (no memory left for it): said where
      // a box needs nothing, and the program goes on.
      qCritical("Orvelsim: a handler failed, and its error box could not be shown");
    }
  }
}

}  // namespace orvel
