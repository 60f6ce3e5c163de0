// The windows' language: chosen by the system locale at first start, by
// 表示言語 for the next start, by `orvelsim --lang` for this one; Qt's own
// texts and the manual follow it.
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <variant>

#include "FindChild.h"
#include "ModalCatcher.h"
#include "Program.h"
#include "app/OrvelApplication.h"
#include "app/StartOptions.h"
#include "gui/common/Language.h"

using namespace Qt::StringLiterals;
using orvel::Language;

Q_DECLARE_METATYPE(orvel::Language)

namespace {

orvel::OrvelApplication& App() { return *static_cast<orvel::OrvelApplication*>(QCoreApplication::instance()); }

// The language a hall window's 表示言語 menu has ticked.
QString Ticked(orvel::HallWindow& hall) {
  for (QAction* item : Find<QMenu>(hall, u"LanguageMenu"_s)->actions()) {
    if (item->isChecked()) return item->text();
  }
  return {};
}

// Records the URLs the program hands to the desktop.
class UrlRecorder : public QObject {
  Q_OBJECT
public:
  QList<QUrl> urls;
public slots:
  void open(const QUrl& url) { urls << url; }
};

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void localeDecidesTheFirstStart_data();
  void localeDecidesTheFirstStart();
  void commandLineOverSettingsOverLocale();
  void startOptions_data();
  void startOptions();
  void refusedLanguageEndsWithStatusTwo_data();
  void refusedLanguageEndsWithStatusTwo();
  void menuKeepsTheChoiceForTheNextStart();
  void unsavableChoiceIsSaidAndUndone();
  void qtTextsAndManualFollowTheLanguage();
};

void LanguageTest::init() {
  QCoreApplication::setOrganizationName(u"OrvelsimLanguageTest"_s);
  QSettings().clear();
  App().SetLanguage(Language::Japanese);
}

void LanguageTest::cleanup() {
  QSettings().clear();
  App().SetLanguage(Language::Japanese);
}

void LanguageTest::localeDecidesTheFirstStart_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<Language>("language");
  QTest::newRow("ja_JP") << u"ja_JP"_s << Language::Japanese;
  QTest::newRow("ja") << u"ja"_s << Language::Japanese;
  QTest::newRow("C") << u"C"_s << Language::Japanese;
  QTest::newRow("POSIX") << u"POSIX"_s << Language::Japanese;
  QTest::newRow("en_US") << u"en_US"_s << Language::English;
  QTest::newRow("en_GB") << u"en_GB"_s << Language::English;
  QTest::newRow("de_DE") << u"de_DE"_s << Language::English;
  QTest::newRow("zh_TW") << u"zh_TW"_s << Language::English;
  QTest::newRow("ko_KR") << u"ko_KR"_s << Language::English;
}

void LanguageTest::localeDecidesTheFirstStart() {
  QFETCH(QString, locale);
  QFETCH(Language, language);
  QCOMPARE(orvel::LanguageOfLocale(QLocale(locale)), language);
}

// --lang, else the choice kept in the settings, else the locale; a value in
// the settings that is no language (edited by hand) counts as none.
void LanguageTest::commandLineOverSettingsOverLocale() {
  const Language system = orvel::LanguageOfLocale(QLocale::system());
  const Language other = system == Language::Japanese ? Language::English : Language::Japanese;
  QCOMPARE(orvel::StartLanguage(std::nullopt), system);
  QVERIFY(orvel::SaveLanguage(other));
  QCOMPARE(orvel::SavedLanguage(), other);
  QCOMPARE(orvel::StartLanguage(std::nullopt), other);
  QCOMPARE(orvel::StartLanguage(system), system);
  QSettings().setValue(u"language"_s, u"fr"_s);
  QCOMPARE(orvel::SavedLanguage(), std::nullopt);
  QCOMPARE(orvel::StartLanguage(std::nullopt), system);
}

void LanguageTest::startOptions_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("language");  // "ja", "en", or empty for none
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("refused");  // a part of the message; empty: accepted
  QTest::newRow("nothing") << QStringList{} << QString() << QString() << QString();
  QTest::newRow("a file") << QStringList{u"a.orvelhall"_s} << QString() << u"a.orvelhall"_s << QString();
  QTest::newRow("--lang en") << QStringList{u"--lang"_s, u"en"_s} << u"en"_s << QString() << QString();
  QTest::newRow("--lang=ja") << QStringList{u"--lang=ja"_s} << u"ja"_s << QString() << QString();
  QTest::newRow("language, then a file") << QStringList{u"--lang"_s, u"ja"_s, u"b.orvelhall"_s} << u"ja"_s
                                         << u"b.orvelhall"_s << QString();
  QTest::newRow("a file, then the language")
      << QStringList{u"b.orvelhall"_s, u"--lang=en"_s} << u"en"_s << u"b.orvelhall"_s << QString();
  QTest::newRow("the last --lang counts")
      << QStringList{u"--lang=ja"_s, u"--lang"_s, u"en"_s} << u"en"_s << QString() << QString();
  QTest::newRow("no value") << QStringList{u"--lang"_s} << QString() << QString() << u"--lang の後に"_s;
  QTest::newRow("unknown") << QStringList{u"--lang"_s, u"fr"_s} << QString() << QString() << u"'fr' は使えません"_s;
  QTest::newRow("capitals") << QStringList{u"--lang=EN"_s} << QString() << QString() << u"'EN'"_s;
  QTest::newRow("empty") << QStringList{u"--lang="_s} << QString() << QString() << u"''"_s;
  QTest::newRow("a terminal's control") << QStringList{u"--lang=\x1b[2J"_s} << QString() << QString()
                                        << u"'\\x1b[2J'"_s;
}

void LanguageTest::startOptions() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, language);
  QFETCH(QString, file);
  QFETCH(QString, refused);
  const auto options = orvel::ReadStartOptions(arguments);
  if (!refused.isEmpty()) {
    const QString* message = std::get_if<QString>(&options);
    QVERIFY(message);
    QVERIFY2(message->contains(refused), qPrintable(*message));
    QVERIFY(!message->contains(u'\x1b'));
    return;
  }
  QVERIFY(std::holds_alternative<orvel::StartOptions>(options));
  const auto& start = std::get<orvel::StartOptions>(options);
  QCOMPARE(start.language ? orvel::LanguageCode(*start.language) : QString(), language);
  QCOMPARE(start.hallFile, file);
}

// The real program with a --lang it does not know: one line on stderr in
// the language it would otherwise show, status 2, before any window.
void LanguageTest::refusedLanguageEndsWithStatusTwo_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("message");
  QTest::newRow("Japanese locale")
      << u"ja_JP.UTF-8"_s << u"orvelsim: --lang 'xx' は使えません。ja（日本語）か en（英語）を指定してください。\n"_s;
  QTest::newRow("English locale")
      << u"en_US.UTF-8"_s
      << u"orvelsim: --lang 'xx' is not a language of the program. Give ja (Japanese) or en (English).\n"_s;
}

void LanguageTest::refusedLanguageEndsWithStatusTwo() {
  QFETCH(QString, locale);
  QFETCH(QString, message);
  QTemporaryDir home;  // no settings of the user's
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : {u"LANGUAGE"_s, u"LC_ALL"_s, u"LC_MESSAGES"_s}) environment.remove(name);
  environment.insert(u"LANG"_s, locale);
  environment.insert(u"HOME"_s, home.path());
  environment.insert(u"XDG_CONFIG_HOME"_s, home.path());
  environment.insert(u"XDG_RUNTIME_DIR"_s, home.path());
  environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(ORVELSIM), {u"--lang"_s, u"xx"_s});
  QVERIFY(program.waitForFinished(30000));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 2);
  QCOMPARE(QString::fromUtf8(program.readAllStandardError()), message);
  QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

// 表示言語 ticks the language of the next start and keeps a new choice in
// the settings, saying so in the language chosen; the windows stay as
// they are until then.
void LanguageTest::menuKeepsTheChoiceForTheNextStart() {
  {
    Program p;
    QCOMPARE(Ticked(p.hall), u"日本語"_s);
    ModalCatcher catcher;
    Find<QAction>(p.hall, u"LanguageEnglishMenu"_s)->trigger();
    QCOMPARE(orvel::SavedLanguage(), Language::English);
    QCOMPARE(Ticked(p.hall), u"English"_s);
    QCOMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.boxes[0].title, u"Orvelsimホール"_s);
    QCOMPARE(catcher.boxes[0].text,
             u"The display language is now English. Orvelsim Hall will be shown in English from its next start."_s);
    QCOMPARE(catcher.boxes[0].icon, QMessageBox::Information);
    QCOMPARE(Find<QPushButton>(p.hall, u"StartButton"_s)->text(), u"開始"_s);  // until the next start

    Find<QAction>(p.hall, u"LanguageJapaneseMenu"_s)->trigger();
    QCOMPARE(orvel::SavedLanguage(), Language::Japanese);
    QCOMPARE(catcher.boxes.size(), 1);  // the language shown already: nothing to say
  }
  // Started in English (--lang en over a saved Japanese): the menu ticks
  // Japanese, the next start's, and choosing it again says so in Japanese.
  App().SetLanguage(Language::English);
  Program p;
  QCOMPARE(Find<QPushButton>(p.hall, u"StartButton"_s)->text(), u"Start"_s);
  QCOMPARE(Ticked(p.hall), u"日本語"_s);
  ModalCatcher catcher;
  Find<QAction>(p.hall, u"LanguageJapaneseMenu"_s)->trigger();
  QCOMPARE(catcher.texts(),
           QStringList{u"表示言語を日本語にしました。次にOrvelsimホールを起動したときから日本語で表示します。"_s});
  QCOMPARE(catcher.boxes[0].title, u"Orvelsim Hall"_s);
}

// Settings that cannot be written keep the language as it was: the error
// dialog says why and the tick goes back.
void LanguageTest::unsavableChoiceIsSaidAndUndone() {
  QTemporaryDir dir;
  QFile blocker(dir.filePath(u"file"_s));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // A folder inside a file cannot be made, whoever asks.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(u"file/config"_s));
  const auto restore = qScopeGuard([] {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  });
  Program p;
  ModalCatcher catcher;
  Find<QAction>(p.hall, u"LanguageEnglishMenu"_s)->trigger();
  QCOMPARE(catcher.boxes.size(), 1);
  QVERIFY2(catcher.boxes[0].text.startsWith(u"設定を保存できません"_s), qPrintable(catcher.boxes[0].text));
  QCOMPARE(catcher.boxes[0].title, u"エラー"_s);
  QCOMPARE(Ticked(p.hall), u"日本語"_s);
}

// Qt's own texts (a file dialog's, an edit field's menu) and the manual the
// help menu opens are the windows' language.
void LanguageTest::qtTextsAndManualFollowTheLanguage() {
  for (const Language language : {Language::Japanese, Language::English}) {
    App().SetLanguage(language);
    const bool japanese = language == Language::Japanese;
    QCOMPARE(orvel::ShownLanguage(), language);
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), japanese ? u"アドレス:"_s : u"Look in:"_s);
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo") == u"&Undo"_s, !japanese);
    Program p;
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(u"file"_s, &recorder, "open");
    Find<QAction>(p.hall, u"HelpManMenu"_s)->trigger();
    QDesktopServices::unsetUrlHandler(u"file"_s);
    QCOMPARE(recorder.urls.size(), 1);
    QCOMPARE(recorder.urls[0].fileName(), japanese ? u"orvel_hall.html"_s : u"orvel_hall_en.html"_s);
  }
}

int main(int argc, char** argv) {
  orvel::OrvelApplication app(argc, argv);
  LanguageTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "LanguageTest.moc"
