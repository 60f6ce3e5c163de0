#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/FolderLock.h"
#include "core/io/OutputFile.h"

namespace orvel {

// The files of one run written into one folder as a set (a run's play
// logs). The folder is locked against other runs for the object's life
// (FolderLock); every file is an OutputFile (its own temporary file, links
// followed, devices written directly); Commit puts the whole set in place
// and takes away the files of an earlier set that this one does not
// replace. Should any step fail, everything is put back: the folder holds
// the new set whole, or the earlier one untouched, never a mix. A set
// never committed leaves nothing behind.
class FolderFiles {
public:
  // Makes the folder when missing and locks it. Throws FileError naming the
  // folder, or FolderInUse.
  explicit FolderFiles(std::filesystem::path folder);
  FolderFiles(const FolderFiles&) = delete;
  FolderFiles& operator=(const FolderFiles&) = delete;

  void Reserve(std::size_t files) { files_.reserve(files); }
  // A file of the set, `name` inside the folder; its index counts from 0.
  // Throws FileError.
  std::size_t Add(const std::string& name);
  // Throws FileError at the first write that fails.
  void Append(std::size_t file, std::string_view bytes) { files_[file].Append(bytes); }
  // Puts the set in place. `earlier` tells the names of an earlier set's
  // files (its regular files and links are taken away unless replaced;
  // anything else stays). Throws FileError naming the file that failed,
  // everything then as it was before.
  void Commit(const std::function<bool(const std::string& name)>& earlier);

  // What each file of a set in `folder` takes in memory, besides what is
  // written to it.
  static std::uint64_t MemoryPerFile(const std::filesystem::path& folder);

  const std::filesystem::path& folder() const { return folder_; }
  std::size_t size() const { return files_.size(); }

private:
  std::filesystem::path folder_;
  FolderLock lock_;
  std::vector<OutputFile> files_;
};

}  // namespace orvel
