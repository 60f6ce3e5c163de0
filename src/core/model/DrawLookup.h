#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "core/model/Codes.h"
#include "core/model/OrvelWeights.h"

namespace orvel {

// How the lookups below are built, at compile time, from the weights; none
// of it runs in a game.
namespace draw_lookup {

inline constexpr int kPrizeBits = 20;
inline constexpr int kBucketBits = 11;
inline constexpr std::size_t kBuckets = std::size_t{1} << (kPrizeBits - kBucketBits);
inline constexpr std::int32_t kNoBoundary = 1 << kPrizeBits;  // beyond every draw
inline constexpr int kOutcomeBits = 4;
inline constexpr std::uint32_t kOutcomeMask = (1u << kOutcomeBits) - 1u;

inline constexpr std::size_t kModeValues = 512;
inline constexpr int kModeBits = 4;
inline constexpr std::uint32_t kModeMask = (1u << kModeBits) - 1u;

// Pick's rule: the outcome whose half-open interval holds value, or the
// count past the last one.
template <std::size_t N>
constexpr std::int32_t PickOf(const std::array<std::int32_t, N>& weights, std::int32_t value) {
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
constexpr std::uint32_t Bucket(const std::array<std::int32_t, Koyaku::kWeightedCount>& weights, std::size_t bucket) {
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

// The transition tables a minor prize keys in modes 0, 1 and 2 on one
// setting (-1: none, the mode stays).
struct Keys {
  int hamari, teikaku, koukaku;
  constexpr bool operator==(const Keys&) const = default;
};

constexpr Keys KeysOf(std::size_t setting, std::size_t koyaku) {
  const std::size_t lv = setting + Level::kMin;  // the row keys' column
  return Keys{weights::kHamariRow[koyaku][lv], weights::kTeikakuRow[koyaku][lv], weights::kKoukakuRow[koyaku]};
}

// Every distinct Keys over all settings and prizes, in order of first use:
// one row each.
struct KeyList {
  std::array<Keys, Level::kCount * Koyaku::kCount> keys{};
  std::size_t count = 0;
  constexpr std::size_t IndexOf(const Keys& wanted) const {
    for (std::size_t i = 0; i < count; ++i) {
      if (keys[i] == wanted) return i;
    }
    return count;
  }
};

constexpr KeyList DistinctKeys() {
  KeyList list;
  for (std::size_t s = 0; s < Level::kCount; ++s) {
    for (std::size_t k = 0; k < Koyaku::kCount; ++k) {
      if (list.IndexOf(KeysOf(s, k)) == list.count) list.keys[list.count++] = KeysOf(s, k);
    }
  }
  return list;
}

inline constexpr KeyList kKeys = DistinctKeys();

// A row holds, for every value of the draw, the next mode from mode 0, 1
// and 2, four bits each.
using ModeRows = std::array<std::array<std::uint16_t, kModeValues>, kKeys.count>;

template <std::size_t Tables>
constexpr std::uint32_t NextOf(const weights::Weights<Mode::kCount, Tables>& tables, int row, std::size_t v,
                               std::int32_t stay) {
  const std::int32_t next =
      row < 0 ? stay : PickOf(tables[static_cast<std::size_t>(row)], static_cast<std::int32_t>(v));
  return static_cast<std::uint32_t>(next);
}

constexpr ModeRows BuildModeRows() {
  ModeRows rows{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Keys& keys = kKeys.keys[r];
    for (std::size_t v = 0; v < kModeValues; ++v) {
      rows[r][v] =
          static_cast<std::uint16_t>(NextOf(weights::kHamari, keys.hamari, v, Mode::Hamari) |
                                     NextOf(weights::kTeikaku, keys.teikaku, v, Mode::Teikaku) << kModeBits |
                                     NextOf(weights::kKoukaku, keys.koukaku, v, Mode::Koukaku) << 2 * kModeBits);
    }
  }
  return rows;
}

inline constexpr ModeRows kModeRows = BuildModeRows();

}  // namespace draw_lookup

// Direct lookups for the two draws of every normal game of one setting,
// built at compile time from the machine's weights (OrvelWeights.h). For
// every value of its draw each gives exactly what Pick gives on the
// machine's own table (a test tries every value), so a game draws the same
// outcomes, only without walking the weights:
//   - the minor prize: the top 9 of the draw's 20 bits choose one of 512
//     buckets of 2048 values. No weight is smaller than a bucket, so at most
//     one outcome begins inside a bucket, and one comparison settles it;
//   - the next mode from mode 0, 1 or 2: the row of the minor prize holds,
//     for every value of the 512-wide draw, the next mode from each of the
//     three (the mode itself where no table applies, as the rules keep it).
//     The current mode only picks four bits out of the entry: no branch on
//     it, which a hall of machines in different modes would mispredict
//     often, and no load whose address waits for it.
// One copy for every machine of every thread; it never changes.
class DrawLookup final {
public:
  // The lookups of setting lv, 1 … 6.
  static const DrawLookup& For(std::int32_t lv);

  // Pick(v) on the minor-prize table, for v in 0 … 2^20 - 1.
  std::int32_t MinorPrize(std::int32_t v) const {
    using namespace draw_lookup;
    const auto u = static_cast<std::uint32_t>(v);
    const std::uint32_t entry = minorPrize_[u >> kBucketBits];
    return static_cast<std::int32_t>((entry & kOutcomeMask) + static_cast<std::uint32_t>(u >= entry >> kOutcomeBits));
  }

  // MinorPrize(v) == Koyaku::Bell, from v alone, without waiting for the
  // table's load: the bell rule's second draw hangs on it, and every later
  // draw on that one.
  bool IsBell(std::int32_t v) const { return static_cast<std::uint32_t>(v - bellFrom_) < bellWidth_; }

  // The mode after a normal game in mode 0, 1 or 2 whose minor prize was
  // koyaku (0 … 9), for a draw v in 0 … 511.
  std::int32_t NextMode(std::int32_t mode, std::int32_t koyaku, std::int32_t v) const {
    using namespace draw_lookup;
    const std::uint32_t next = kModeRows[modeRow_[static_cast<std::size_t>(koyaku)]][static_cast<std::size_t>(v)];
    return static_cast<std::int32_t>(next >> (kModeBits * mode) & kModeMask);
  }

  constexpr explicit DrawLookup(std::size_t setting) {
    using namespace draw_lookup;
    const auto& weights = weights::kKoyaku[setting];
    for (std::size_t b = 0; b < kBuckets; ++b) minorPrize_[b] = Bucket(weights, b);
    for (std::size_t k = 0; k < Koyaku::Bell; ++k) bellFrom_ += weights[k];
    bellWidth_ = static_cast<std::uint32_t>(weights[Koyaku::Bell]);
    for (std::size_t k = 0; k < Koyaku::kCount; ++k) {
      modeRow_[k] = static_cast<std::uint8_t>(kKeys.IndexOf(KeysOf(setting, k)));
    }
  }

private:
  std::array<std::uint32_t, draw_lookup::kBuckets> minorPrize_{};
  std::int32_t bellFrom_ = 0;
  std::uint32_t bellWidth_ = 0;
  std::array<std::uint8_t, Koyaku::kCount> modeRow_{};  // by minor prize, the row of kModeRows
};

namespace draw_lookup {
inline constexpr std::array<DrawLookup, Level::kCount> kBySetting{DrawLookup(0), DrawLookup(1), DrawLookup(2),
                                                                  DrawLookup(3), DrawLookup(4), DrawLookup(5)};
}  // namespace draw_lookup

inline const DrawLookup& DrawLookup::For(std::int32_t lv) {
  return draw_lookup::kBySetting[static_cast<std::size_t>(lv - Level::kMin)];
}

}  // namespace orvel
