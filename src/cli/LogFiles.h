#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/hall/PlayLogSink.h"
#include "core/io/FolderFiles.h"

namespace orvel::cli {

// A file that could not be written: "<file> の書き込みに失敗しました（<reason>）。",
// exit status 1. `reason` is the system's (strerror).
struct WriteError {
  std::string file;
  std::string reason;
};

// The files --log-dir asks for, written while the hall plays: seat_001.csv …
// (one row per game of the seat, as the hall hands them to its sink) and
// hall.csv (the hall balance after every hall game).
//
// They are one set of files in a locked folder (FolderFiles): another run
// is refused the folder while this one writes it, each file is written
// under a temporary name of this process's ("seat_001.csv.<pid>.part"), and
// Commit gives them all their own names at once, taking away the files of
// an earlier run with more seats. A run that ends any other way (an error,
// a signal) leaves no file under its own name: the destructor removes the
// partial ones. The folder holds one run's files: this run's, whole, or
// the earlier run's, untouched.
//
// Rows gather in one buffer per file and go out when it is full, the file
// opened for the append and closed again: memory stays bounded however long
// the run, and a hall of a hundred thousand seats needs one open file, not
// a hundred thousand. The buffers share about 16 MB, each between 1 KB and
// 64 KB.
class LogFiles final : public PlayLogSink {
public:
  // Creates the folder and every partial file with its header line, asking
  // `stopRequested` between files: when it says yes, the files made so far
  // are all there is, to be removed by the destructor. Throws UsageError
  // (status 2) for a folder that cannot be made, locked or written to.
  LogFiles(const std::filesystem::path& dir, int seats, const std::function<bool()>& stopRequested = {});
  ~LogFiles() override;
  LogFiles(const LogFiles&) = delete;
  LogFiles& operator=(const LogFiles&) = delete;

  void Append(int seat, const PlayLog::Entry& entry) override;
  // hall.csv's row after hall game `game`.
  void HallBalance(std::int32_t game, std::int64_t balance);
  // Writes out what is buffered and puts every file in place. Throws
  // WriteError, the folder then as it was before the run.
  void Commit();

  // The most the files of a hall of `seats` seats in folder `dir` hold in
  // memory.
  static std::uint64_t MemoryFor(int seats, const std::filesystem::path& dir);

  static std::string SeatFileName(int seat);  // seat from 1: "seat_001.csv"

private:
  struct Buffer {
    std::string rows;
    std::size_t file = 0;  // its index in folder_
  };

  void Flush(Buffer& buffer);
  void Write(Buffer& buffer, const std::string& row) {
    buffer.rows += row;
    if (buffer.rows.size() >= bufferSize_) Flush(buffer);
  }

  FolderFiles folder_;
  std::vector<Buffer> buffers_;  // hall.csv, then seat i at index i
  std::size_t bufferSize_ = 0;
  std::string row_;  // reused for every row
};

}  // namespace orvel::cli
