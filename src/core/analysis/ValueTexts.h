#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/PlayValue.h"
#include "core/analysis/PlayerFilter.h"
#include "core/model/Codes.h"

// The texts of the value of play (期待値) and of the machine now, as the
// CLI's tables and the windows show them. They never depend on the locale.
namespace orvel {

// The quit rule the values are computed by, one sentence.
std::string QuitRuleText();

// "+526.5枚", "-47.3枚", "0.0枚": medals with a sign.
std::string MedalsText(double medals, int decimals = 1);
// "+10530円": medals at the hall's 20 円 each, whole yen, with a sign.
std::string YenText(double medals);

// The table by start game: ゲーム数 (sinceBB), 期待差枚, 期待値 in yen,
// 平均Play数, 天井到達率, 平均BB数.
std::vector<std::string> StartGameHeaders();
std::vector<std::string> StartGameRow(std::int32_t sinceBB, const PlayOutlook& outlook);

// The ヤメ時 table: one row per number of Plays past the quit point, the
// medals of each setting given.
std::vector<std::string> AfterChainHeaders(std::span<const PlayValue> values);
std::vector<std::vector<std::string>> AfterChainRows(std::span<const PlayValue> values);

// Which evidence a setting posterior rests on, as a caption.
std::string EvidenceText(SettingEvidence evidence);
// "今のモード（推定）　ハマリ 57.1 %　低確 …": the mode now, mixed over the
// settings.
std::string ModeNowText(const std::array<double, Mode::kCount>& modeNow);
// "この台の期待値　-7.2枚（-143円）".
std::string ValueNowText(double medals);

}  // namespace orvel
