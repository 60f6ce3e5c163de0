#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How much memory a run may still take, so that a run too big for it is
// refused before it starts instead of failing after minutes.
namespace orvel {

// Bytes this process can still allocate: the least of what the system has
// available, what its memory group (cgroup) still allows and what its
// address-space limit (ulimit -v) leaves. None where the system does not
// say.
std::optional<std::uint64_t> AvailableMemory();

// What one more thread takes of what AvailableMemory counts: its stack,
// and where the address space is limited, the share of it the allocator
// sets aside for the thread's own heap (64 MB with glibc).
std::uint64_t ThreadMemory();

// What a run in the window keeps for `games` more hall games of `seats`
// seats: 32 bytes a seat for every play log entry, and the chart line's
// 8 bytes a hall game with its blocks.
constexpr std::uint64_t kLogBytesPerGame = 32;
std::uint64_t RunMemory(int seats, std::int64_t games);

// What a seat's analysis window takes when it is shown: its widgets, charts
// and picture on the screen (`built` once it has been shown before) and,
// per game taken in, a play-list row with room to grow and its share of
// the markers, bonuses and mode changes (measured with `bench_window
// windows`: about 6 MB and 40 bytes a game).
constexpr std::uint64_t kAnalysisWindowBytes = std::uint64_t{8} << 20;
constexpr std::uint64_t kAnalysisBytesPerGame = 48;
std::uint64_t AnalysisWindowMemory(std::int64_t games, bool built);

// Room the window program keeps beside what a run or a window is checked
// for: menus, dialogs, an export of one seat's log, the window system's
// buffers. Running short of it is what makes a toolkit crash.
constexpr std::uint64_t kWindowHeadroom = std::uint64_t{64} << 20;

// Hands freed memory back to the system where the C library keeps it
// (glibc's malloc_trim), so the resident size drops after a big run is let
// go. Does nothing elsewhere.
void ReturnFreeMemory();

// A size as a person reads it: "512 MB", "1.5 GB", "3.2 TB" (binary units,
// at most one decimal).
std::string MemoryText(std::uint64_t bytes);

}  // namespace orvel
