/*
 * Estimates how much memory the process may still take. It uses the smallest of the bounds it can
 * read: on Linux, available system memory, cgroup v2 room up the hierarchy and the address-space
 * limit; on Windows, commit and virtual space. Any bound that cannot be read is skipped, so the
 * result is empty when none is known. It also sizes what threads, runs and analysis windows need,
 * and formats a byte count as text.
 */
#include "core/hall/MemoryBudget.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__unix__)
#include <sys/resource.h>
#include <unistd.h>
#endif
#if defined(_WIN32)
#define NOMINMAX
#include <windows.h>
#endif

namespace orvel {

namespace {

#if defined(__linux__)
// The first number in a one-line file such as memory.max; none for "max"
// or a missing file.
std::optional<std::uint64_t> NumberIn(const char* path) {
  std::ifstream in(path);
  std::uint64_t value = 0;
  // Extraction fails on a missing file or on the text "max", which leaves no value.
  if (in >> value) return value;
  return std::nullopt;
}

std::optional<std::uint64_t> SystemAvailable() {
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    std::uint64_t kilobytes = 0;
    // MemAvailable is given in kB, hence the ×1024 to get bytes.
    if (fields >> name >> kilobytes && name == "MemAvailable:") return kilobytes * 1024;
  }
  return std::nullopt;
}

// The page cache the group could drop (inactive_file in memory.stat).
std::uint64_t Reclaimable(const std::string& group) {
  std::ifstream in(group + "/memory.stat");
  std::string name;
  std::uint64_t value = 0;
  while (in >> name >> value) {
    if (name == "inactive_file") return value;
  }
  return 0;
}

// What this process's memory group (cgroup v2) and every group above it
// still allow: the least of their memory.max − memory.current, page cache
// counted as free.
std::optional<std::uint64_t> GroupAvailable() {
  std::ifstream self("/proc/self/cgroup");
  std::string line, path;
  while (std::getline(self, line)) {
    // The cgroup v2 entry is the line beginning "0::"; its remainder is the group path.
    if (line.rfind("0::", 0) == 0) path = line.substr(3);
  }
  if (path.empty()) return std::nullopt;
  std::optional<std::uint64_t> least;
  for (;;) {
    // The root path "/" maps to /sys/fs/cgroup itself rather than to a subdirectory.
    const std::string group = "/sys/fs/cgroup" + (path == "/" ? std::string() : path);
    const auto limit = NumberIn((group + "/memory.max").c_str());
    const auto used = NumberIn((group + "/memory.current").c_str());
    if (limit && used) {
      // Inactive page cache counts as free, capped at the amount used so the subtraction cannot
      // wrap. For example, 900 MB used with 300 MB inactive counts as 600 MB, which leaves 424 MB
      // under a 1 GB limit.
      const std::uint64_t counted = *used - std::min(*used, Reclaimable(group));
      const std::uint64_t left = *limit > counted ? *limit - counted : 0;
      least = least ? std::min(*least, left) : left;
    }
    if (path == "/" || path.empty()) break;
    const auto slash = path.find_last_of('/');
    // Climbs one level per pass, for example "/a/b" to "/a" to "/", and stops after checking the
    // root.
    path = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
  }
  return least;
}

std::optional<std::uint64_t> AddressSpaceAvailable() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  const auto pages = NumberIn("/proc/self/statm");  // first field: the whole address space, in pages
  if (!pages) return std::nullopt;
  // The page count times the page size gives the bytes of address space in use.
  const std::uint64_t used = *pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}
#endif

}  // namespace

std::optional<std::uint64_t> AvailableMemory() {
  std::optional<std::uint64_t> least;
  const auto take = [&least](std::optional<std::uint64_t> bytes) {
    if (bytes) least = least ? std::min(*least, *bytes) : *bytes;
  };
#if defined(__linux__)
  take(SystemAvailable());
  take(GroupAvailable());
  take(AddressSpaceAvailable());
#elif defined(_WIN32)
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof(status);
  if (GlobalMemoryStatusEx(&status)) {
    take(status.ullAvailPageFile);  // what may still be committed, memory and page file
    take(status.ullAvailVirtual);
  }
#endif
  return least;
}

std::uint64_t ThreadMemory() {
  std::uint64_t bytes = std::uint64_t{8} << 20;  // the usual stack
#if defined(__unix__)
  rlimit stack{};
  if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY) bytes = stack.rlim_cur;
  rlimit space{};
  if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
#if defined(__GLIBC__)
    bytes += std::uint64_t{64} << 20;  // HEAP_MAX_SIZE: each thread's arena reserves as much
#endif
  }
#endif
  return bytes;
}

std::uint64_t RunMemory(int seats, std::int64_t games) {
  // No games means no log, so no memory is needed.
  if (games <= 0) return 0;
  constexpr std::uint64_t kLineBytesPerGame = 9;
  // Each game costs kLogBytesPerGame for every seat plus 9 bytes of its own; a negative seat count
  // counts as zero.
  return static_cast<std::uint64_t>(games) *
         (static_cast<std::uint64_t>(std::max(seats, 0)) * kLogBytesPerGame + kLineBytesPerGame);
}

std::uint64_t AnalysisWindowMemory(std::int64_t games, bool built) {
  // An already built window needs no fixed base cost, only the per-game part.
  return (built ? 0 : kAnalysisWindowBytes) +
         static_cast<std::uint64_t>(std::max<std::int64_t>(games, 0)) * kAnalysisBytesPerGame;
}

void ReturnFreeMemory() {
#if defined(__GLIBC__)
  // Hands freed heap pages back to the system; on other platforms this does nothing.
  malloc_trim(0);
#endif
}

std::string MemoryText(std::uint64_t bytes) {
  static constexpr const char* kUnits[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB"};
  double value = static_cast<double>(bytes);
  std::size_t unit = 0;
  // Divides by 1024 until the value drops below 1024 or the largest unit, EB, is reached.
  while (value >= 1024 && unit + 1 < std::size(kUnits)) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  // Plain bytes and values of 100 or more are printed whole, the rest with one decimal: 1536 gives
  // "1.5 KB" and 150 MiB gives "150 MB".
  if (unit == 0 || value >= 100) {
    std::snprintf(text, sizeof text, "%.0f %s", value, kUnits[unit]);
  } else {
    std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
  }
  return text;
}

}  // namespace orvel
