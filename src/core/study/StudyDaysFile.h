#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/io/OutputFile.h"
#include "core/study/StudyStats.h"

namespace orvel {

// A study's day file (--days-csv): the header, then one row per day in day
// order, written as an OutputFile (a temporary file renamed into place when
// the study ends; a link followed; a device written directly).
//
// A write that fails does not end the study: the file is given up, the
// study goes on to its report, and Commit then names the file and the
// system's reason.
class StudyDaysFile {
public:
  // Throws FileError when the file cannot be made.
  explicit StudyDaysFile(const std::filesystem::path& file);

  void Append(const DayResult& day);
  // Rows already in the file's form (another process's days).
  void AppendRows(std::string_view rows);
  // Everything written and the file put in place. Throws FileError: the
  // first write that failed, or the last step's failure; nothing is then
  // left under a temporary name, and a replaced file stays as it was.
  void Commit();

  // Whether `file` can be made, found before a study starts; nothing is
  // left behind. A device or a pipe is not opened here (a pipe would wait
  // for its reader). Throws FileError.
  static void Check(const std::filesystem::path& file);

private:
  void Flush();

  std::optional<OutputFile> file_;  // none once a write has failed
  std::optional<FileError> failure_;
  std::string buffer_;
  std::string row_;
};

}  // namespace orvel
