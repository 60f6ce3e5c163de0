#include "core/study/StudyDaysFile.h"

#include <system_error>

#include "core/study/StudyReport.h"

namespace orvel {

namespace {

// Rows gather up to this size before they go out: a study of millions of
// days opens its file a few hundred times, not millions.
constexpr std::size_t kBufferSize = std::size_t{64} << 10;

}  // namespace

StudyDaysFile::StudyDaysFile(const std::filesystem::path& file) : file_(std::in_place, file) {
  buffer_.reserve(kBufferSize + 64);
  buffer_ = StudyDaysCsvHeader();
}

void StudyDaysFile::Append(const DayResult& day) {
  row_.clear();
  AppendStudyDayCsvRow(row_, day);
  AppendRows(row_);
}

void StudyDaysFile::AppendRows(std::string_view rows) {
  if (!file_) return;
  buffer_ += rows;
  if (buffer_.size() >= kBufferSize) Flush();
}

void StudyDaysFile::Flush() {
  if (!file_ || buffer_.empty()) return;
  try {
    file_->Append(buffer_);
  } catch (const FileError& error) {
    failure_ = error;
    file_.reset();  // the partial file goes at once
  }
  buffer_.clear();
}

void StudyDaysFile::Commit() {
  Flush();
  if (failure_) throw *failure_;
  if (file_) file_->Commit();
}

void StudyDaysFile::Check(const std::filesystem::path& file) {
  std::error_code ignored;
  const auto status = std::filesystem::status(WriteTarget(file), ignored);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
      !std::filesystem::is_directory(status)) {
    return;
  }
  const OutputFile probe(file);
}

}  // namespace orvel
