#include "cli/LogFiles.h"

#include <algorithm>

#include "cli/CliOptions.h"
#include "core/hall/HallExport.h"
#include "core/hall/HallReport.h"
#include "core/io/ShownText.h"

namespace orvel::cli {

namespace {

constexpr std::size_t kBufferBudget = std::size_t{16} << 20;
constexpr std::size_t kMinBuffer = std::size_t{1} << 10;
constexpr std::size_t kMaxBuffer = std::size_t{64} << 10;

FolderFiles LockedFolder(const std::filesystem::path& dir) {
  try {
    return FolderFiles(dir);
  } catch (const FileError& error) {
    throw UsageError{"--log-dir: '" + ShownPath(dir.string()) + "' を作れません: " + error.reason};
  } catch (const FolderInUse&) {
    throw UsageError{"--log-dir: '" + ShownPath(dir.string()) +
                     "' には別の実行が書き込んでいます。終わるのを待つか、別のフォルダにしてください。"};
  }
}

}  // namespace

std::uint64_t LogFiles::MemoryFor(int seats, const std::filesystem::path& dir) {
  const auto count = static_cast<std::uint64_t>(std::max(seats, 0)) + 1;
  const std::uint64_t buffer = std::clamp<std::uint64_t>(kBufferBudget / count, kMinBuffer, kMaxBuffer) + 128;
  return count * (buffer + sizeof(Buffer) + FolderFiles::MemoryPerFile(dir));
}

std::string LogFiles::SeatFileName(int seat) { return PlayLogFileName(seat); }

LogFiles::LogFiles(const std::filesystem::path& dir, int seats, const std::function<bool()>& stopRequested)
    : folder_(LockedFolder(dir)) {
  const std::size_t count = static_cast<std::size_t>(std::max(seats, 0)) + 1;
  bufferSize_ = std::clamp(kBufferBudget / count, kMinBuffer, kMaxBuffer);
  folder_.Reserve(count);
  buffers_.reserve(count);
  // hall.csv first: an unwritable folder is named by it. Every file is made
  // before the first hall game, so that a folder that cannot take them is
  // refused before any work is done.
  for (std::size_t i = 0; i < count; ++i) {
    if (stopRequested && stopRequested()) return;
    const int seat = static_cast<int>(i);
    try {
      Buffer& buffer = buffers_.emplace_back();
      buffer.file = folder_.Add(seat == 0 ? std::string("hall.csv") : SeatFileName(seat));
      buffer.rows.reserve(bufferSize_ + 128);
      buffer.rows = seat == 0 ? HallBalanceCsvHeader() : PlayLogCsvHeader();
    } catch (const FileError& error) {
      throw UsageError{"--log-dir: '" + ShownPath(error.file) + "' を作れません: " + error.reason};
    }
  }
}

LogFiles::~LogFiles() = default;

void LogFiles::Append(int seat, const PlayLog::Entry& entry) {
  row_.clear();
  AppendPlayLogCsvRow(row_, entry);
  Write(buffers_[static_cast<std::size_t>(seat) + 1], row_);
}

void LogFiles::HallBalance(std::int32_t game, std::int64_t balance) {
  row_.clear();
  AppendHallBalanceCsvRow(row_, game, balance);
  Write(buffers_.front(), row_);
}

void LogFiles::Flush(Buffer& buffer) {
  if (buffer.rows.empty()) return;
  // Every buffer full goes out at once, and the first write that fails (a
  // full disk, a file too big) ends the run there, not at its end.
  try {
    folder_.Append(buffer.file, buffer.rows);
  } catch (const FileError& error) {
    throw WriteError{error.file, error.reason};
  }
  buffer.rows.clear();
}

void LogFiles::Commit() {
  for (Buffer& buffer : buffers_) Flush(buffer);
  try {
    folder_.Commit(IsPlayLogFolderFile);
  } catch (const FileError& error) {
    throw WriteError{error.file, error.reason};
  }
}

}  // namespace orvel::cli
