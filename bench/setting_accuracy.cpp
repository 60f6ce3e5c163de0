// How well 設定判別 finds the true setting, by evidence and log length: on
// seeded seats (default 200 per setting), the share whose most likely
// setting is the true one and the true setting's mean posterior after
// 2,000, 8,000 and 30,000 games, from everything a player sees and from
// the minor prizes alone; and how many games the player evidence needs to
// match the minor prizes' accuracy at 8,000 games.
//
//   setting_accuracy [SEATS_PER_SETTING [GAMES [THREADS [FIRST_SEED]]]]
//
// Not a Google Benchmark and not run by ./dev bench: the default study
// plays 36 million games through the filter, a minute or so per thread.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/analysis/ExactFigures.h"
#include "core/analysis/PlayLog.h"
#include "core/analysis/PlayerFilter.h"
#include "core/analysis/SettingEstimate.h"
#include "core/model/Orvel.h"
#include "core/model/Random.h"

namespace {

using orvel::Level::kCount;
constexpr int kStep = 100;  // games between two looks at the posterior
constexpr std::array<int, 3> kReported{2000, 8000, 30000};
constexpr int kKinds = 2;  // 0: player evidence, 1: minor prizes

// Per evidence kind and look: seats that found their setting, and the sum
// of the true setting's posterior; per true setting too.
struct Tally {
  std::vector<std::array<std::array<double, kCount>, kKinds>> hits, posterior;
  explicit Tally(std::size_t looks) : hits(looks), posterior(looks) {}
};

void PlaySeat(int level, std::uint32_t seed, int games, const std::array<orvel::ExactFigures, kCount>& figures,
              Tally& tally) {
  orvel::Orvel machine;
  orvel::SeedRandom(seed);
  machine.SetLevel(level);
  orvel::PlayerFilter filter;
  orvel::SettingTally prizes;
  const auto truth = static_cast<std::size_t>(level - 1);
  for (int game = 1; game <= games; ++game) {
    machine.Play();
    const auto entry = orvel::PlayLog::EntryOf(machine);
    if (const auto fault = filter.Add(entry)) {
      std::fprintf(stderr, "seed %u row %d refused: %s\n", seed, game, fault->c_str());
      std::exit(1);
    }
    prizes.Add(entry);
    if (game % kStep != 0) continue;
    const auto look = static_cast<std::size_t>(game / kStep - 1);
    for (int kind = 0; kind < kKinds; ++kind) {
      const auto e = orvel::EstimateSetting(kind == 0 ? orvel::SettingEvidence::Player : orvel::SettingEvidence::Koyaku,
                                            prizes, filter, figures);
      tally.hits[look][static_cast<std::size_t>(kind)][truth] += e.mostLikely == level ? 1 : 0;
      tally.posterior[look][static_cast<std::size_t>(kind)][truth] += e.posterior[truth];
    }
  }
}

double Share(const std::array<double, kCount>& perSetting, int seats) {
  double sum = 0;
  for (const double x : perSetting) sum += x;
  return sum / (seats * kCount);
}

}  // namespace

int main(int argc, char** argv) {
  const int seats = argc > 1 ? std::atoi(argv[1]) : 200;
  const int games = argc > 2 ? std::atoi(argv[2]) / kStep * kStep : 30000;
  const int threads = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
  const auto firstSeed = static_cast<std::uint32_t>(argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 20260100);
  if (seats < 1 || games < kStep) {
    std::fprintf(stderr, "usage: setting_accuracy [SEATS_PER_SETTING [GAMES [THREADS [FIRST_SEED]]]]\n");
    return 2;
  }
  const auto figures = orvel::MachineFigures();
  const auto looks = static_cast<std::size_t>(games / kStep);

  // Seat i of setting s plays with seed FIRST_SEED + s * 100000 + i, on
  // whichever thread takes it: the tallies are sums, the same however the
  // seats are shared out.
  std::vector<Tally> tallies(static_cast<std::size_t>(threads), Tally(looks));
  std::atomic<int> nextSeat{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int job; (job = nextSeat++) < seats * kCount;) {
        const int level = job % kCount + 1;
        const int seat = job / kCount;
        PlaySeat(level, firstSeed + static_cast<std::uint32_t>(level * 100000 + seat), games, figures,
                 tallies[static_cast<std::size_t>(t)]);
      }
    });
  }
  for (auto& w : workers) w.join();
  Tally all(looks);
  for (const Tally& t : tallies) {
    for (std::size_t l = 0; l < looks; ++l) {
      for (std::size_t k = 0; k < kKinds; ++k) {
        for (std::size_t s = 0; s < kCount; ++s) {
          all.hits[l][k][s] += t.hits[l][k][s];
          all.posterior[l][k][s] += t.posterior[l][k][s];
        }
      }
    }
  }

  std::printf("%d seats per setting, seeds %u + setting * 100000 + seat\n", seats, firstSeed);
  std::printf("%7s  %-8s %9s %9s   true setting most likely, by setting 1 … 6\n", "games", "evidence", "found",
              "posterior");
  for (const int g : kReported) {
    if (g > games) continue;
    const auto l = static_cast<std::size_t>(g / kStep - 1);
    for (std::size_t k = 0; k < kKinds; ++k) {
      std::printf("%7d  %-8s %8.1f%% %9.3f  ", g, k == 0 ? "player" : "koyaku", 100 * Share(all.hits[l][k], seats),
                  Share(all.posterior[l][k], seats));
      for (const double h : all.hits[l][k]) std::printf(" %5.1f%%", 100 * h / seats);
      std::printf("\n");
    }
  }
  std::printf("found, every 2000 games: games player koyaku\n");
  for (std::size_t l = 2000 / kStep - 1; l < looks; l += 2000 / kStep) {
    std::printf("  %6zu %5.1f%% %5.1f%%\n", (l + 1) * kStep, 100 * Share(all.hits[l][0], seats),
                100 * Share(all.hits[l][1], seats));
  }
  // The games the player evidence needs for the minor prizes' accuracy at
  // 8,000: where it first gets there (between the two looks around it),
  // and from where on it stays there; the shares wobble by a percent or so
  // from look to look.
  if (games >= 8000) {
    const double target = Share(all.hits[8000 / kStep - 1][1], seats);
    std::printf("minor prizes at 8000 games: %.1f%% found\n", 100 * target);
    std::size_t first = looks, stays = looks;
    for (std::size_t l = looks; l-- > 0;) {
      if (Share(all.hits[l][0], seats) < target) break;
      stays = l;
    }
    for (std::size_t l = 0; l < looks && first == looks; ++l) {
      if (Share(all.hits[l][0], seats) >= target) first = l;
    }
    if (first < looks) {
      const double found = Share(all.hits[first][0], seats);
      const double before = first > 0 ? Share(all.hits[first - 1][0], seats) : 0;
      const double at = static_cast<double>(first) * kStep + kStep * (target - before) / (found - before);
      std::printf("player evidence first reaches it at about %.0f games, and stays at or above it from %zu games on\n",
                  at, (stays + 1) * kStep);
    }
  }
  return 0;
}
