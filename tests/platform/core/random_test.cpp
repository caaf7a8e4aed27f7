/*
 * Checks the random generator for repeatable draws and for the bounds of its integer and float
 * ranges. Seeds are fixed, so the checks on many draws give the same result on each run.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Advances the generator it is given, so a second call continues the sequence.
std::vector<int> draws(Random& random, int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(random.range(0, 1000000));
  return values;
}

TEST(RandomTest, SameSeedSameDrawsOnEveryBuild) {
  Random a(42), b(42), other(43);
  const auto first = draws(a, 20);
  EXPECT_EQ(first, draws(b, 20));
  EXPECT_NE(first, draws(other, 20));
  // Seeding again restarts the sequence from its beginning.
  a.seed(42);
  EXPECT_EQ(draws(a, 20), first);

  // Fixed values: the generator and the mapping are ours, so no library can change them.
  Random fixed(42);
  EXPECT_EQ(draws(fixed, 5), (std::vector<int>{558742, 543102, 559009, 124193, 317476}));
  // The sixth draw from this generator, so it depends on the five before it.
  EXPECT_FLOAT_EQ(fixed.value(), 0.769739509f);
}

TEST(RandomTest, IntegerRangeIncludesMinAndExcludesMax) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  // From -3 up to 3 there are seven values, and 2000 draws must hit them all.
  EXPECT_EQ(seen.size(), 7u);

  // An empty or reversed range gives back min.
  EXPECT_EQ(random.range(5, 5), 5);
  EXPECT_EQ(random.range(5, 2), 5);
  EXPECT_EQ(random.range(-300, -299), -300);
  // The width of this range does not fit in an int.
  for (int i = 0; i < 100; ++i) ASSERT_LT(random.range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatRangeStaysWithinBothBounds) {
  Random random(9);
  // Both start outside the range, so the first draw replaces them.
  float lowest = 2, highest = -1;
  for (int i = 0; i < 5000; ++i) {
    const float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float r = random.range(-2.5f, 0.1f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 0.1f);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(random.range(1.5f, 1.5f), 1.5f);
  // Reversed float bounds still give a value between the two, unlike the integer range.
  const float reversed = random.range(3.0f, 1.0f);
  EXPECT_GE(reversed, 1.0f);
  EXPECT_LE(reversed, 3.0f);
}

}  // namespace
}  // namespace engine
