#pragma once

#include <filesystem>
#include <string>

namespace orvel {

// The folder is being written by another run (another process, or another
// export of this one): the folder as the user named it.
struct FolderInUse {
  std::string folder;
};

// A lock on a folder, held while one run writes its files there: a second
// asking for it is refused at once (FolderInUse) rather than mixing its
// files with the first's. The system lets it go when the holder ends,
// however it ends, so a killed run never leaves a folder locked. Where the
// file system cannot lock (some network file systems) the folder is used
// without one.
class FolderLock {
public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int descriptor_ = -1;
#endif
};

}  // namespace orvel
