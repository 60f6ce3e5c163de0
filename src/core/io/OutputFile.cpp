#include "core/io/OutputFile.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace orvel {

namespace fs = std::filesystem;

namespace {

// fopen for a path in the system's own encoding (wide on Windows), so that
// any name that can be made can be written to.
std::FILE* Open(const fs::path& path, const char* mode) {
#ifdef _WIN32
  const std::string narrow(mode);
  return _wfopen(path.c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

long ProcessId() {
#ifdef _WIN32
  return _getpid();
#else
  return static_cast<long>(getpid());
#endif
}

// Longer names are refused by every common file system.
constexpr std::size_t kNameMax = 255;
// Symbolic links followed before giving up, as the system does (ELOOP).
constexpr int kMaxLinks = 40;

}  // namespace

fs::path WriteTarget(const fs::path& file) {
  fs::path path = file;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path link = fs::read_symlink(path, error);
    if (error) return path;
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return path;  // still a link: the constructor refuses it
}

fs::path TemporaryName(const fs::path& target, std::string_view suffix, int attempt) {
  std::string tail = "." + std::to_string(ProcessId());
  if (attempt > 0) tail += "-" + std::to_string(attempt);
  tail += '.';
  tail += suffix;
  fs::path::string_type name = target.filename().native();
  if (name.size() + tail.size() > kNameMax) {
    std::size_t keep = kNameMax - tail.size();
    if constexpr (sizeof(fs::path::value_type) == 1) {
      // Not inside a UTF-8 character.
      while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    }
    name.resize(keep);
  }
  return target.parent_path() / fs::path(name + fs::path(tail).native());
}

OutputFile::OutputFile(fs::path file) : file_(std::move(file).native()) {
  const fs::path target = WriteTarget(file_);
  if (target.native() != file_) target_ = target.native();
  std::error_code ignored;
  const fs::file_status status = fs::symlink_status(target, ignored);
  if (fs::is_symlink(status)) Fail(ELOOP);
  if (fs::is_directory(status)) Fail(EISDIR);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    errno = 0;
    out_ = Open(target, "wb");
    if (out_ == nullptr) Fail(errno != 0 ? errno : EIO);
    direct_ = true;
    return;
  }
  // Made new ("x"): a file of the same name, whoever left it, is never
  // written into or removed.
  for (int attempt = 0;; ++attempt) {
    temporary_ = TemporaryName(target, kTemporarySuffix, attempt).native();
    errno = 0;
    if (std::FILE* out = Open(temporary_, "wbx")) {
      std::fclose(out);
      return;
    }
    const int error = errno != 0 ? errno : EIO;
    if (error != EEXIST || attempt >= 100) {
      temporary_.clear();
      Fail(error);
    }
  }
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : file_(std::move(other.file_)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      out_(std::exchange(other.out_, nullptr)),
      direct_(other.direct_),
      placed_(other.placed_) {}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Fail(int error) const { throw FileError{Shown(), std::generic_category().message(error), std::error_code(error, std::generic_category())}; }

void OutputFile::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  errno = 0;
  if (direct_) {
    if (out_ == nullptr) Fail(EBADF);  // finished
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size() || std::fflush(out_) != 0) {
      Fail(errno != 0 ? errno : EIO);
    }
    return;
  }
  std::FILE* out = Open(temporary_, "ab");
  if (out == nullptr) Fail(errno != 0 ? errno : EIO);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  int error = errno;
  const bool closed = std::fclose(out) == 0;
  if (written && !closed) error = errno;
  if (!written || !closed) Fail(error != 0 ? error : EIO);
}

void OutputFile::Finish() {
  if (direct_) {
    if (out_ == nullptr) return;
    errno = 0;
    const bool closed = std::fclose(std::exchange(out_, nullptr)) == 0;
    if (!closed) Fail(errno != 0 ? errno : EIO);
    return;
  }
  // The new file may be read by whoever could read the old one, and no one
  // else: a file the user had made private stays private.
  std::error_code error;
  const fs::file_status old = fs::status(target(), error);
  if (!error && fs::is_regular_file(old)) fs::permissions(temporary_, old.permissions(), error);
}

void OutputFile::Commit() {
  Finish();
  if (temporary_.empty()) return;
  std::error_code error;
  fs::rename(temporary_, target(), error);
  if (error) throw FileError{Shown(), error.message(), error};
  placed_ = true;
}

void OutputFile::Discard() noexcept {
  if (out_ != nullptr) std::fclose(std::exchange(out_, nullptr));
  if (!placed_ && !temporary_.empty()) {
    std::error_code ignored;  // a file left behind is named as partial
    fs::remove(temporary_, ignored);
  }
}

void WriteFileAtomically(const fs::path& file, std::string_view content) {
  OutputFile out(file);
  out.Append(content);
  out.Commit();
}

}  // namespace orvel
