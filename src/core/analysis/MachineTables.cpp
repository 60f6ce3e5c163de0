/*
 * Each accessor computes its part once, under its own once_flag, then returns the stored result.
 * values() reads laws() and figures(), so it triggers their computation first if needed.
 */
#include "core/analysis/MachineTables.h"

#include <cstddef>

namespace orvel {

std::shared_ptr<const MachineTables::Laws> MachineTables::laws() const {
  // The laws are held in a shared_ptr, so a caller may keep the returned pointer beyond this
  // object's life.
  std::call_once(lawsOnce_, [this] { laws_ = std::make_shared<const Laws>(MachineLaws()); });
  return laws_;
}

const std::array<ExactFigures, Level::kCount>& MachineTables::figures() const {
  std::call_once(figuresOnce_, [this] {
    figures_ = std::make_unique<const std::array<ExactFigures, Level::kCount>>(MachineFigures());
  });
  return *figures_;
}

const std::array<PlayValue, Level::kCount>& MachineTables::values() const {
  std::call_once(valuesOnce_, [this] {
    // From the laws and figures kept here: MachinePlayValues would compute
    // both again.
    const Laws& laws = *this->laws();
    const std::array<ExactFigures, Level::kCount>& figures = this->figures();
    auto values = std::make_unique<std::array<PlayValue, Level::kCount>>();
    // The entry for each setting index combines the kept law and figures of that same index.
    for (std::size_t s = 0; s < values->size(); ++s) (*values)[s] = ComputePlayValue(laws[s], figures[s]);
    values_ = std::move(values);
  });
  return *values_;
}

}  // namespace orvel
