#include "core/io/FolderFiles.h"

#include <system_error>
#include <unordered_set>

namespace orvel {

namespace fs = std::filesystem;

namespace {

fs::path MadeFolder(fs::path folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw FileError{folder.string(), error.message(), error};
  return folder;
}

// A file moved out of the way while the new set goes in, back if it fails.
// Texts, not paths, for the memory a hundred thousand of them take.
struct Aside {
  fs::path::string_type from;
  fs::path::string_type to;
  bool moved = false;
};

fs::path::string_type FreeName(const fs::path& target) {
  std::error_code ignored;
  for (int attempt = 0;; ++attempt) {
    fs::path name = TemporaryName(target, "old", attempt);
    if (!fs::exists(fs::symlink_status(name, ignored)) || attempt >= 100) return name.native();
  }
}

void PutBack(std::vector<Aside>& aside) noexcept {
  for (Aside& a : aside) {
    std::error_code ignored;  // nothing better to do than try the others
    if (a.moved) fs::rename(a.to, a.from, ignored);
    a.moved = false;
  }
}

}  // namespace

std::uint64_t FolderFiles::MemoryPerFile(const fs::path& folder) {
  // Its OutputFile's texts (name, link target, temporary name), its place
  // in the lists Commit makes (its name, the old file's two names) and the
  // allocator's share of each.
  const std::uint64_t text = folder.native().size() + 48;
  return sizeof(OutputFile) + sizeof(Aside) + 6 * text + 128;
}

FolderFiles::FolderFiles(fs::path folder) : folder_(MadeFolder(std::move(folder))), lock_(folder_) {}

std::size_t FolderFiles::Add(const std::string& name) {
  files_.emplace_back(folder_ / name);
  return files_.size() - 1;
}

void FolderFiles::Commit(const std::function<bool(const std::string& name)>& earlier) {
  for (OutputFile& file : files_) file.Finish();

  // Out of the way first: every file about to be replaced and every file of
  // an earlier set that is not.
  std::vector<Aside> aside;
  std::unordered_set<std::string> names;
  std::error_code error;
  for (const OutputFile& file : files_) {
    // The set's own names, its temporary files' among them, are never an
    // earlier set's.
    names.insert(file.file().filename().string());
    if (!file.direct()) names.insert(file.temporary().filename().string());
    if (file.direct() || !fs::is_regular_file(fs::symlink_status(file.target(), error))) continue;
    aside.push_back({file.target().native(), FreeName(file.target())});
  }
  for (fs::directory_iterator entry(folder_, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (names.count(name) > 0 || !earlier(name)) continue;
    const fs::file_status status = entry->symlink_status(error);
    if (error || !(fs::is_regular_file(status) || fs::is_symlink(status))) continue;
    aside.push_back({entry->path().native(), FreeName(entry->path())});
  }
  for (Aside& a : aside) {
    fs::rename(a.from, a.to, error);
    if (error) {
      PutBack(aside);
      throw FileError{fs::path(a.from).string(), error.message(), error};
    }
    a.moved = true;
  }

  // Then the new set in.
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const OutputFile& file = files_[i];
    if (file.direct()) continue;
    fs::rename(file.temporary(), file.target(), error);
    if (!error) continue;
    const std::error_code failure = error;
    for (std::size_t j = 0; j < i; ++j) {
      std::error_code ignored;
      if (!files_[j].direct()) fs::rename(files_[j].target(), files_[j].temporary(), ignored);
    }
    PutBack(aside);
    throw FileError{file.Shown(), failure.message(), failure};
  }
  for (OutputFile& file : files_) file.Placed();
  for (const Aside& a : aside) {
    std::error_code ignored;  // the set is in place; a left copy is named as old
    fs::remove(a.to, ignored);
  }
}

}  // namespace orvel
