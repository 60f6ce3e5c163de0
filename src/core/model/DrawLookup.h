#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "core/model/Codes.h"
#include "core/model/OrvelWeights.h"

namespace orvel {

// Direct lookups for the two draws of every normal game of one setting,
// built at compile time from the machine's weights (OrvelWeights.h). For
// every value of its draw each gives exactly what Pick gives on the
// machine's own table (a test tries every value), so a game draws the same
// outcomes, only without walking the weights:
//   - the minor prize: the top 9 of the draw's 20 bits choose one of 512
//     buckets of 2048 values. No weight is smaller than a bucket, so at most
//     one outcome begins inside a bucket, and one comparison settles it;
//   - the next mode from mode 0, 1 or 2: one byte per value of the 512-wide
//     draw, in the row of (mode, minor prize). Where no table applies the
//     row holds the mode itself, which the rules keep.
// One copy for every machine of every thread; it never changes.
class DrawLookup final {
public:
  // The lookups of setting lv, 1 … 6.
  static const DrawLookup& For(std::int32_t lv);

  // Pick(v) on the minor-prize table, for v in 0 … 2^20 - 1.
  std::int32_t MinorPrize(std::int32_t v) const {
    const auto u = static_cast<std::uint32_t>(v);
    const std::uint32_t entry = minorPrize_[u >> kBucketBits];
    return static_cast<std::int32_t>((entry & kOutcomeMask) + static_cast<std::uint32_t>(u >= (entry >> kOutcomeBits)));
  }

  // MinorPrize(v) == Koyaku::Bell, from v alone, without waiting for the
  // table's load: the bell rule's second draw hangs on it, and every later
  // draw on that one.
  bool IsBell(std::int32_t v) const { return static_cast<std::uint32_t>(v - bellFrom_) < bellWidth_; }

  // The mode after a normal game in mode 0, 1 or 2 whose minor prize was
  // koyaku (0 … 9), for a draw v in 0 … 511.
  std::int32_t NextMode(std::int32_t mode, std::int32_t koyaku, std::int32_t v) const {
    const std::uint8_t row = modeRow_[static_cast<std::size_t>(mode)][static_cast<std::size_t>(koyaku)];
    return kModeRows[row][static_cast<std::size_t>(v)];
  }

private:
  static constexpr int kPrizeBits = 20;
  static constexpr int kBucketBits = 11;
  static constexpr std::size_t kBuckets = std::size_t{1} << (kPrizeBits - kBucketBits);
  static constexpr std::int32_t kNoBoundary = 1 << kPrizeBits;  // beyond every draw
  static constexpr int kOutcomeBits = 4;
  static constexpr std::uint32_t kOutcomeMask = (1u << kOutcomeBits) - 1u;

  static constexpr std::size_t kModeValues = 512;
  static constexpr std::size_t kFromModes = 3;  // ハマリ, 低確, 高確
  static constexpr std::size_t kHamariFrom = 0;
  static constexpr std::size_t kTeikakuFrom = kHamariFrom + weights::kHamari.size();
  static constexpr std::size_t kKoukakuFrom = kTeikakuFrom + weights::kTeikaku.size();
  // One row per transition table, then one per mode 0 … 2 that keeps it.
  static constexpr std::size_t kStayFrom = kKoukakuFrom + weights::kKoukaku.size();
  using ModeRows = std::array<std::array<std::uint8_t, kModeValues>, kStayFrom + kFromModes>;

  // Pick's rule, for the build: the outcome whose half-open interval holds
  // value, or the count past the last one.
  template <std::size_t N>
  static constexpr std::int32_t PickOf(const std::array<std::int32_t, N>& weights, std::int32_t value) {
    std::int32_t total = 0;
    for (std::size_t i = 0; i < N; ++i) {
      if (total <= value && value < total + weights[i]) return static_cast<std::int32_t>(i);
      total += weights[i];
    }
    return static_cast<std::int32_t>(N);
  }

  // A bucket entry holds the outcome at the bucket's first value in its low
  // bits and, above them, the value where the next outcome begins, or
  // kNoBoundary. A bucket that two outcomes begin in, or that a zero weight
  // lies inside, cannot be built and stops the compilation.
  static constexpr std::uint32_t Bucket(const std::array<std::int32_t, Koyaku::kWeightedCount>& weights,
                                        std::size_t bucket) {
    const std::int32_t first = static_cast<std::int32_t>(bucket << kBucketBits);
    const std::int32_t last = first + (1 << kBucketBits) - 1;
    const std::int32_t outcome = PickOf(weights, first);
    std::int32_t next = kNoBoundary;
    std::int32_t total = 0;
    for (const std::int32_t w : weights) {
      total += w;
      if (total > first && total <= last) {
        if (next != kNoBoundary) throw std::logic_error("two outcomes begin in one bucket");
        next = total;
      }
    }
    if (next != kNoBoundary && PickOf(weights, next) != outcome + 1) {
      throw std::logic_error("a zero weight inside a bucket");
    }
    return (static_cast<std::uint32_t>(next) << kOutcomeBits) | static_cast<std::uint32_t>(outcome);
  }

  static constexpr DrawLookup Build(std::size_t setting) {
    DrawLookup lookup{};
    const auto& weights = weights::kKoyaku[setting];
    for (std::size_t b = 0; b < kBuckets; ++b) lookup.minorPrize_[b] = Bucket(weights, b);
    for (std::size_t k = 0; k < Koyaku::Bell; ++k) lookup.bellFrom_ += weights[k];
    lookup.bellWidth_ = static_cast<std::uint32_t>(weights[Koyaku::Bell]);
    const std::size_t lv = setting + Level::kMin;  // the row keys' column
    for (std::size_t k = 0; k < Koyaku::kCount; ++k) {
      const auto set = [&](std::size_t mode, int row, std::size_t from) {
        lookup.modeRow_[mode][k] = static_cast<std::uint8_t>(row < 0 ? kStayFrom + mode : from + static_cast<std::size_t>(row));
      };
      set(Mode::Hamari, weights::kHamariRow[k][lv], kHamariFrom);
      set(Mode::Teikaku, weights::kTeikakuRow[k][lv], kTeikakuFrom);
      set(Mode::Koukaku, weights::kKoukakuRow[k], kKoukakuFrom);
    }
    return lookup;
  }

  static constexpr std::array<DrawLookup, Level::kCount> BuildAll() {
    std::array<DrawLookup, Level::kCount> all{};
    for (std::size_t s = 0; s < all.size(); ++s) all[s] = Build(s);
    return all;
  }

  template <std::size_t Tables>
  static constexpr void FillRows(ModeRows& rows, std::size_t from, const weights::Weights<Mode::kCount, Tables>& tables) {
    for (std::size_t t = 0; t < Tables; ++t) {
      for (std::size_t v = 0; v < kModeValues; ++v) {
        rows[from + t][v] = static_cast<std::uint8_t>(PickOf(tables[t], static_cast<std::int32_t>(v)));
      }
    }
  }

  static constexpr ModeRows BuildModeRows() {
    ModeRows rows{};
    FillRows(rows, kHamariFrom, weights::kHamari);
    FillRows(rows, kTeikakuFrom, weights::kTeikaku);
    FillRows(rows, kKoukakuFrom, weights::kKoukaku);
    for (std::size_t mode = 0; mode < kFromModes; ++mode) rows[kStayFrom + mode].fill(static_cast<std::uint8_t>(mode));
    return rows;
  }

  std::array<std::uint32_t, kBuckets> minorPrize_{};
  std::int32_t bellFrom_ = 0;
  std::uint32_t bellWidth_ = 0;
  // [from mode 0 … 2][minor prize] → row of kModeRows.
  std::array<std::array<std::uint8_t, Koyaku::kCount>, kFromModes> modeRow_{};

  // Every setting's rows share these: a row depends on the setting only
  // through which row applies.
  static const ModeRows kModeRows;
  static const std::array<DrawLookup, Level::kCount> kBySetting;
};

inline constexpr DrawLookup::ModeRows DrawLookup::kModeRows = DrawLookup::BuildModeRows();
inline constexpr std::array<DrawLookup, Level::kCount> DrawLookup::kBySetting = DrawLookup::BuildAll();

inline const DrawLookup& DrawLookup::For(std::int32_t lv) { return kBySetting[static_cast<std::size_t>(lv - Level::kMin)]; }

}  // namespace orvel
