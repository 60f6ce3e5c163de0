#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <string>
#include <vector>

namespace orvel {

// The core's texts in the windows' language. The core speaks Japanese, as
// orvelsim-cli prints it; the windows look each text up in the translation
// (context "orvel::CoreTexts"): whole, or, for a message with values in it
// (a file name, a count, a place in a file), as one of the message forms
// the core writes, with its values put back. A value that is itself one of
// the core's texts ("3番台（5行7列）") is looked up in turn; one inside
// quotes ('%1', "%1": a file name, a typed text) is shown as it is. A text
// without Japanese in it (numbers) comes back unchanged, and so does every
// text while no translation is installed: the Japanese program shows the
// core's texts byte for byte.
QString CoreText(const std::string& text);
QString CoreText(const QString& text);
inline QString CoreText(const char* text) { return CoreText(QString::fromUtf8(text)); }

// A text from outside as ShownText made it safe to show (a file name, a
// typed text): as it is, with the note that it was cut ("…（全 52428800
// バイト）") in the windows' language.
QString OutsideText(const QString& text);

template <std::size_t N>
QStringList CoreTexts(const std::array<std::string, N>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(N));
  for (const auto& text : texts) list.append(CoreText(text));
  return list;
}
QStringList CoreTexts(const std::vector<std::string>& texts);

// Whether `text` holds a character of Japanese writing: kana, kanji, the
// Japanese punctuation and the full-width forms ("　", "：", "（").
bool HasJapanese(QStringView text);

}  // namespace orvel
