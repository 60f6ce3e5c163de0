/*
 * Formats the value-of-play results as the texts of tables and captions, using the shared number
 * texts and the mode names of ResultTexts. Medal and yen amounts get an explicit sign through
 * Signed, and yen are medals times kYenPerMedal shown as whole yen. Each header function gives the
 * columns that its row function fills, in the same order.
 */
#include "core/analysis/ValueTexts.h"

#include <cmath>
#include <cstddef>

#include "core/analysis/FigureTexts.h"
#include "core/analysis/ResultTexts.h"
#include "core/io/NumberText.h"

namespace orvel {

namespace {

// A plus sign before a text that is not 0 at the digits shown.
std::string Signed(std::string text) {
  // A text made only of '0' and '.' is zero as shown. For example, 0.04 at one decimal gives "0.0"
  // with no sign, while "0.1" becomes "+0.1".
  const bool zero = text.find_first_not_of("0.") == std::string::npos;
  return text.front() == '-' || zero ? text : "+" + text;
}

}  // namespace

std::string QuitRuleText() {
  return "連チャンが来るまで打ち、次のPlayに続けて来る連チャンもすべて打って、連チャンのないPlayを1回打ったらやめる";
}

std::string MedalsText(double medals, int decimals) { return Signed(FixedText(medals, decimals)) + "枚"; }

std::string YenText(double medals) { return Signed(FixedText(medals * static_cast<double>(kYenPerMedal), 0)) + "円"; }

std::vector<std::string> StartGameHeaders() {
  return {"ゲーム数", "期待差枚", "期待値", "平均Play数", "天井到達率", "平均BB数"};
}

std::vector<std::string> StartGameRow(std::int32_t sinceBB, const PlayOutlook& outlook) {
  return {IntText(sinceBB),
          MedalsText(outlook.medals),
          YenText(outlook.medals),
          FixedText(outlook.plays, 1),
          PercentText(outlook.ceilingProbability),
          FixedText(outlook.battles, 2)};
}

std::vector<std::string> AfterChainHeaders(std::span<const PlayValue> values) {
  std::vector<std::string> headers{"Play数"};
  for (const PlayValue& v : values) headers.push_back("設定" + IntText(v.level));
  return headers;
}

// Row n is numbered n + 1 and reads afterChain[n] of every value, so each value must hold
// kAfterChainPlays entries.
std::vector<std::vector<std::string>> AfterChainRows(std::span<const PlayValue> values) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t n = 0; n < static_cast<std::size_t>(kAfterChainPlays); ++n) {
    std::vector<std::string> row{IntText(static_cast<std::int64_t>(n) + 1)};
    for (const PlayValue& v : values) row.push_back(MedalsText(v.afterChain[n], 2));
    rows.push_back(std::move(row));
  }
  return rows;
}

// Any value other than Player takes the second caption.
std::string EvidenceText(SettingEvidence evidence) {
  return evidence == SettingEvidence::Player ? "遊技者に見えるすべて（小役、連チャンの時期・種類・BB数）"
                                             : "通常ゲームの小役のみ";
}

std::string ModeNowText(const std::array<double, Mode::kCount>& modeNow) {
  std::string text = "今のモード（推定）";
  for (std::size_t m = 0; m < modeNow.size(); ++m) {
    text += "　" + ModeName(static_cast<std::int32_t>(m)) + " " + PercentText(modeNow[m], 1);
  }
  return text;
}

std::string ValueNowText(double medals) {
  return "この台の期待値　" + MedalsText(medals) + "（" + YenText(medals) + "）";
}

}  // namespace orvel
