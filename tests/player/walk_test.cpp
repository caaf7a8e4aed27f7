/*
 * Checks how keys, touch flags and abilities become the hero's horizontal velocity, and how the
 * facing is chosen. With gravity at zero nothing else changes the velocity, so exact values can be
 * compared. Keys pass through a button table that is filled after the step that reads it, which is
 * why several tests run an extra frame after a press or release.
 */
#include <gtest/gtest.h>

#include "player/hero_rig.h"

namespace {

using game::Buttons;
using game::Directions;
using player_test::kStep;

// A floating hero: no gravity, nothing to touch, so its velocity is exactly what Walk leaves.
struct Walking : ::testing::Test {
  testing_support::TestWorld t{[](engine::Settings& s) { player_test::stage(s, 0); }};
  player_test::Hero hero = player_test::buildHero(t, {0, 0});
};

TEST_F(Walking, AnyWalkingKeyOrTouchStartsTheWalkAndTheFacingGivesItsSign) {
  hero.manager->inputs.clear();  // no binding drives the logical right or left button
  // Stays left for all four cases, so even the right key gives -60: a key only starts the walk,
  // the facing supplies the sign.
  hero.input->direction = Directions::Left;
  struct Case {
    const char* key;
    bool touchRight, touchLeft;
  };
  for (const Case& c : {Case{"right", false, false}, Case{"left", false, false}, Case{nullptr, true, false},
                        Case{nullptr, false, true}}) {
    if (c.key) t.press(c.key);
    hero.walk->mobileRight = c.touchRight;
    hero.walk->mobileLeft = c.touchLeft;
    t.frames(1, kStep);
    EXPECT_FLOAT_EQ(hero.velocity().x, -60) << (c.key ? c.key : "touch");
    EXPECT_EQ(hero.input->direction, Directions::Left);
    if (c.key) t.release(c.key);
    hero.walk->mobileRight = hero.walk->mobileLeft = false;
    t.frames(1, kStep);
    EXPECT_FLOAT_EQ(hero.velocity().x, 0);
  }
}

TEST_F(Walking, RunNeedsTheRunButtonAndTheRunAbility) {
  struct Case {
    bool ability, runButton;
    float speed;
    bool running;
  };
  // Held through the whole test, so only the run button and the ability vary.
  t.press("right");
  for (const Case& c : {Case{false, true, 60, false}, Case{true, false, 60, false}, Case{true, true, 120, true}}) {
    hero.abilities->run = c.ability;
    if (c.runButton) t.press("x");
    t.frames(2, kStep);  // the table fills after the step that reads it
    EXPECT_FLOAT_EQ(hero.velocity().x, c.speed) << c.ability << c.runButton;
    EXPECT_EQ(hero.walk->running, c.running) << c.ability << c.runButton;
    t.release("x");
    // Lets the released run button leave the table before the next case sets its own.
    t.frames(2, kStep);
  }
  hero.abilities->run = true;
  // A multiplier of 0 means no running, not standing still: the speed stays 60 although button and
  // ability are both there.
  hero.walk->runMultiplier = 0;
  t.press("x");
  t.frames(2, kStep);
  EXPECT_FLOAT_EQ(hero.velocity().x, 60);
  EXPECT_FALSE(hero.walk->running);
}

TEST_F(Walking, AHeldHeroKeepsItsVelocityOnlyWhileAWalkingKeyIsHeld) {
  struct Case {
    bool holdOn, keyHeld;
    float vx;
  };
  for (const Case& c : {Case{true, true, 37}, Case{true, false, 0}, Case{false, false, 0}, Case{false, true, 60}}) {
    hero.walk->holdOn = c.holdOn;
    if (c.keyHeld) t.press("right");
    // Brings the key into the table first, so that the step after the velocity is set already sees
    // it.
    t.frames(1, kStep);
    // 37 is a speed Walk does not produce here, so finding it again proves the velocity was left
    // alone, while 0 or 60 shows it was written. The vertical 5 must survive in each case.
    hero.body->setVelocity({37, 5});
    t.frames(1, kStep);
    EXPECT_FLOAT_EQ(hero.velocity().x, c.vx) << c.holdOn << c.keyHeld;
    EXPECT_FLOAT_EQ(hero.velocity().y, 5);
    if (c.keyHeld) t.release("right");
  }
}

TEST(FaceDirection, RightWinsThenLeftElseTheFacingStaysAndMirrorsTheHero) {
  testing_support::TestWorld t{[](engine::Settings& s) { player_test::stage(s, 0); }};
  auto hero = player_test::buildHero(t, {0, 0});
  hero.manager->inputs.clear();  // the test sets the table itself
  struct Case {
    Directions before;
    bool right, left;
    Directions after;
  };
  // Where a button should decide, the facing starts on the opposite side, so the result cannot be
  // a leftover; the last two rows press nothing and keep each side.
  for (const Case& c : {Case{Directions::Left, true, true, Directions::Right},
                        Case{Directions::Right, false, true, Directions::Left},
                        Case{Directions::Left, true, false, Directions::Right},
                        Case{Directions::Left, false, false, Directions::Left},
                        Case{Directions::Right, false, false, Directions::Right}}) {
    hero.input->direction = c.before;
    hero.input->SetButtonValue(Buttons::Right, c.right);
    hero.input->SetButtonValue(Buttons::Left, c.left);
    t.frames(1, kStep);
    EXPECT_EQ(hero.input->direction, c.after) << c.right << c.left;
    // Only x is mirrored, and it follows the facing even in the cases where no button is down.
    EXPECT_EQ(hero.object->localScale(), engine::Vec3(c.after == Directions::Right ? 1.0f : -1.0f, 1, 1));
  }
}

}  // namespace
