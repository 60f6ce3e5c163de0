#pragma once

#include <QString>
#include <QTranslator>

#include <optional>

class QLocale;

namespace orvel {

// The languages the windows speak. Japanese is the program's own: its texts
// are written in it. English comes from translations/orvelsim_en.ts, built
// into the program.
enum class Language { Japanese, English };

// "ja", "en": the codes of `orvelsim --lang` and of the settings.
QString LanguageCode(Language language);
std::optional<Language> LanguageOfCode(const QString& code);

// The language a system locale asks for: Japanese for Japanese, and for
// C/POSIX, where the program has always spoken Japanese; English for every
// other.
Language LanguageOfLocale(const QLocale& locale);

// The language chosen under 表示言語, kept in the settings; none before the
// first choice (or when the settings hold something else).
std::optional<Language> SavedLanguage();
// Keeps `language` for the next start; false when the settings cannot be
// written.
bool SaveLanguage(Language language);

// The language a start shows: `option` (`orvelsim --lang`), else the one
// chosen under 表示言語, else the system locale's.
Language StartLanguage(std::optional<Language> option);

// The windows' texts in one language for as long as this lives: the
// program's translation and Qt's own (file dialogs, context menus, the
// standard buttons). Japanese needs no translation of the program's texts;
// English none of Qt's.
class Translations final {
  Q_DISABLE_COPY_MOVE(Translations)

public:
  explicit Translations(Language language);
  ~Translations();

  Language language() const { return language_; }

private:
  Language language_;
  std::optional<Language> before_;
  QTranslator program_;
  QTranslator qt_;
};

// The language of the Translations installed last; Japanese with none.
Language ShownLanguage();

// A text of the program's in `language`, whichever language the windows
// speak: a message about the language itself is said in the one chosen.
QString TextIn(Language language, const char* context, const char* source);

}  // namespace orvel
