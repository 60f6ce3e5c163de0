#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "core/model/DrawLookup.h"
#include "core/model/Orvel.h"
#include "core/model/Random.h"

namespace orvel {
namespace {

// The lookups must agree with Pick on the machine's own tables for every
// value of every draw: a game played through them is then the same game.
// Every value is cheap to try (six times 2^20 and some 90,000 more).

class DrawLookupTest : public ::testing::Test {
protected:
  void SetUp() override {
    const RandomSource saved = SharedRandom();
    machine_ = std::make_unique<Orvel>();  // building a machine reseeds the shared source
    SharedRandom() = saved;
  }
  std::unique_ptr<Orvel> machine_;
};

TEST_F(DrawLookupTest, MinorPrizeAndBellAgreeWithPickForEveryValue) {
  for (std::int32_t lv = Level::kMin; lv <= Level::kMax; ++lv) {
    const DrawLookup& lookup = DrawLookup::For(lv);
    const Rate_TBL<std::int32_t>& table = machine_->koyakuTbl[static_cast<std::size_t>(lv - Level::kMin)];
    for (std::int32_t v = 0; v < Orvel::kKoyakuDenominator; ++v) {
      const std::int32_t picked = table.Pick(v);
      if (lookup.MinorPrize(v) != picked || lookup.IsBell(v) != (picked == Koyaku::Bell)) {
        FAIL() << "setting " << lv << ", value " << v << ": Pick gives " << picked << ", the lookup "
               << lookup.MinorPrize(v) << (lookup.IsBell(v) ? " (a bell)" : " (no bell)");
      }
    }
  }
}

TEST_F(DrawLookupTest, NextModeAgreesWithTheKeyedTableForEveryValue) {
  for (std::int32_t mode = Mode::Hamari; mode <= Mode::Koukaku; ++mode) {
    for (std::int32_t lv = Level::kMin; lv <= Level::kMax; ++lv) {
      for (std::int32_t koyaku = 0; koyaku < Koyaku::kCount; ++koyaku) {
        const Rate_TBL<std::int32_t>* table = machine_->ModeTable(mode, lv, koyaku);
        for (std::int32_t v = 0; v < Orvel::kModeDenominator; ++v) {
          const std::int32_t expected = table != nullptr ? table->Pick(v) : mode;
          const std::int32_t got = DrawLookup::For(lv).NextMode(mode, koyaku, v);
          if (got != expected) {
            FAIL() << "mode " << mode << ", setting " << lv << ", minor prize " << koyaku << ", value " << v
                   << ": expected " << expected << ", the lookup gives " << got;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace orvel
