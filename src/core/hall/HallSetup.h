#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/hall/Hall.h"

namespace orvel {

// What a medal is worth: every yen the program shows is medals × 20.
inline constexpr std::int64_t kYenPerMedal = 20;

// One seat as it is set up: its machine's setting (1 … 6) and its
// operating rate, the text checked once and shared by the seats given it.
struct SeatSetup {
  std::int32_t level = 1;
  SeatRate rate;
};

// A hall as it is set up before a run, alike for the window, its hall
// file, orvelsim-cli and the studies: the seats, the hall games a run
// plays and the seed (none: the clock's), with the defaults and the
// limits every one of them keeps.
struct HallSetup {
  static constexpr int kDefaultSeats = 20;
  static constexpr std::int32_t kDefaultGames = 8000;
  // The window's refresh: a redraw every 50 hall games.
  static constexpr std::int32_t kDefaultUpdateInterval = 50;
  // The window shows every seat in its grid and keeps every play log; the
  // command line keeps no logs and takes a hundred times as many.
  static constexpr int kMaxWindowSeats = 1000;
  static constexpr int kMaxCliSeats = 100000;
  // The days of one study, in the window and on the command line.
  static constexpr std::int64_t kMaxStudyDays = 10'000'000;

  std::vector<SeatSetup> seats;
  std::int32_t games = kDefaultGames;
  std::optional<std::uint32_t> seed;
};

// The seats of `hall` as they are set up now.
std::vector<SeatSetup> SeatSetups(const Hall& hall);

// The start of every run from a set-up, the window's seeded run, the
// command line's and each day of a study alike: `hall` gets new seats as
// `seats` sets them up (new machines, each SetSeat in seat order), then
// Hall::PrepareRun with `seed`. The same seats and seed give the same run.
void SetUpHall(Hall& hall, const std::vector<SeatSetup>& seats, std::optional<std::uint32_t> seed);

}  // namespace orvel
