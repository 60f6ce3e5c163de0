/*
 * Tests AppendDecimated, which appends to a list the indices of a line's points worth drawing,
 * from a first index to the line's end, within a given number of buckets. Four kinds of test lines
 * are decimated through a helper that reads each value by index. The tests check that the ends,
 * the lowest and highest values and ascending order survive with at most four indices per bucket,
 * that lines of up to two points per bucket come back whole, that indices go after what the list
 * already holds, and that zero buckets act as one.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/Decimation.h"

namespace orvel {
namespace {

struct Line {
  const char* name;
  std::vector<double> y;
};

// Lines a slump chart meets: a flat stretch, a steady climb, a random walk
// (a machine's medals) and a quiet line with sharp spikes whose highest and
// lowest points sit alone inside long runs.
std::vector<Line> Lines(std::size_t n) {
  // The fixed seed below gives the same lines for the same length, so a failing case can be
  // reproduced.
  Line flat{"flat", std::vector<double>(n, -3.0)};
  Line ramp{"ramp", {}};
  Line walk{"random_walk", {}};
  Line spikes{"spikes", std::vector<double>(n, 0.0)};
  std::mt19937 random(20261209);
  double medals = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ramp.y.push_back(static_cast<double>(i) * 0.5);
    // Each step moves the walk by -1, 0 or +1.
    medals += static_cast<double>(random() % 3) - 1.0;
    walk.y.push_back(medals);
    // Every 97th point from 13 is a ±500 spike, chosen by parity: index 13 gets -500 and index 110
    // gets +500.
    if (i % 97 == 13) spikes.y[i] = i % 2 == 0 ? 500.0 : -500.0;
  }
  // Adds one far peak and one far trough. For n = 1000 they sit at 333 and 667, so the extremes
  // are single points inside long runs of zeros.
  if (n > 4) {
    spikes.y[n / 3] = 1e6;
    spikes.y[2 * n / 3 + 1] = -1e6;
  }
  return {flat, ramp, walk, spikes};
}

// Starts from an empty list so the result is only what AppendDecimated picked, up to the line's
// end.
std::vector<std::size_t> Decimate(const std::vector<double>& y, std::size_t first, std::size_t buckets) {
  std::vector<std::size_t> out;
  AppendDecimated(first, y.size(), buckets, [&](std::size_t i) { return y[i]; }, out);
  return out;
}

// What a chart must still show after decimation, over every line, several
// lengths and bucket counts, from the line's start and from inside it.
TEST(AppendDecimated, KeepsTheEndsTheExtremesAndTheOrderWithinFourPointsPerBucket) {
  for (const std::size_t buckets : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                    std::size_t{64}, std::size_t{1000}}) {
    for (const std::size_t n : {2 * buckets + 1, 2 * buckets + 2, 5 * buckets + 3, std::size_t{1000},
                                std::size_t{12345}}) {
      for (const Line& line : Lines(n)) {
        for (const std::size_t first : {std::size_t{0}, std::size_t{3}}) {
          SCOPED_TRACE(std::string(line.name) + ", " + std::to_string(n) + " points from " + std::to_string(first) +
                       ", " + std::to_string(buckets) + " buckets");
          // The smallest n is 2 * 1 + 1 = 3, so n - first never wraps. For buckets 1, n 3 and
          // first 3 the range is empty and the case is skipped.
          if (n - first <= 2 * buckets) continue;  // drawn whole; tested below
          const std::vector<std::size_t> kept = Decimate(line.y, first, buckets);
          ASSERT_FALSE(kept.empty());
          EXPECT_EQ(kept.front(), first);
          EXPECT_EQ(kept.back(), n - 1);
          EXPECT_TRUE(std::adjacent_find(kept.begin(), kept.end(), [](std::size_t a, std::size_t b) {
                        return a >= b;
                      }) == kept.end())
              << "indices strictly ascending";
          EXPECT_LE(kept.size(), 4 * buckets);

          // The extremes are taken from first on, since earlier points lie outside the decimated
          // range.
          const auto begin = line.y.begin() + static_cast<std::ptrdiff_t>(first);
          const double low = *std::min_element(begin, line.y.end());
          const double high = *std::max_element(begin, line.y.end());
          // Exact equality holds because the kept values are the very same doubles read from y.
          double keptLow = line.y[kept.front()], keptHigh = keptLow;
          for (const std::size_t i : kept) {
            keptLow = std::min(keptLow, line.y[i]);
            keptHigh = std::max(keptHigh, line.y[i]);
          }
          EXPECT_EQ(keptLow, low);
          EXPECT_EQ(keptHigh, high);
        }
      }
    }
  }
}

TEST(AppendDecimated, LinesOfUpToTwoPointsPerBucketAreDrawnWhole) {
  for (const std::size_t buckets : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
    // Runs from a single point up to exactly two points per bucket, the largest length still drawn
    // whole.
    for (const std::size_t n : {std::size_t{1}, std::size_t{2}, buckets, 2 * buckets}) {
      for (const Line& line : Lines(n)) {
        SCOPED_TRACE(std::string(line.name) + ", " + std::to_string(n) + " points, " + std::to_string(buckets) +
                     " buckets");
        std::vector<std::size_t> all(n);
        for (std::size_t i = 0; i < n; ++i) all[i] = i;
        EXPECT_EQ(Decimate(line.y, 0, buckets), all);
      }
    }
  }
}

TEST(AppendDecimated, AppendsAfterWhatTheListHoldsAndNothingForAnEmptyRange) {
  // Index 2 is the random walk.
  const std::vector<double> y = Lines(500)[2].y;
  std::vector<std::size_t> out{7, 8};
  // A range where first equals the end, or lies past it, must append nothing.
  AppendDecimated(40, 40, 10, [&](std::size_t i) { return y[i]; }, out);
  AppendDecimated(41, 40, 10, [&](std::size_t i) { return y[i]; }, out);
  EXPECT_EQ(out, (std::vector<std::size_t>{7, 8}));

  // A real range then goes after the 7 and 8 already held, from its first index 40 to its last,
  // 499.
  AppendDecimated(40, 500, 10, [&](std::size_t i) { return y[i]; }, out);
  ASSERT_GT(out.size(), 3u);
  EXPECT_EQ(out[0], 7u);
  EXPECT_EQ(out[1], 8u);
  EXPECT_EQ(out[2], 40u);
  EXPECT_EQ(out.back(), 499u);
}

TEST(AppendDecimated, NoBucketsCountAsOne) {
  // The spikes line, whose extremes lie in its interior.
  const std::vector<double> y = Lines(100)[3].y;
  // Zero buckets give the same indices as one bucket: at most four, with both ends kept.
  const std::vector<std::size_t> none = Decimate(y, 0, 0);
  EXPECT_EQ(none, Decimate(y, 0, 1));
  EXPECT_LE(none.size(), 4u);
  EXPECT_EQ(none.front(), 0u);
  EXPECT_EQ(none.back(), 99u);
}

}  // namespace
}  // namespace orvel
