#pragma once

#include <array>
#include <memory>
#include <mutex>

#include "core/analysis/ExactFigures.h"
#include "core/analysis/MachineLaw.h"
#include "core/analysis/PlayValue.h"
#include "core/model/Codes.h"

namespace orvel {

// What the machine's tables give for settings 1 … 6 and never changes: the
// law of one Play (MachineLaws), the exact figures (MachineFigures) and the
// value tables (MachinePlayValues). Each part is computed at its first use
// and kept, so that whoever shares one object computes it once: the hall
// window hands its one to every seat's analysis window and to the 解析値
// window, which would otherwise build a machine and the figures (some
// 10 ms) each, and the value tables (3.6 MB) each. Computing a part puts
// the shared random source back as it was. Safe to use from several
// threads.
class MachineTables {
public:
  using Laws = std::array<MachineLaw, Level::kCount>;

  MachineTables() = default;
  MachineTables(const MachineTables&) = delete;
  MachineTables& operator=(const MachineTables&) = delete;

  // Shared: a PlayerFilter keeps them without a copy of its own.
  std::shared_ptr<const Laws> laws() const;
  const std::array<ExactFigures, Level::kCount>& figures() const;
  const std::array<PlayValue, Level::kCount>& values() const;

private:
  mutable std::once_flag lawsOnce_, figuresOnce_, valuesOnce_;
  mutable std::shared_ptr<const Laws> laws_;
  mutable std::unique_ptr<const std::array<ExactFigures, Level::kCount>> figures_;
  mutable std::unique_ptr<const std::array<PlayValue, Level::kCount>> values_;
};

}  // namespace orvel
