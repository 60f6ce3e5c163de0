#pragma once

#include <array>
#include <cstdint>

#include "core/model/Codes.h"

// The machine's weights and which table each mode draw uses, written once:
// Orvel fills its fifty lottery tables from them, and DrawLookup builds its
// direct lookups from the same numbers at compile time.
namespace orvel::weights {

template <std::size_t Outcomes, std::size_t Tables>
using Weights = std::array<std::array<std::int32_t, Outcomes>, Tables>;

// Minor prizes 2枚チェリー … チャンス目 by setting 1 … 6, over 2^20; the rest
// of 2^20 is ハズレ.
inline constexpr Weights<Koyaku::kWeightedCount, Level::kCount> kKoyaku{{
    {4251, 7781, 6265, 2535, 145031, 287281, 551882, 10477},
    {4392, 8040, 6492, 2627, 144831, 286496, 551882, 10460},
    {4579, 8381, 6777, 2743, 144432, 286496, 551882, 10438},
    {4085, 8795, 7233, 2927, 144035, 284939, 551882, 10407},
    {4805, 8795, 7461, 3019, 143838, 284167, 551882, 10398},
    {5087, 9312, 7461, 3019, 143641, 284167, 551882, 10380},
}};

// From ハマリ, over 512; columns are the next mode 0 … 5.
inline constexpr Weights<Mode::kCount, 15> kHamari{{
    {118, 256, 8, 128, 1, 1},
    {110, 256, 16, 128, 1, 1},
    {470, 32, 8, 2, 0, 0},
    {358, 128, 8, 16, 1, 1},
    {350, 128, 16, 16, 1, 1},
    {342, 128, 24, 16, 1, 1},
    {318, 128, 32, 32, 1, 1},
    {78, 384, 16, 32, 1, 1},
    {62, 384, 16, 48, 1, 1},
    {46, 384, 32, 48, 1, 1},
    {30, 384, 32, 64, 1, 1},
    {16, 382, 48, 64, 1, 1},
    {359, 128, 16, 8, 1, 0},
    {343, 128, 24, 16, 1, 0},
    {319, 128, 32, 32, 1, 0},
}};

// From 高確, over 512.
inline constexpr Weights<Mode::kCount, 6> kKoukaku{{
    {0, 0, 0, 510, 1, 1},
    {4, 8, 499, 1, 0, 0},
    {0, 0, 478, 32, 1, 1},
    {0, 0, 254, 256, 1, 1},
    {24, 16, 472, 0, 0, 0},
    {0, 0, 383, 128, 1, 0},
}};

// From 低確, over 512.
inline constexpr Weights<Mode::kCount, 11> kTeikaku{{
    {0, 318, 64, 128, 1, 1},
    {8, 499, 4, 1, 0, 0},
    {8, 498, 4, 2, 0, 0},
    {8, 496, 4, 4, 0, 0},
    {0, 374, 128, 8, 1, 1},
    {0, 366, 128, 16, 1, 1},
    {0, 350, 128, 32, 1, 1},
    {0, 62, 384, 64, 1, 1},
    {32, 480, 0, 0, 0, 0},
    {0, 375, 128, 8, 1, 0},
    {0, 367, 128, 16, 1, 0},
}};

// Continuation mode 継続A … 継続D by chain kind 1, 2, over 2048.
inline constexpr Weights<KeizokuMode::kCount, BBKind::kCount - 1> kKeizokuSel{{
    {1207, 777, 40, 24},
    {1, 1, 1269, 777},
}};

// Continuation outcome by continuation mode, over 1024: end to start table,
// end to precursor, end to 7揃い, end to Orvel揃い, continue.
inline constexpr Weights<Continuation::kCount, KeizokuMode::kCount> kKeizoku{{
    {340, 2, 4, 2, 676},
    {205, 2, 4, 2, 811},
    {143, 4, 8, 2, 867},
    {99, 4, 8, 2, 911},
}};

// Start mode ハマリ, 低確, 高確 by setting, over 1024.
inline constexpr Weights<3, Level::kCount> kStart{{
    {599, 175, 250},
    {574, 200, 250},
    {499, 225, 300},
    {449, 250, 325},
    {399, 250, 375},
    {299, 250, 475},
}};

// Which transition table applies to (minor prize, setting) in modes 0, 1
// and 2: the row index, or -1 where no table exists and the mode stays.
// Indexed [koyaku][setting], the setting itself as index: column 0 is
// never used.
using RowKey = std::array<std::array<std::int8_t, Level::kMax + 1>, Koyaku::kCount>;

inline constexpr RowKey kHamariRow{{
    {-1, 0, 0, 1, 1, 1, 1},        // 2枚チェリー
    {-1, 2, 2, 2, 2, 2, 2},        // 4枚チェリー
    {-1, 3, 4, 4, 4, 5, 6},        // スイカA
    {-1, 7, 8, 8, 9, 10, 11},      // スイカB
    {-1, -1, -1, -1, -1, -1, -1},  // ReplayA
    {-1, -1, -1, -1, -1, -1, -1},  // ReplayB
    {-1, -1, -1, -1, -1, -1, -1},  // ベル
    {-1, 12, 12, 12, 12, 13, 14},  // チャンス目
    {-1, -1, -1, -1, -1, -1, -1},  // ハズレ
    {-1, -1, -1, -1, -1, -1, -1},  // missed bell
}};

inline constexpr RowKey kTeikakuRow{{
    {-1, 0, 0, 0, 0, 0, 0},
    {-1, 1, 1, 2, 3, 3, 3},
    {-1, 4, 5, 5, 5, 6, 6},
    {-1, 7, 7, 7, 7, 7, 7},
    {-1, 8, 8, 8, 8, 8, 8},
    {-1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1},
    {-1, 9, 9, 9, 9, 9, 10},
    {-1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1},
}};

// The high-probability mode ignores the setting.
inline constexpr std::array<std::int8_t, Koyaku::kCount> kKoukakuRow{0, 1, 2, 3, 4, -1, -1, 5, -1, -1};

}  // namespace orvel::weights
