#include "core/analysis/PlayLog.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/model/Orvel.h"

namespace orvel {

PlayLog::Entry PlayLog::EntryOf(const Orvel& machine) {
  return {machine.sinceBB, machine.medal,       machine.chainCount, machine.playCount,
          machine.bbKind,  machine.keizokuMode, machine.mode,       machine.lastKoyaku};
}

// Out of line beside EntryOf, which folds into it: the entry goes straight
// into the row buffer, with no call per seat and game for the copy.
void PlayLog::Append(const Orvel& machine) { Stage(EntryOf(machine)); }

std::int32_t PlayLog::At(ResultColumn column, int index) const {
  const int c = static_cast<int>(column);
  if (c < 0 || c >= kColumns || index < 0 || index >= Length()) {
    throw std::out_of_range("play log: entry " + std::to_string(index) + " of column " +
                            std::to_string(c) + " outside a log of " + std::to_string(Length()));
  }
  const auto i = static_cast<std::size_t>(index);
  if (i >= size_) return stage_[i - size_][static_cast<std::size_t>(c)];
  return columns_[static_cast<std::size_t>(c)].data()[i];
}

std::int32_t PlayLog::LastMedal() const {
  return At(ResultColumn::Medal, Length() - 1);
}

void PlayLog::Flush() const {
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    std::int32_t* column = columns_[c].data() + size_;
    for (std::size_t k = 0; k < staged_; ++k) column[k] = stage_[k][c];
  }
  size_ += staged_;
  staged_ = 0;
}

void PlayLog::Release() {
  for (auto& column : columns_) column.Release();
  size_ = staged_ = capacity_ = touched_ = 0;
}

void PlayLog::TouchAhead(std::size_t entries) {
  constexpr std::size_t kPageEntries = 4096 / sizeof(std::int32_t);
  const std::size_t end = std::min(capacity_, size_ + staged_ + entries);
  // From the first entry not yet written (Flush writes over what is written
  // here) or the first not yet touched.
  for (std::size_t i = std::max(touched_, size_ + staged_); i < end; i += kPageEntries) {
    for (auto& column : columns_) column.data()[i] = 0;
  }
  touched_ = std::max(touched_, end);
}

void PlayLog::Reserve(std::size_t entries) {
  if (entries > capacity_) GrowTo(entries);
}

void PlayLog::GrowTo(std::size_t capacity) {
  // Column by column: when one fails, those before it are merely bigger
  // than capacity_ says, and the log is still whole.
  for (auto& column : columns_) column.Resize(capacity, reallocate_);
  capacity_ = capacity;
}

}  // namespace orvel
