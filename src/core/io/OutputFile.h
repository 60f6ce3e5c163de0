#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// Files written so that nothing the user had is lost or destroyed: a file
// is replaced only once its new content is complete, a symbolic link keeps
// leading where it led, and a device or a pipe is written to, never
// replaced.
namespace orvel {

// A file that could not be written or put in place: the name as the user
// gave it, the system's reason (its error text) and its code, from which a
// window gives the reason in Japanese.
struct FileError {
  std::string file;
  std::string reason;
  std::error_code code;
};

// Where a write to `file` really goes: through every symbolic link to the
// file it leads to, which need not exist yet (a dangling link is written
// through, as the shell's `>` does).
std::filesystem::path WriteTarget(const std::filesystem::path& file);

// The suffix of every file being written: "<name>.<pid>.part".
inline constexpr std::string_view kTemporarySuffix = "part";

// A name for a temporary file beside `target`: "<name>.<pid>.<suffix>", a
// name unique to this process, with `attempt` added after the first. A
// name too long for the file system (255 bytes) is cut to make room, so
// any name that can be written can have its temporary file.
std::filesystem::path TemporaryName(const std::filesystem::path& target, std::string_view suffix, int attempt = 0);

// A file written in pieces and put in place whole.
//
// A regular file, or one not there yet, is written to a temporary file
// beside it, made new for this object alone, and renamed over it by
// Commit: until then the old file is as it was, and one never committed
// leaves nothing behind. A symbolic link is followed: its target is
// replaced and the link stays. Anything else that is not a folder (a
// device such as /dev/null, a named pipe) is written to directly: a rename
// would put a plain file in its place.
//
// The temporary file is opened for every Append and closed again, so that
// a hall of a hundred thousand seats can write as many at once; a direct
// file stays open.
class OutputFile {
public:
  // Makes the temporary file or opens the direct one. Throws FileError.
  explicit OutputFile(std::filesystem::path file);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;

  // Throws FileError at the first write that fails (a full disk).
  void Append(std::string_view bytes);
  // Everything written and closed, the old file's permissions given to the
  // new one; what remains is the rename. Throws FileError.
  void Finish();
  // Finish, then the rename over the target. Throws FileError, the old
  // file then untouched.
  void Commit();
  // Takes note that the temporary file has been renamed into place by
  // someone else (FolderFiles), so that it is no longer removed.
  void Placed() noexcept { placed_ = true; }
  // Removes the temporary file unless it has been put in place.
  void Discard() noexcept;

  std::filesystem::path file() const { return file_; }
  std::filesystem::path target() const { return target_.empty() ? file_ : target_; }
  std::filesystem::path temporary() const { return temporary_; }
  bool direct() const { return direct_; }
  // The name as the user gave it, for messages.
  std::string Shown() const { return file().string(); }

private:
  [[noreturn]] void Fail(int error) const;

  // Plain texts, not paths: a path keeps each of its parts besides, and a
  // hundred thousand log files in a deep folder would pay for that.
  std::filesystem::path::string_type file_;
  std::filesystem::path::string_type target_;     // empty: the file itself, no link
  std::filesystem::path::string_type temporary_;  // empty for a direct file
  std::FILE* out_ = nullptr;                      // a direct file, open while it is written
  bool direct_ = false;
  bool placed_ = false;
};

// The whole of `content` written as an OutputFile and put in place: the
// one way the program saves a file at once (a hall file, a picture, a
// list as CSV). Throws FileError, the old file then as it was and no
// temporary file left.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace orvel
