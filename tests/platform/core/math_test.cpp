// The shared value helpers the engine and the game lean on: stepping toward a goal, position equality.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/core/math.h"

using engine::Vec2;
using engine::Vec3;

TEST(Math, StepTowardMovesAtMostItsStepAndLandsExactlyOnTheTarget) {
  struct Case {
    Vec3 from, to;
    float step;
    std::vector<Vec3> path;  // positions after each step
  };
  // For (0, 0) to (3, 4) the distance is 5, so a step of 2 moves by 2 x (3/5, 4/5) = (1.2, 1.6).
  const Case cases[] = {
      {{0, 0}, {1, 0}, 0.3f, {{0.3f, 0}, {0.6f, 0}, {0.9f, 0}, {1, 0}, {1, 0}}},
      {{0, 0}, {3, 4}, 2, {{1.2f, 1.6f}, {2.4f, 3.2f}, {3, 4}}},
      {{5, 5, 5}, {5, 5, 5}, 1, {{5, 5, 5}}},
      {{0.1f, 0.7f}, {0.3f, 0.2f}, 0, {{0.1f, 0.7f}}},  // no step: stays
      {{-2, 0}, {-2.7f, 0}, 10, {{-2.7f, 0}}},          // overshooting step: lands
  };
  for (auto& c : cases) {
    Vec3 at = c.from;
    Vec2 at2 = c.from.xy();
    for (std::size_t i = 0; i < c.path.size(); ++i) {
      at = engine::stepToward(at, c.to, c.step);
      // The flat overload walks the same path; z is equal at both ends in these cases, so the two
      // must agree.
      at2 = engine::stepToward(at2, c.to.xy(), c.step);
      EXPECT_NEAR((at - c.path[i]).length(), 0, 1e-5) << i;
      EXPECT_LE((at2 - c.path[i].xy()).length(), 1e-5) << i;
    }
    // Skips the case with step 0, which never arrives.
    if (c.path.back() == c.to) {
      EXPECT_EQ(at, c.to);  // exactly, not nearly
      EXPECT_EQ(at2, c.to.xy());
    }
  }
  float x = 0;
  // Goes 0.3, 0.6, 0.9, then lands on 1 because less than a step is left.
  for (int i = 0; i < 4; ++i) x = engine::stepToward(x, 1.0f, 0.3f);
  EXPECT_EQ(x, 1.0f);
  // The step is a positive size even when the target lies below.
  EXPECT_EQ(engine::stepToward(1.0f, -1.0f, 0.5f), 0.5f);
}

TEST(Math, PositionsAreTheSameWithinTheSquaredDistanceOf1e10) {
  // Off by about 9e-6, squared 8.1e-11, which is under 1e-10; the next pair is off by about 2e-5,
  // squared 4e-10.
  EXPECT_TRUE(engine::samePosition(Vec3{1, 2}, Vec3{1, 2.000009f}));
  EXPECT_FALSE(engine::samePosition(Vec3{1, 2}, Vec3{1, 2.00002f}));
  // Both axes count: 2 x 4.9e-11 = 9.8e-11, just under the limit.
  EXPECT_TRUE(engine::samePosition(Vec2{0, 0}, Vec2{7e-6f, 7e-6f}));
  EXPECT_FALSE(engine::samePosition(Vec2{0, 0}, Vec2{0, -1e-4f}));
}

TEST(Math, SaturatedAddStopsAtTheIntRange) {
  // Plain signed addition would overflow here, which is undefined in C++.
  EXPECT_EQ(engine::addSaturated(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(engine::addSaturated(INT_MAX - 1, 1), INT_MAX);
  EXPECT_EQ(engine::addSaturated(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(engine::addSaturated(-3, 1), -2);
}
