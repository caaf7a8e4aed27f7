// The octopod, the blood cell and the spore: who chases and how fast, who faces the hero, the
// hit tint, the lives, and exactly one kill per death.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_arena.h"
#include "platform/drawing/animator.h"

namespace {

using boss_test::Arena;
using boss_test::component;
using boss_test::json;
using boss_test::kStep;

// The tests work out their expectations from these values: the distance covered from speed in
// units a second, the number of stabs from lives, and the sign of the x scale from facesHero.
struct Kind {
  const char* type;
  int lives;
  float speed;  // 0: stays where it is placed
  bool facesHero;
};

// GoogleTest finds this by argument-dependent lookup and names a failing parameter by its
// component type instead of dumping the struct's bytes.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.type; }

json enemy(const Kind& k, float x, float y) {
  return {{"name", "Cell"},
          {"tag", "Deadly"},
          {"position", {x, y}},
          {"components",
           {component("Animator"), testing_support::kinematic(), testing_support::box(true, 12),
            component(k.type, {{"explosion", "Boom"}})}}};
}

class CellEnemy : public testing::TestWithParam<Kind> {};

TEST_P(CellEnemy, ChasesWithinReachOnlyAndFacesTheHeroIfItsKindDoes) {
  const Kind k = GetParam();
  for (const float dx : {-100.0f, 100.0f, 160.0f, 0.0f}) {
    SCOPED_TRACE(dx);
    Arena a;
    // With 40 units between them in height, a dx of 100 puts the hero about 108 units away, within
    // reach, and 160 about 165 away, beyond it. A dx of 0 takes a height of 300 instead, so the
    // facing is tried with no chase to disturb it.
    a.load(json::array({enemy(k, 200, 100)}), {200 + dx, 100 + (dx == 0 ? 300.0f : 40.0f)});
    engine::GameObject& e = a.object("Cell");
    a.frames(1);
    const engine::Vec3 before = e.position();
    a.frames(10);
    const float moved = (e.position() - before).length();
    const bool chases = k.speed > 0 && dx != 0 && dx != 160;
    EXPECT_NEAR(moved, chases ? 10 * k.speed * kStep : 0, 1e-3f);
    // A scale of 1 faces a hero on the left and -1 one on the right. Facing carries further than
    // the chase: at 160 the enemy stands still but still turns.
    const float expectedFacing = !k.facesHero || dx == 0 ? 1 : (dx < 0 ? 1 : -1);
    EXPECT_EQ(e.localScale().x, expectedFacing) << "level with the hero it keeps its facing";
  }
}

TEST_P(CellEnemy, EachKnifeTintsItAndTakesALifeTheLastCountsOneKill) {
  const Kind k = GetParam();
  Arena a;
  // The hero is some 600 units off, so no kind chases and the enemy stays where the knives land.
  a.load(json::array({enemy(k, 200, 100)}), {-400, 0});
  a.frames(1);
  for (int hit = 1; hit <= k.lives; ++hit) {
    a.stab({200, 100});
    a.frames(2);
    EXPECT_EQ(a.object("Cell").getComponent<engine::Animator>()->getInteger("AnimState"), 1) << "tinted";
    // Even the last knife leaves the enemy standing for the two frames of the tint check; 0.2 s
    // later it must be gone.
    a.seconds(0.2);
    if (hit < k.lives) {
      ASSERT_EQ(a.count("Cell"), 1) << hit;
      EXPECT_EQ(a.object("Cell").getComponent<engine::Animator>()->getInteger("AnimState"), 0) << "tint ends";
    }
  }
  EXPECT_EQ(a.count("Cell"), 0);
  EXPECT_EQ(a.count("Boom"), 1);
  EXPECT_EQ(a.t.store().getInt("killCount"), 1);
}

// Two knives in one frame on its last life: one death, one blast, one kill.
TEST_P(CellEnemy, TwoKnivesInOneFrameOnItsLastLifeCountOneKill) {
  const Kind k = GetParam();
  Arena a;
  a.load(json::array({enemy(k, 200, 100)}), {-400, 0});
  a.frames(1);
  for (int hit = 1; hit < k.lives; ++hit) {
    a.stab({200, 100});
    a.seconds(0.2);
  }
  a.stab({199, 100});
  a.stab({201, 100});
  a.seconds(0.3);
  // A knife thrown at the spot after the death must add neither a blast nor a kill.
  a.stab({200, 100});
  a.seconds(0.3);
  EXPECT_EQ(a.count("Cell"), 0);
  EXPECT_EQ(a.count("Boom"), 1);
  EXPECT_EQ(a.t.store().getInt("killCount"), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CellEnemy,
                         testing::Values(Kind{"OctopodBehavior", 5, 16, true}, Kind{"BloodCellBehavior", 4, 10, false},
                                         Kind{"SporeBehavior", 2, 0, false}),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace
