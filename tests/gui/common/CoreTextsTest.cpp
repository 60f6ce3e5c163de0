// The core's texts in the windows: in English every name, caption and
// message the core gives the windows, composed from its parts; in Japanese
// byte for byte the core's own.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/analysis/FigureTexts.h"
#include "core/analysis/MachineTables.h"
#include "core/analysis/PlayLog.h"
#include "core/analysis/PlayerFilter.h"
#include "core/analysis/ResultAnalysis.h"
#include "core/analysis/ResultTexts.h"
#include "core/analysis/ValueTexts.h"
#include "core/hall/Hall.h"
#include "core/hall/HallExport.h"
#include "core/hall/HallFile.h"
#include "core/hall/HallGrid.h"
#include "core/hall/HallSlump.h"
#include "core/io/SystemReason.h"
#include "core/io/TextToNumber.h"
#include "core/model/Codes.h"
#include "core/study/StudyReport.h"
#include "gui/common/CoreTexts.h"
#include "gui/common/Language.h"

using namespace Qt::StringLiterals;

namespace {

// The message a core call throws as a HallFileError.
std::string FileMessage(const std::function<void()>& call) {
  // Only a HallFileError is turned into its message. Any other exception propagates and fails the
  // test.
  try {
    call();
  } catch (const orvel::HallFileError& error) {
    return error.message;
  }
  // A call that unexpectedly succeeds yields this marker. The marker has no Japanese, so only the
  // Japanese case, which compares texts unchanged, sees it.
  return "(no error)";
}

// Every text the core hands the windows, each kind of it at least once.
std::vector<std::string> CoreOutputs(const QTemporaryDir& dir) {
  using namespace orvel;
  // The texts are gathered in a fixed order, and both test cases iterate the same list.
  std::vector<std::string> texts;
  for (const std::string& caption : HallGridCaptions()) texts.push_back(caption);
  for (int m = 0; m < Mode::kCount; ++m) texts.push_back(ModeName(m));
  for (int c = 0; c < KeizokuMode::kCount; ++c) texts.push_back(KeizokuName(c));
  for (int k = 0; k < Koyaku::kCount; ++k) texts.push_back(PatternText(BBKind::NoBonus, 0, k));
  for (int k = 0; k < Koyaku::kWeightedCount; ++k) {
    texts.push_back(KoyakuTableCaption(k));
    texts.push_back(KoyakuPieLabel(k));
  }
  texts.push_back(SettingText(6));
  texts.push_back(ResultAnalysis().SummaryText());

  // The study: before a day, no day lost, every day lost, some lost.
  StudySummary summary;
  // One setting row gives StudySettingRows something to render in each of the four summaries
  // below.
  summary.bySetting.push_back({3, 2, 16000, 0.97, 1 / 354.6, 1 / 91.3});
  // The four pairs give lossShare 0, 0, 1 and 0.188 (188 / 1000). Zero days is guarded so the
  // share is never divided by zero.
  for (const auto& [days, lost] : {std::pair{0, 0}, std::pair{10, 0}, std::pair{10, 10}, std::pair{1000, 188}}) {
    summary.days = days;
    summary.hallMedals.lossDays = lost;
    summary.hallMedals.lossShare = days == 0 ? 0 : static_cast<double>(lost) / days;
    summary.hallMedals.mean = 14654.1;
    texts.push_back(StudyLossText(summary));
    for (const auto& [caption, value] : StudyBalanceRows(summary)) texts.insert(texts.end(), {caption, value});
    for (const auto& row : StudySettingRows(summary)) texts.insert(texts.end(), row.begin(), row.end());
  }

  // The exact figures, the setting estimate and the value of play.
  const MachineTables tables;
  for (const FigureRow& row : FigureRows(tables.figures())) {
    texts.push_back(row.caption);
    texts.insert(texts.end(), row.texts.begin(), row.texts.end());
  }
  // Every count is 100, with all 1000 rows ordinary, so the estimate has even evidence to work
  // from.
  SettingTally tally;
  tally.rows = tally.ordinaryRows = 1000;
  tally.counts.fill(100);
  const SettingEstimate estimate = EstimateSetting(tally, tables.figures());
  for (const std::string& header : EstimateHeaders()) texts.push_back(header);
  for (const auto& row : EstimateRows(tally, estimate, tables.figures(), PrizeRows::All)) {
    texts.insert(texts.end(), row.begin(), row.end());
  }
  // The observed-versus-exact text is taken against the third setting's figures.
  texts.push_back(ObservedVersusExactText(estimate, tables.figures()[2]));
  texts.push_back(QuitRuleText());
  for (const SettingEvidence evidence : {SettingEvidence::Player, SettingEvidence::Koyaku}) {
    texts.push_back(EvidenceText(evidence));
  }
  // A negative, a zero and a positive value, so each sign's wording appears.
  for (const double medals : {-47.25, 0.0, 526.5}) texts.push_back(ValueNowText(medals));
  for (const std::string& header : AfterChainHeaders(tables.values())) texts.push_back(header);
  for (const auto& row : AfterChainRows(tables.values())) texts.insert(texts.end(), row.begin(), row.end());

  // Logs the setting estimate cannot follow, one of every fault, with the
  // row the analysis window puts before it.
  const std::vector<std::vector<PlayLog::Entry>> badLogs{
      {{1, 0, 0, 1, 5, 0, 0, 0}},                            // no bonus kind
      {{1, 0, -1, 1, 0, 0, 0, 0}},                           // a negative chain
      {{1, 0, 0, 1, 0, 0, 0, 12}},                           // no minor prize
      {{1, 0, 0, 1, 1, 0, 0, 99}},                           // a chain row without a chain
      {{1, 0, 2, 1, 0, 0, 0, 0}},                            // an ordinary row with a chain
      {{1, 0, 1, 1, 1, 0, 0, 3}},                            // a chain row with a minor prize
      {{5, 0, 0, 1, 0, 0, 0, 0}},                            // not after a reset
      {{1, 0, 0, 1, 0, 0, 0, 0}, {7, 0, 0, 2, 0, 0, 0, 0}},  // not following
  };
  // Each bad log goes into a fresh PlayLog and PlayerFilter, so one fault cannot carry into the
  // next.
  for (const auto& entries : badLogs) {
    PlayLog log;
    for (const PlayLog::Entry& entry : entries) log.AppendEntry(entry);
    PlayerFilter filter(tables.laws());
    // The filter runs over every entry of the log. When it reports a fault, filter.rows() + 1
    // gives the row number written before the 行目： prefix.
    const auto fault = filter.TakeIn(log, 0, static_cast<int>(entries.size()) - 1);
    texts.push_back(fault ? std::to_string(filter.rows() + 1) + " 行目：" + *fault : "(no fault)");
  }

  // Typed texts and the system's reasons.
  texts.push_back(NotAnIntegerMessage("x"));
  texts.push_back(NotADecimalMessage("0,5"));
  // Each errno value is turned into the core's Japanese reason, so every reason the core knows
  // reaches the English check.
  for (const int error : {ENOENT, EACCES, EPERM, ENOSPC, EISDIR, ENOTDIR, EROFS, EEXIST, ENAMETOOLONG, EFBIG, EIO,
                          EMFILE, ENFILE, ELOOP, EBUSY, ENOTEMPTY, ENOMEM, EDQUOT}) {
    texts.push_back(JapaneseSystemReason(error));
  }

  // A hall file's faults, one of every kind.
  const std::string head = R"({"format":"orvelhall","version":1,"playCount":100,"updateInterval":10,"seed":null,)";
  // This object is left open with 40 keys, and a "z" key is added later, giving 41 keys in all.
  std::string manyKeys = "{";
  for (int i = 0; i < 40; ++i) manyKeys += "\"k" + std::to_string(i) + "\":1,";
  // The "x" array holds 101 empty objects: the first {} plus 100 more.
  std::string manyObjects = head + R"("seats":[],"x":[{})";
  for (int i = 0; i < 100; ++i) manyObjects += ",{}";
  // Each text is one malformed or out-of-range hall file. Each yields one message, from syntax
  // faults first through to structure and value faults.
  for (const std::string& text : std::vector<std::string>{
           "",
           "hall",
           head + R"("seats":[]} x)",
           head + R"("seats":[],})",
           head + R"("seats":[{"level":1,"rate":"1)",
           head + "\"seats\":[{\"level\":1,\"rate\":\"1\n\"}]}",
           head + R"("seats":[{"level":1,"rate":"\udc00"}]})",
           head + R"("seats":[{"level":1,"rate":"\ud800x"}]})",
           head + R"("seats":[{"level":1,"rate":"\u12"}]})",
           head + R"("seats":[{"level":1,"rate":"\q"}]})",
           head + "\"seats\":[{\"level\":1,\"rate\":\"\xff\"}]}",
           head + R"("seats":[{"level":1e400,"rate":"1"}]})",
           head + R"("seats":[{"level":1,"rate":"1"} "x"]})",
           head + R"("seats":[{"level":1 "rate":"1"}]})",
           head + R"("seats" [])",
           std::string(100, '[') + std::string(100, ']'),
           manyObjects + "]}",
           manyKeys + "\"z\":1}",
           head + R"("seats":[],"seats":[]})",
           "[]",
           R"({"format":"other","version":1})",
           R"({"version":1})",
           R"({"format":"orvelhall","version":2})",
           head.substr(0, head.size() - 1) + "}",
           head + R"("seats":[],"colour":1})",
           head + R"("seats":[],"x":-)",
           R"({"format":"orvelhall","version":1,"playCount":0,"updateInterval":1,"seed":null,"seats":[]})",
           R"({"format":"orvelhall","version":1,"playCount":5,"updateInterval":6,"seed":null,"seats":[]})",
           R"({"format":"orvelhall","version":1,"playCount":5,"updateInterval":5,"seed":-1,"seats":[]})",
           head + R"("seats":{}})",
           head + R"("seats":[1]})",
           head + R"("seats":[{"level":7,"rate":"1"}]})",
           head + R"("seats":[{"rate":"1"}]})",
           head + R"("seats":[{"level":1,"rate":0.5}]})",
           head + R"("seats":[{"level":1,"rate":"1,5"}]})",
           head + R"("seats":[{"level":1,"rate":"1","x":1}]})",
           head + R"("seats":[{"level":1,"rate":"1"},{"level":1,"rate":"1"},{"level":1,"rate":"1"}]})"}) {
    // The parsed result is discarded, and only the thrown message is kept.
    texts.push_back(FileMessage([&text] { (void)ParseHallFile(text, 2); }));
  }
  // These are 2000 identical seats, well above the three seats the last listed case already gives.
  std::string manySeats = head + R"("seats":[)";
  for (int i = 0; i < 2000; ++i) manySeats += R"({"level":1,"rate":"1"},)";
  // The trailing comma of the last seat becomes the closing bracket of the array.
  manySeats.back() = ']';
  texts.push_back(FileMessage([&manySeats] { (void)ParseHallFile(manySeats + "}", 2); }));

  // Files that cannot be read or written, one with a name too long to show whole.
  const std::filesystem::path root(dir.path().toStdString());
  const std::filesystem::path huge = root / "huge.orvelhall";
  QFile file(QString::fromStdString(huge.string()));
  file.open(QIODevice::WriteOnly);
  // The file is one byte over kHallFileMaxBytes, so the read is refused on size alone.
  file.resize(static_cast<qint64>(kHallFileMaxBytes) + 1);  // sparse: no disk used
  file.close();
  texts.push_back(FileMessage([&huge] { (void)ReadHallFile(huge, 1000); }));
  texts.push_back(FileMessage([&root] { (void)ReadHallFile(root / "missing.orvelhall", 1000); }));
  // The name is 200 'n' characters long, so the message shows a shortened name.
  texts.push_back(FileMessage([&root] { (void)ReadHallFile(root / std::string(200, 'n'), 1000); }));
  // The target is the temporary directory itself, not a file inside it.
  texts.push_back(FileMessage([&root] { WriteHallFile(root, HallFileData{}); }));
  Hall hall;
  hall.CreateSeats(1);
  const HallSlump slump;
  // The folder would sit under huge, which is a regular file, so it cannot be created.
  texts.push_back(FileMessage([&] { WritePlayLogFolder(huge / "logs", hall, slump); }));
  return texts;
}

}  // namespace

class CoreTextsTest : public QObject {
  Q_OBJECT

private slots:
  void everyCoreTextInEnglish();
  void japaneseAsTheCoreSaysIt();
  void messagesComposedFromTheirParts_data();
  void messagesComposedFromTheirParts();
};

void CoreTextsTest::everyCoreTextInEnglish() {
  // The English translations are held for the whole loop, while CoreText is called on every text.
  const orvel::Translations english(orvel::Language::English);
  QTemporaryDir dir;
  QStringList faults;
  for (const std::string& text : CoreOutputs(dir)) {
    // A text fails when its English form still contains Japanese. The faults are collected so one
    // run lists all of them.
    const QString shown = orvel::CoreText(text);
    if (orvel::HasJapanese(shown)) faults << QString::fromStdString(text) + u" → "_s + shown;
  }
  for (const QString& fault : faults) qWarning().noquote() << fault;
  // The failure names no text itself. The warnings printed just above carry the list.
  QVERIFY2(faults.isEmpty(), "core texts left in Japanese: listed above");
}

void CoreTextsTest::japaneseAsTheCoreSaysIt() {
  // With Japanese selected, CoreText must return every core text unchanged, byte for byte.
  const orvel::Translations japanese(orvel::Language::Japanese);
  QTemporaryDir dir;
  for (const std::string& text : CoreOutputs(dir)) QCOMPARE(orvel::CoreText(text).toStdString(), text);
}

// A message is found by its form, and each value in it is one of the
// core's texts again, a number, or a text from outside shown as it is.
void CoreTextsTest::messagesComposedFromTheirParts_data() {
  QTest::addColumn<QString>("core");
  QTest::addColumn<QString>("english");
  // The seat number and the line and column are values carried over into the English form.
  QTest::newRow("a place in a seat") << u"3番台（5行7列）：設定は、1から6にしてください。"_s
                                     << u"Seat 3 (line 5, column 7): the setting must be 1 to 6."_s;
  QTest::newRow("a fault inside a fault")
      << u"ホールファイルのJSONが正しくありません（2行3列）：文字列が閉じていません。"_s
      << u"The hall file’s JSON is not valid (line 2, column 3): a string is not closed."_s;
  // The Japanese file name is a value from outside, so it stays as written in the English form.
  QTest::newRow("a file name in Japanese stays")
      << u"ファイル '店.orvelhall' を開けません：ファイルまたはフォルダがありません"_s
      << u"The file '店.orvelhall' cannot be opened: no such file or folder"_s;
  // The typed text matches a caption, yet it must stay as typed, not be translated.
  QTest::newRow("a typed text that reads as a caption stays")
      << u"'設定' は整数ではありません"_s << u"'設定' is not a whole number"_s;
  // %2%1 in the name must come through literally, not be taken as placeholders to fill.
  QTest::newRow("a name holding a value's mark") << u"'%2%1.csv' に書き込めません：ディスクに空きがありません。"_s
                                                 << u"'%2%1.csv' cannot be written: the disk is full."_s;
  // The cut name keeps its ellipsis, and the byte count moves into the English wording.
  QTest::newRow("a cut name") << u"'aaaa…（全 300 バイト）' に書き込めません：ディスクに空きがありません。"_s
                              << u"'aaaa… (300 bytes in all)' cannot be written: the disk is full."_s;
  QTest::newRow("the summary")
      << u"総プレイ数：8000　BB終了からのプレイ数：24\nBB初当り数：38　BB数：167\nBB確率：1/47  継続数平均：4.39\n収支：211600円"_s
      << u"Plays: 8000   Since the last BB: 24\nFirst hits: 38   BBs: 167\nBB odds: 1/47   Average chain: 4.39\n"
         u"Balance: 211600 yen"_s;
  QTest::newRow("days lost") << u"ホールが負けた日は1000日中188日（18.8%）、およそ5.3日に1日です。"_s
                             << u"The hall lost on 188 of 1000 days (18.8%): about one day in 5.3."_s;
  // A text that matches no known form is returned as it is, even though it is Japanese.
  QTest::newRow("a text of no form") << u"知らない文です"_s << u"知らない文です"_s;
  // Text with no Japanese passes through unchanged.
  QTest::newRow("no Japanese") << u"777×3"_s << u"777×3"_s;
}

void CoreTextsTest::messagesComposedFromTheirParts() {
  QFETCH(QString, core);
  QFETCH(QString, english);
  const orvel::Translations translations(orvel::Language::English);
  // CoreText is called while the English translations object exists.
  QCOMPARE(orvel::CoreText(core), english);
}

// No window is shown, so the test runs without a GUI.
QTEST_GUILESS_MAIN(CoreTextsTest)
#include "CoreTextsTest.moc"
