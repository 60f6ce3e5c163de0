#include "app/StartOptions.h"

#include <QCoreApplication>

#include "core/io/ShownText.h"
#include "gui/common/CoreTexts.h"

using namespace Qt::StringLiterals;

namespace orvel {

std::variant<StartOptions, QString> ReadStartOptions(const QStringList& arguments) {
  StartOptions options;
  bool fileSeen = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    std::optional<QString> code;
    if (argument == u"--lang"_s) {
      if (i + 1 == arguments.size()) {
        return QCoreApplication::translate("orvel::StartOptions",
                                           "--lang の後に表示言語（ja か en）を指定してください。");
      }
      code = arguments[++i];
    } else if (argument.startsWith(u"--lang="_s)) {
      code = argument.mid(7);
    }
    if (code) {
      options.language = LanguageOfCode(*code);
      if (!options.language) {
        // A typed text, shown with its control characters escaped.
        const QString shown = OutsideText(QString::fromStdString(ShownText(code->toStdString())));
        return QCoreApplication::translate("orvel::StartOptions",
                                           "--lang '%1' は使えません。ja（日本語）か en（英語）を指定してください。")
            .arg(shown);
      }
    } else if (!fileSeen) {
      // As before --lang: the first argument is the hall file, the rest
      // are not looked at.
      options.hallFile = argument;
      fileSeen = true;
    }
  }
  return options;
}

}  // namespace orvel
