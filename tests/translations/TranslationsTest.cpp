// translations/orvelsim_en.ts as the build uses it: current with the
// sources (lupdate would change nothing: no text in use is missing, none
// is left over), every message finished, in English, with the values of
// its source.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "gui/common/CoreTexts.h"

using namespace Qt::StringLiterals;

namespace {

const QString kTs = QStringLiteral(ORVELSIM_SOURCE_DIR "/translations/orvelsim_en.ts");

struct Message {
  QString context;
  QString source;
  QString translation;
  QString type;  // "unfinished", "vanished", "obsolete"; empty: finished
};

QList<Message> ReadMessages(const QString& file) {
  QFile ts(file);
  if (!ts.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(file));
  QXmlStreamReader xml(&ts);
  QList<Message> messages;
  QString context;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"name"_s) context = xml.readElementText();
    if (xml.name() == u"message"_s) messages.append({context, {}, {}, {}});
    if (xml.name() == u"source"_s) messages.back().source = xml.readElementText();
    if (xml.name() == u"translation"_s) {
      messages.back().type = xml.attributes().value(u"type"_s).toString();
      messages.back().translation = xml.readElementText();
    }
  }
  if (xml.hasError()) qFatal("%s: %s", qPrintable(file), qPrintable(xml.errorString()));
  return messages;
}

QString Where(const Message& message) { return message.context + u": "_s + message.source; }

}  // namespace

class TranslationsTest : public QObject {
  Q_OBJECT

private slots:
  void currentWithTheSources();
  void everyMessageFinishedInEnglish();
};

// lupdate over the sources, as `cmake --build build --target
// update_translations` runs it, changes nothing in a copy of the file.
void TranslationsTest::currentWithTheSources() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString copy = dir.filePath(u"orvelsim_en.ts"_s);
  QVERIFY(QFile::copy(kTs, copy));
  QProcess lupdate;
  QStringList arguments = QString::fromUtf8(ORVELSIM_LUPDATE_ARGS).split(u'|');
  arguments << u"-ts"_s << copy;
  lupdate.start(QStringLiteral(ORVELSIM_LUPDATE), arguments);
  QVERIFY(lupdate.waitForFinished(120000));
  QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
  QStringList changes;
  const QList<Message> before = ReadMessages(kTs);
  for (const Message& after : ReadMessages(copy)) {
    if (after.type == u"unfinished"_s) changes << u"new, not translated: "_s + Where(after);
    if (after.type == u"vanished"_s || after.type == u"obsolete"_s) changes << u"no longer in use: "_s + Where(after);
  }
  for (const QString& change : changes) qWarning().noquote() << change;
  QVERIFY2(changes.isEmpty(), "run: cmake --build build --target update_translations, then translate the new texts");
  QFile a(kTs), b(copy);
  QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  QVERIFY2(a.readAll() == b.readAll(), "lupdate changes translations/orvelsim_en.ts: update it (update_translations)");
  QVERIFY(!before.isEmpty());
}

// Every message has a finished English translation that says its values:
// each %1, %2, … of the source, and no Japanese character.
void TranslationsTest::everyMessageFinishedInEnglish() {
  static const QRegularExpression value(u"%\\d"_s);
  QStringList faults;
  for (const Message& message : ReadMessages(kTs)) {
    if (!message.type.isEmpty()) faults << message.type + u": "_s + Where(message);
    if (message.translation.isEmpty()) faults << u"no translation: "_s + Where(message);
    if (orvel::HasJapanese(message.translation)) faults << u"Japanese in the translation: "_s + Where(message);
    QStringList sourceValues, translatedValues;
    for (auto it = value.globalMatch(message.source); it.hasNext();) sourceValues << it.next().captured();
    for (auto it = value.globalMatch(message.translation); it.hasNext();) translatedValues << it.next().captured();
    sourceValues.sort();
    translatedValues.sort();
    if (sourceValues != translatedValues) faults << u"values differ: "_s + Where(message);
  }
  for (const QString& fault : faults) qWarning().noquote() << fault;
  QVERIFY2(faults.isEmpty(), "faults listed above");
}

QTEST_GUILESS_MAIN(TranslationsTest)
#include "TranslationsTest.moc"
