/*
 * Checks how key presses become button states and hold times in the hero's InputState, by way of
 * the bindings in its InputManager. Most tests press keys, step whole frames and read the table;
 * some replace the manager's bindings first. One asks single bindings for their value directly,
 * and the last checks the body speeds kept in the same table.
 */
#include <gtest/gtest.h>

#include "player/hero_rig.h"

namespace {

using game::Buttons;
using game::Condition;
using player_test::kStep;

struct InputTable : ::testing::Test {
  testing_support::TestWorld t{[](engine::Settings& s) { player_test::stage(s, 0); }};
  player_test::Hero hero = player_test::buildHero(t, {0, 0});
};

TEST_F(InputTable, ButtonNoBindingDrivesReadsUpAndUnheld) {
  hero.manager->inputs = {player_test::binding("Jump", Buttons::A, Condition::GreaterThan)};
  t.press("space");
  // x normally drives B, but the list above has replaced that binding, so the key changes nothing
  // in the table.
  t.press("x");
  t.frames(3, kStep);
  EXPECT_TRUE(hero.input->GetButtonValue(Buttons::A));
  for (Buttons b : {Buttons::Right, Buttons::B}) {
    EXPECT_FALSE(hero.input->GetButtonValue(b));
    EXPECT_EQ(hero.input->GetButtonHoldTime(b), 0.0f);
  }
}

TEST_F(InputTable, HoldTimeStartsAtZeroGrowsByFrameAndClearsOnRelease) {
  t.press("space");
  // The frame that first shows the button down reads 0 and not 0.02; time is added from the second
  // frame on.
  for (float expected : {0.0f, 0.02f, 0.04f}) {
    t.frames(1, kStep);
    EXPECT_TRUE(hero.input->GetButtonValue(Buttons::A));
    EXPECT_NEAR(hero.input->GetButtonHoldTime(Buttons::A), expected, 1e-6);
  }
  t.release("space");
  t.frames(1, kStep);
  EXPECT_FALSE(hero.input->GetButtonValue(Buttons::A));
  EXPECT_EQ(hero.input->GetButtonHoldTime(Buttons::A), 0.0f);
  t.frames(2, kStep);
  EXPECT_EQ(hero.input->GetButtonHoldTime(Buttons::A), 0.0f);  // up stays unheld
}

TEST_F(InputTable, LastBindingOfAButtonDecidesTheFrame) {
  using player_test::binding;
  // Jump sets A down, then Fire, whose key is up, sets it up again within the same frame. The hold
  // time therefore stays at 0 although space is held.
  hero.manager->inputs = {binding("Jump", Buttons::A, Condition::GreaterThan),
                          binding("Fire", Buttons::A, Condition::GreaterThan)};
  t.press("space");
  t.frames(3, kStep);
  EXPECT_FALSE(hero.input->GetButtonValue(Buttons::A));
  EXPECT_EQ(hero.input->GetButtonHoldTime(Buttons::A), 0.0f);

  std::swap(hero.manager->inputs[0], hero.manager->inputs[1]);
  t.frames(1, kStep);
  EXPECT_TRUE(hero.input->GetButtonValue(Buttons::A));
}

TEST_F(InputTable, ThresholdsAreStrictOnBothSides) {
  struct Case {
    const char* key;  // held on the Horizontal axis, or none
    Condition condition;
    float offValue;
    bool down;
  };
  // Held keys give exactly 1 or -1, which is not beyond an equal threshold, and no key gives 0.
  // The conditions 7 and -3 are not named values, and such a binding reads as up.
  const Case cases[] = {
      {"right", Condition::GreaterThan, 1, false},  {"right", Condition::GreaterThan, 0.5f, true},
      {"left", Condition::LessThan, -1, false},     {"left", Condition::LessThan, -0.5f, true},
      {nullptr, Condition::GreaterThan, 0, false},  {nullptr, Condition::LessThan, 0, false},
      {"right", Condition::LessThan, 0, false},     {"right", static_cast<Condition>(7), 0, false},
      {"left", static_cast<Condition>(-3), 0, false},
  };
  for (const Case& c : cases) {
    if (c.key) t.press(c.key);
    t.frames(1, kStep);
    auto b = player_test::binding("Horizontal", Buttons::Right, c.condition, c.offValue);
    EXPECT_EQ(b.value(t->input()), c.down) << (c.key ? c.key : "none") << " vs " << c.offValue;
    if (c.key) t.release(c.key);
    // A frame after the release lets the axis return to 0 before the next case.
    t.frames(1, kStep);
  }
}

TEST_F(InputTable, SpeedsAreAbsoluteBodyVelocityOfTheLastStep) {
  hero.walk->setEnabled(false);  // it would stop the hero
  // The x speed is negative to show that the sign is dropped; with no gravity on this stage, 45 is
  // unchanged after the step.
  hero.body->setVelocity({-30, 45});
  t.frames(1, kStep);
  EXPECT_FLOAT_EQ(hero.input->absVelX, 30);
  EXPECT_FLOAT_EQ(hero.input->absVelY, 45);
}

}  // namespace
