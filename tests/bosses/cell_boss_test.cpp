// The Mutant's Cells: they drift at a hero within reach horizontally, die after four knives
// counted as one kill, and blow up uncounted once the Mutant is dying.
#include <gtest/gtest.h>

#include "bosses/boss_arena.h"
#include "bosses/boss_mutant_behavior.h"

namespace {

using boss_test::Arena;
using boss_test::component;
using boss_test::json;
using boss_test::kStep;

json cell(float x, float y) {
  return {{"name", "Cell"},
          {"position", {x, y}},
          {"components",
           {component("Animator"), testing_support::kinematic(), testing_support::box(true, 12),
            component("BossCellBehavior", {{"explosion", "Boom"}})}}};
}

// The hero's offset from the Cell and whether the Cell should follow. The cases bracket the reach
// on both sides: 159 is followed, 160 is not, and neither is an offset of exactly 0. A dy of 500
// changes nothing.
struct Reach {
  float dx, dy;
  bool follows;
};

class CellReach : public testing::TestWithParam<Reach> {};

TEST_P(CellReach, OnlyTheHorizontalDistanceDecidesAndTheCellFliesStraightAtTheHero) {
  const Reach r = GetParam();
  Arena a;
  a.load(json::array({cell(200, 100)}), {200 + r.dx, 100 + r.dy});
  engine::GameObject& c = a.object("Cell");
  a.frames(1);
  const engine::Vec3 before = c.position();
  a.frames(10);
  const engine::Vec3 moved = c.position() - before;
  if (!r.follows) {
    EXPECT_EQ(moved, (engine::Vec3{})) << "stays put";
    return;
  }
  EXPECT_NEAR(moved.length(), 10 * 10 * kStep, 1e-3f) << "drifts at 10";
  const engine::Vec3 toHero = a.hero().position() - before;
  // This is the cross product divided by both lengths, the sine of the angle between the path and
  // the line to the hero, so it is 0 when the two lie on one line.
  EXPECT_NEAR((moved.x * toHero.y - moved.y * toHero.x) / (moved.length() * toHero.length()), 0, 1e-4f)
      << "straight at the hero";
  EXPECT_EQ(c.localScale().x, 1) << "never turns";
}

INSTANTIATE_TEST_SUITE_P(Cell, CellReach,
                         testing::Values(Reach{0, 300, false}, Reach{159, 0, true}, Reach{-159, 0, true},
                                         Reach{160, 0, false}, Reach{-160, 0, false}, Reach{100, 500, true},
                                         Reach{-100, -50, true}));

TEST(Cell, FourKnivesKillItAndCountOneKill) {
  Arena a;
  // The hero is 400 away horizontally, beyond the reach, so the Cell stays at (200, 100) and every
  // knife placed there meets it.
  a.load(json::array({cell(200, 100)}), {-200, 0});
  a.frames(1);
  for (int hit = 1; hit <= 4; ++hit) {
    a.stab({200, 100});
    // 0.2 s outlasts the knife's 0.05 s, so each one is gone before the next appears.
    a.seconds(0.2);
    EXPECT_EQ(a.count("Cell"), hit < 4 ? 1 : 0) << hit;
  }
  EXPECT_EQ(a.t.store().getInt("killCount"), 1);
  EXPECT_EQ(a.count("Boom"), 1);
}

TEST(Cell, BlowsUpUncountedWhenTheMutantStartsDying) {
  Arena a;
  // Both Cells are 200 from the hero horizontally and stay put, and no knife touches them, so
  // their end comes from the Mutant's death alone: two blasts, one for each, with killCount still
  // 0.
  a.load(json::array({boss_test::bossObject(component("BossMutantBehavior", {{"lives", 1}}), 0, 300), cell(200, 100),
                      cell(-200, 100)}),
         {0, 0});
  a.frames(1);
  auto& mutant = *a.object("Boss").getComponent<game::BossMutantBehavior>();
  a.stab({0, 300});
  ASSERT_TRUE(a.until([&] { return mutant.dead; }, 20));
  a.frames(2);
  EXPECT_EQ(a.count("Cell"), 0);
  EXPECT_EQ(a.count("Boom"), 2);
  EXPECT_EQ(a.t.store().getInt("killCount"), 0);
}

}  // namespace
