/*
 * Converts between a hall and its seat set-ups. It reads each seat's level and rate back out of a
 * hall, and rebuilds a hall's seats from such a list before a run.
 */
#include "core/hall/HallSetup.h"

namespace orvel {

std::vector<SeatSetup> SeatSetups(const Hall& hall) {
  std::vector<SeatSetup> seats;
  seats.reserve(static_cast<std::size_t>(hall.SeatCount()));
  for (int seat = 0; seat < hall.SeatCount(); ++seat) seats.push_back({hall.Machine(seat).GetLevel(), hall.Rate(seat)});
  return seats;
}

void SetUpHall(Hall& hall, const std::vector<SeatSetup>& seats, std::optional<std::uint32_t> seed) {
  // The seats are created first so that SetSeat has valid indices 0 … size−1; PrepareRun comes
  // last, after every seat is set.
  hall.CreateSeats(static_cast<int>(seats.size()));
  for (int i = 0; i < hall.SeatCount(); ++i) {
    const SeatSetup& seat = seats[static_cast<std::size_t>(i)];
    hall.SetSeat(i, seat.level, seat.rate);
  }
  hall.PrepareRun(seed);
}

}  // namespace orvel
