/*
 * Converts between Language values, two-letter codes and locales, and keeps the user's choice in
 * QSettings. It also installs translators for as long as a Translations object lives. The shown
 * language is recorded as a dynamic property on the application object, so ShownLanguage and
 * TextIn can read it without holding the Translations. A destroyed Translations restores the
 * property value it found, which lets nested instances unwind in order.
 */
#include "gui/common/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

const QString kLanguageKey = u"language"_s;
// Where the application object keeps the language its translations speak.
constexpr const char* kShownProperty = "orvelLanguage";
// Built from translations/orvelsim_en.ts into the program's resources.
const QString kEnglish = u":/i18n/orvelsim_en.qm"_s;

}  // namespace

// Any value other than English maps to "ja".
QString LanguageCode(Language language) { return language == Language::English ? u"en"_s : u"ja"_s; }

std::optional<Language> LanguageOfCode(const QString& code) {
  if (code == u"ja"_s) return Language::Japanese;
  if (code == u"en"_s) return Language::English;
  return std::nullopt;
}

Language LanguageOfLocale(const QLocale& locale) {
  const QLocale::Language language = locale.language();
  // The C locale counts as Japanese along with Japanese itself; every other language maps to
  // English.
  return language == QLocale::Japanese || language == QLocale::C ? Language::Japanese : Language::English;
}

// A missing key reads as an empty string and so as no language.
std::optional<Language> SavedLanguage() { return LanguageOfCode(QSettings().value(kLanguageKey).toString()); }

bool SaveLanguage(Language language) {
  QSettings settings;
  settings.setValue(kLanguageKey, LanguageCode(language));
  // Syncing before reading status makes a failed write show up now rather than at some later
  // flush.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

Language StartLanguage(std::optional<Language> option) {
  if (option) return *option;
  if (const auto saved = SavedLanguage()) return *saved;
  return LanguageOfLocale(QLocale::system());
}

Translations::Translations(Language language) : language_(language) {
  QCoreApplication* app = QCoreApplication::instance();
  before_ = LanguageOfCode(app->property(kShownProperty).toString());
  // English loads only the program's catalogue, and Japanese only Qt's. A failed load installs
  // nothing, but the property below still records the language asked for.
  if (language == Language::English) {
    if (program_.load(kEnglish)) QCoreApplication::installTranslator(&program_);
  } else if (qt_.load(u"qt_ja"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // qt_ja names the catalogues of every Qt module (qtbase_ja, …); without
    // Debian's qt6-translations-l10n, Qt's texts stay English.
    QCoreApplication::installTranslator(&qt_);
  }
  app->setProperty(kShownProperty, LanguageCode(language));
}

Translations::~Translations() {
  QCoreApplication::removeTranslator(&program_);
  QCoreApplication::removeTranslator(&qt_);
  // The application object may already be gone when a Translations outlives it.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->setProperty(kShownProperty, before_ ? QVariant(LanguageCode(*before_)) : QVariant());
  }
}

Language ShownLanguage() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app ? LanguageOfCode(app->property(kShownProperty).toString()).value_or(Language::Japanese)
             : Language::Japanese;
}

QString TextIn(Language language, const char* context, const char* source) {
  // For the shown language the installed translators answer. Otherwise English is looked up in a
  // translator loaded just for this call.
  if (language == ShownLanguage()) return QCoreApplication::translate(context, source);
  if (language == Language::English) {
    QTranslator english;
    if (english.load(kEnglish)) {
      const QString text = english.translate(context, source);
      // An empty translation falls back to the Japanese source text below.
      if (!text.isEmpty()) return text;
    }
  }
  return QString::fromUtf8(source);
}

}  // namespace orvel
