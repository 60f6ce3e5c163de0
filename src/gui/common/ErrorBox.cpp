/*
 * Turns failures into text for the user and shows it in modal boxes. It matches a system reason
 * from Qt back to its errno, turns the exception being handled into a message, and turns typed
 * text into an integer, showing a box when that fails. There are two box styles: the error box,
 * captioned with the application title, and the error dialog, captioned "エラー". Each carries its
 * own objectName.
 */
#include "gui/common/ErrorBox.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <cerrno>
#include <exception>
#include <new>

#include "core/io/SystemReason.h"
#include "core/io/TextToNumber.h"
#include "gui/common/ApplicationTitle.h"
#include "gui/common/CoreTexts.h"
#include "gui/common/WindowLook.h"

using namespace Qt::StringLiterals;

namespace orvel {

QString SystemReasonText(const QString& qtReason) {
  // Qt's reason is qt_error_string of the errno: matched back to it.
  for (const int error : {ENOENT, EACCES, EPERM, ENOSPC, EISDIR, ENOTDIR, EROFS, EEXIST, ENAMETOOLONG, EFBIG, EIO,
                          EMFILE, ENFILE, ELOOP, EBUSY, ENOTEMPTY, ENOMEM}) {
    // Each listed errno's Qt text is compared in turn. A reason for any other errno, or one not
    // produced by qt_error_string, comes back unchanged.
    if (qtReason == qt_error_string(error)) return CoreText(JapaneseSystemReason(error));
  }
  return qtReason;
}

QString ErrorBoxText(const QString& message) {
  // Letters, digits and non-ASCII characters sort after '.', so "Disk full" becomes "Disk full.".
  // A message ending in '.', '!', ')' or a space is kept as it is, and an empty message stays
  // empty.
  if (!message.isEmpty() && message.back() > u'.') return message + u'.';
  return message;
}

void ShowErrorBox(const QString& message, QWidget* parent) { ShowErrorBoxText(ErrorBoxText(message), parent); }

void ShowErrorBoxText(const QString& text, QWidget* parent) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, parent);
  box.setObjectName(u"ErrorBox"_s);
  box.exec();
}

QString CurrentErrorMessage() {
  try {
    // The bare rethrow needs an exception being handled. bad_alloc is caught before std::exception
    // because it derives from it, and its what() text would otherwise be shown.
    throw;
  } catch (const std::bad_alloc&) {
    return QCoreApplication::translate("orvel::ErrorBox", "メモリが足りません");
  } catch (const std::exception& error) {
    return CoreText(QString::fromUtf8(error.what()));
  } catch (...) {
    return {};
  }
}

std::optional<std::int32_t> IntegerOrErrorBox(const QString& text, QWidget* parent) {
  const std::string typed = text.toStdString();
  const auto value = TryStrToInt(typed);
  // On a failed parse the box is shown and the empty optional goes back to the caller.
  if (!value) ShowErrorBox(CoreText(NotAnIntegerMessage(typed)), parent);
  return value;
}

std::optional<TypedInteger> IntegerInRangeOrErrorBox(const QString& text, std::int32_t min, std::int32_t max,
                                                     const QString& rangeMessage, QWidget* parent) {
  const auto value = IntegerOrErrorBox(text, parent);
  if (!value) return std::nullopt;
  const bool inRange = *value >= min && *value <= max;
  // An integer out of range gets the error dialog, with its own caption and without the added '.',
  // yet the value still comes back. With min 1 and max 100, "150" returns {150, false}.
  if (!inRange) ShowErrorDialog(rangeMessage, parent);
  return TypedInteger{*value, inRange};
}

void ShowErrorDialog(const QString& message, QWidget* parent) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("orvel::ErrorBox", "エラー"), message,
                  QMessageBox::Ok, parent);
  box.setObjectName(u"ErrorDialog"_s);
  box.exec();
}

}  // namespace orvel
