#include "core/io/FolderLock.h"

#include <cerrno>

#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace orvel {

#ifdef _WIN32

FolderLock::FolderLock(const std::filesystem::path& folder) {
  // The folder opened without sharing: a second such opening is refused,
  // while files inside can still be made.
  handle_ = CreateFileW(folder.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) {
    handle_ = nullptr;
    if (GetLastError() == ERROR_SHARING_VIOLATION) throw FolderInUse{folder.string()};
  }
}

FolderLock::~FolderLock() {
  if (handle_ != nullptr) CloseHandle(handle_);
}

#else

FolderLock::FolderLock(const std::filesystem::path& folder) {
  descriptor_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ < 0) return;  // making its files will say why
  if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
  const int error = errno;
  close(descriptor_);
  descriptor_ = -1;
  if (error == EWOULDBLOCK) throw FolderInUse{folder.string()};
}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

#endif

}  // namespace orvel
