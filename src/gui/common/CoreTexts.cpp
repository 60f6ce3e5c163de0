/*
 * Turns the Japanese texts the core produces into the installed translation. A text without
 * Japanese passes through untouched; a text from the fixed set is translated whole. Any other
 * text, up to a set length, is matched against the message forms, each compiled once into an
 * anchored regular expression with one capture per %n. The first form that matches, trying those
 * with the most fixed text first, gives the translated form, and its values are filled back in.
 * Those values are translated recursively unless they stood in quotes. The set and the forms are
 * built on first use and only read afterwards.
 */
#include "gui/common/CoreTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

// Every lookup uses this context, so it must equal the context string given in each
// QT_TRANSLATE_NOOP entry, or no translation would be found.
constexpr const char* kContext = "orvel::CoreTexts";

// The core's texts said whole.
constexpr const char* kWhole[] = {
    // The seat grid's captions (HallGrid).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "番台"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "設定"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "稼働率"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "PLAY数1"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "PLAY数2"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "初当り数"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "BB数"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "モード"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "差メダル"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "収支(円)"),
    // The modes and continuation modes (ResultTexts).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ハマリ"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "低確"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "高確"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "前兆"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "7揃い"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "Orvel揃い"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "継続A"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "継続B"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "継続C"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "継続D"),
    // The minor prizes as the lists, the tables and the pies name them.
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "2枚チェリー"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "4枚チェリー"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "4チェリー"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "スイカA"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "スイカB"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "リプレイA"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "リプレイB"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ベル"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "チャンス目"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ハズレ"),
    // The study's tables (StudyReport).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "平均"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "標準偏差"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "最小"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "中央値"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "最大"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "台数"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ゲーム数"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "機械割"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "初当り確率"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ボーナス確率"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "終わった日はありません。"),
    // The exact figures, the setting estimate and the value of play
    // (FigureTexts, ValueTexts).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "BB確率"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "平均連チャン"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "差枚/Play"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "天井到達率"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ハズレ(ベル)"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "実測"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "事後確率"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "Play数"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "遊技者に見えるすべて（小役、連チャンの時期・種類・BB数）"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "通常ゲームの小役のみ"),
    // A log the setting estimate cannot follow (PlayerFilter).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "記録はリセットの直後から始まります"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "前の行から続いていません"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "この行は、前の行からは、どの設定でも起こりえません。"),
    QT_TRANSLATE_NOOP(
        "orvel::CoreTexts",
        "連チャンが来るまで打ち、次のPlayに続けて来る連チャンもすべて打って、連チャンのないPlayを1回打ったらやめる"),
    // The system's reasons (SystemReason).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ファイルまたはフォルダがありません"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "アクセスが拒否されました"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "この操作は許されていません"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ディスクに空きがありません"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ディスクの使用量の上限を超えました"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ファイルではなくフォルダです"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "途中にフォルダでないものがあります"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "読み取り専用の場所です"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "同じ名前のものがすでにあります"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "名前が長すぎます"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ファイルが大きすぎます"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "読み書きの途中で装置のエラーが起きました"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "開いているファイルが多すぎます"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "リンクが多すぎるか、循環しています"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "使用中です"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "フォルダが空ではありません"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "メモリが足りません"),
    // A hall file's faults (HallFile): what is wrong where.
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ホールファイル"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "値の後に余分な文字があります"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ファイルが途中で終わっています"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "入れ子が深すぎます"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "キーの文字列がありません"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "項目が多すぎます"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "値として読めない文字があります"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "数の書き方が正しくありません"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "数が大きすぎます"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "\\u の後に16進数4桁がありません"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "文字列が閉じていません"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "文字列の中に制御文字があります"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "文字列の中にUTF-8として正しくないバイトがあります"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "サロゲートの後半がありません"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "サロゲートの前半がありません"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "文字列の中に正しくないエスケープがあります"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ホールファイルの中身がJSONのオブジェクトではありません。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts",
                      "Orvelsimホールのファイルではありません（\"format\" が \"orvelhall\" ではありません）。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "\"playCount\"：Play数は、1から2147483647の整数にしてください。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "\"updateInterval\"：更新間隔は、1からPlay数までの整数にしてください。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "\"seed\"：シードは、0から4294967295の整数か null にしてください。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "\"seats\" が配列ではありません。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ファイルが大きすぎます。"),
};

// The core's message forms: %1, %2, … stand for its values.
constexpr const char* kForms[] = {
    // The analysis window's setting and summary (ResultTexts, ResultAnalysis).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "設定：%1"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts",
                      "総プレイ数：%1　BB終了からのプレイ数：%2\nBB初当り数：%3　BB数：%4\n"
                      "BB確率：1/%5  継続数平均：%6\n収支：%7円"),
    // The exact figures, the setting estimate and the value of play
    // (FigureTexts, ValueTexts).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "設定%1"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "%1円"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "この台の期待値　%1（%2）"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "実測／設定%1の解析値　初当り %2／%3　BB %4／%5　機械割 %6／%7"),
    // A log the setting estimate cannot follow (PlayerFilter, the analysis
    // window).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "%1 行目：%2"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "bbKind %1 はボーナスの種類（0～2）ではありません。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "chainCount %1 が負です。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "lastKoyaku %1 は小役の番号（0～9）ではありません。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "連チャンの行（bbKind %1）の chainCount が 0 です。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "連チャンのない行（bbKind 0）の chainCount が %1 です。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "連チャンの行（bbKind %1）の lastKoyaku が 99 ではなく %2 です。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "%1 が %2 ではなく %3 です（%4）。"),
    // The study (StudyReport) and medals (MedalsText).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "%1枚"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "%1日中%2日"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ホールが負けた日はありません（%1）。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ホールは毎日負けました（%1）。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ホールが負けた日は%1（%2）、およそ%3日に1日です。"),
    // Typed texts that are no numbers (TextToNumber).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "'%1' は整数ではありません"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "'%1' は浮動小数点数ではありません"),
    // A text from outside cut to a readable length (ShownText).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "…（全 %1 バイト）"),
    // Hall files (HallFile).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "%1行%2列"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "%1番台（%2）"),
    QT_TRANSLATE_NOOP(
        "orvel::CoreTexts",
        "ホールファイルのJSONが正しくありません（%1）：値が多すぎます（台数が多すぎるか、余計な値があります）。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ホールファイルのJSONが正しくありません（%1）：%2。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "'%1' がありません"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "キー \"%1\" が二度あります"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "%1に \"%2\" がありません。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "%1に知らない項目 \"%2\" があります。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "台数が多すぎます：%1 台（%2 台まで）。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ホールファイルの版 %1 には対応していません（対応している版は %2）。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "%1がオブジェクトではありません。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "%1：設定は、1から6にしてください。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "%1：稼働率は文字列（\"0.5\" など）にしてください。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "%1：%2。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ファイル '%1' を開けません：%2"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ファイル '%1' を開けません。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ファイル '%1' を読めません。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "ファイルが大きすぎます：%1 バイト（ホールファイルは %2 バイトまで）。"),
    // Files written (HallFile, HallExport).
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "'%1' に書き込めません：%2。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "'%1' に書き込めません：%2。フォルダ '%3' は前のままです。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts",
                      "フォルダ '%1' には別の実行が書き込んでいます。終わるのを待つか、別のフォルダにしてください。"),
    QT_TRANSLATE_NOOP("orvel::CoreTexts", "フォルダ '%1' を作れません：%2"),
};

// A message form, matched against a whole text.
struct Form {
  // The untranslated form: it is both the translation key and the text compared against to tell
  // whether a translation is installed.
  const char* source;
  // Anchored to the whole text, with one lazy group standing where each placeholder was.
  QRegularExpression match;
  // By capture: which value it is (0 for %1) and whether it stands in quotes.
  std::vector<int> values;
  // Set when the same quote mark stands directly before and after the placeholder, as in '%1';
  // such a value goes through OutsideText instead of being translated again.
  std::vector<bool> quoted;
  qsizetype valueCount = 0;  // the highest n of its %n
  // Characters outside the placeholders; Forms() sorts on this, so specific forms come before
  // catch-all ones.
  qsizetype ownCharacters = 0;
};

// Walks the placeholders from left to right, escaping the literal text between them and putting a
// lazy capture in each place. Example: "%1：%2。" gives the pattern "(.*?)：(.*?)。", values {0, 1},
// valueCount 2 and ownCharacters 2.
Form MakeForm(const char* source) {
  // Only a single digit counts as a placeholder, so the forms stay within %1 … %9; the longest
  // here goes up to %7.
  static const QRegularExpression placeholder(u"%(\\d)"_s);
  const QString text = QString::fromUtf8(source);
  Form form{source, {}, {}, {}, 0, 0};
  QString pattern;
  qsizetype at = 0;
  for (auto it = placeholder.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch value = it.next();
    const qsizetype start = value.capturedStart(), end = value.capturedEnd();
    // The literal run is escaped so that any regex metacharacter in the message matches itself.
    pattern += QRegularExpression::escape(text.mid(at, start - at)) + u"(.*?)"_s;
    form.ownCharacters += start - at;
    // Stored zero-based: %1 becomes index 0, the slot it fills in CoreText's list of values.
    form.values.push_back(value.captured(1).toInt() - 1);
    // The highest index plus one, not the number of captures, so the list of values is sized right
    // even when placeholders come out of order.
    form.valueCount = std::max<qsizetype>(form.valueCount, form.values.back() + 1);
    const QChar before = start > 0 ? text[start - 1] : QChar();
    // A placeholder at the very start or end of the form has no neighbour on that side, so it
    // never counts as quoted.
    form.quoted.push_back((before == u'\'' || before == u'"') && end < text.size() && text[end] == before);
    at = end;
  }
  // The tail after the last placeholder, or the whole text for a form without one.
  pattern += QRegularExpression::escape(text.mid(at));
  form.ownCharacters += text.size() - at;
  // Anchoring makes the match cover the whole text, so each lazy capture stretches only as far as
  // it must for the rest of the form to match.
  form.match.setPattern(QRegularExpression::anchoredPattern(pattern));
  // Lets a value or the form itself span line breaks, as the multi-line summary form does.
  form.match.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
  return form;
}

// Built once, on the first call, from kWhole; lookups then cost one hash.
const QSet<QString>& WholeTexts() {
  static const QSet<QString> texts = [] {
    QSet<QString> set;
    for (const char* text : kWhole) set.insert(QString::fromUtf8(text));
    return set;
  }();
  return texts;
}

// The most specific forms first: "%1：%2。" fits many a message that a
// longer form says better.
const std::vector<Form>& Forms() {
  // Compiled once on first use. The stable sort keeps the table's order among forms with equal
  // fixed text. For example, "'%1' に書き込めません：%2。" is tried before "%1：%2。" and so gets its file
  // name treated as quoted.
  static const std::vector<Form> forms = [] {
    std::vector<Form> all;
    for (const char* source : kForms) all.push_back(MakeForm(source));
    std::stable_sort(all.begin(), all.end(),
                     [](const Form& a, const Form& b) { return a.ownCharacters > b.ownCharacters; });
    return all;
  }();
  return forms;
}

// `form` with %1 … %n replaced by `values` in one pass: a value that holds
// "%2" (a file name) stays as it is.
QString PutValues(const QString& form, const QStringList& values) {
  // Scans once from left to right: a % followed by a digit from 1 to values.size() is replaced and
  // both characters are skipped; anything else is copied. With values {"a%2", "b"}, "%1：%2。" gives
  // "a%2：b。", because inserted text is never scanned again.
  QString text;
  for (qsizetype i = 0; i < form.size(); ++i) {
    // digitValue gives -1 for a non-digit, and a % at the very end has no next character, so both
    // cases fall through to copying; so do %0 and a number past the values.
    const qsizetype n = i + 1 < form.size() && form[i] == u'%' ? form[i + 1].digitValue() : -1;
    if (n >= 1 && n <= values.size()) {
      text += values[n - 1];
      ++i;
    } else {
      text += form[i];
    }
  }
  return text;
}

// Past this length a text is shown as it is: the forms are tried on
// messages, not on whole files.
constexpr qsizetype kLongestMessage = 4096;

}  // namespace

QString CoreText(const QString& text) {
  // No Japanese means nothing to look up, which covers bare numbers captured as values.
  if (!HasJapanese(text)) return text;
  // QCoreApplication::translate returns the source text when no translation is found, so the
  // Japanese build gets the text back as it was.
  if (WholeTexts().contains(text)) return QCoreApplication::translate(kContext, text.toUtf8().constData());
  if (text.size() > kLongestMessage) return text;
  // The first match wins, so the order set by Forms() decides which form a text is read as.
  for (const Form& form : Forms()) {
    const QRegularExpressionMatch match = form.match.match(text);
    if (!match.hasMatch()) continue;
    const QString translated = QCoreApplication::translate(kContext, form.source);
    // No translation installed: the core's own text.
    if (translated == QString::fromUtf8(form.source)) return text;
    // One slot per placeholder number, filled by index, so a translation may use the values in any
    // order.
    QStringList values(form.valueCount);
    for (std::size_t i = 0; i < form.values.size(); ++i) {
      // Captures follow the order in which the placeholders appear in the source form; form.values
      // maps each capture back to its %n.
      const QString value = match.captured(static_cast<int>(i) + 1);
      // Unquoted values recurse. For "3番台（5行7列）", the form "%1番台（%2）" captures "3" and "5行7列": "3"
      // has no Japanese and comes back as it was, and "5行7列" matches "%1行%2列" and is translated in
      // turn.
      values[form.values[i]] = form.quoted[i] ? OutsideText(value) : CoreText(value);
    }
    // The values go into the translated form, whose wording and placeholder order may differ from
    // the source.
    return PutValues(translated, values);
  }
  // No form matched, so the core's text is shown as it was.
  return text;
}

// Only a cut note at the very end is translated; everything before it, the outside text itself, is
// kept as it was.
QString OutsideText(const QString& text) {
  // Anchored at the end only, so something that merely looks like the note earlier in the text is
  // left alone.
  static const QRegularExpression cut(u"…（全 (\\d+) バイト）$"_s);
  const QRegularExpressionMatch match = cut.match(text);
  if (!match.hasMatch()) return text;
  // The byte count goes back in as the digits that were captured, unchanged.
  return text.left(match.capturedStart()) +
         QCoreApplication::translate(kContext, "…（全 %1 バイト）").arg(match.captured(1));
}

// QString::fromStdString reads the bytes as UTF-8, the encoding the core's texts come in.
QString CoreText(const std::string& text) { return CoreText(QString::fromStdString(text)); }

// Keeps the order of the input; an empty vector gives an empty list.
QStringList CoreTexts(const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const auto& text : texts) list.append(CoreText(text));
  return list;
}

// Tests code points rather than UTF-16 units, so kanji outside the Basic Multilingual Plane count
// as well.
bool HasJapanese(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    // A high surrogate followed by a low one is joined into one code point and both units are
    // consumed. A lone surrogate is tested as its own value, which falls outside every range
    // below.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    if ((c >= 0x3000 && c <= 0x30FF) ||    // CJK punctuation, hiragana, katakana
        (c >= 0x31F0 && c <= 0x31FF) ||    // small katakana
        (c >= 0x3400 && c <= 0x4DBF) ||    // kanji, extension A
        (c >= 0x4E00 && c <= 0x9FFF) ||    // kanji
        (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility kanji
        (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width and half-width forms
        (c >= 0x20000 && c <= 0x3FFFF)) {  // kanji, further extensions
      // One Japanese character is enough; the scan stops at the first one.
      return true;
    }
  }
  return false;
}

}  // namespace orvel
