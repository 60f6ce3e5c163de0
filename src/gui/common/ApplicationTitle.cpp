/*
 * Gives the application's title, looked up in the translation.
 */
#include "gui/common/ApplicationTitle.h"

#include <QCoreApplication>

namespace orvel {

QString ApplicationTitle() { return QCoreApplication::translate("orvel::ApplicationTitle", "Orvelsimホール"); }

}  // namespace orvel
