#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "player/hero_rig.h"

namespace {

using player_test::kStep;

constexpr float kGravity = -600;
// The vertical speed right after a step in which the hero jumped.
constexpr float kJustJumped = 200 + kGravity * kStep;

// The hero standing on a long floor; space is the jump button, "Dust" the air jump's puff.
struct Jumping : ::testing::Test {
  testing_support::TestWorld t{[](engine::Settings& s) { player_test::stage(s, kGravity); }};
  player_test::Hero hero = [this] {
    player_test::addBlock(t, "Solid", {0, -4}, {400, 8});
    t.content().addTemplate("Dust", {{"name", "Dust"}});
    auto h = player_test::buildHero(t, {0, 8});
    h.jump->dustEffectPrefab = t.content().findTemplate("Dust");
    return h;
  }();

  void SetUp() override {
    t.frames(5, kStep);
    ASSERT_TRUE(hero.jump->standing);
  }
  float vy() const { return hero.velocity().y; }
  bool justJumped() const { return std::abs(vy() - kJustJumped) < 0.01f; }
  int dusts() {
    auto all = t->objects();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](auto* o) { return o->name() == "Dust"; }));
  }
  // Press for one frame: the table shows it down in the next frame's step only.
  void tap() {
    t.press("space");
    t.frames(1, kStep);
    t.release("space");
    t.frames(1, kStep);
  }
  void land() {
    ASSERT_TRUE(t.until([&] { return hero.jump->standing && vy() <= 0; }, 200, kStep));
    t.frames(3, kStep);
  }
};

TEST_F(Jumping, AFreshPressOnTheGroundJumpsOnceWithoutTheDoubleJump) {
  tap();
  EXPECT_TRUE(justJumped());
  EXPECT_EQ(hero.jump->jumpCount, 1);
  t.frames(15, kStep);
  ASSERT_FALSE(hero.jump->standing);
  tap();
  EXPECT_FALSE(justJumped());
  EXPECT_EQ(dusts(), 0);
}

TEST_F(Jumping, HoldingDoesNotRepeatAndHeldThroughALandingDoesNotJump) {
  t.press("space");
  t.frames(2, kStep);
  EXPECT_TRUE(justJumped());
  land();  // still held all along
  t.frames(10, kStep);
  EXPECT_TRUE(hero.jump->standing);
  EXPECT_NEAR(vy(), 0, 1);
}

TEST_F(Jumping, TheDoubleJumpGivesOneAirJumpSpacedFromTheLastJumpWithDust) {
  hero.abilities->doubleJump = true;
  tap();
  ASSERT_TRUE(justJumped());
  EXPECT_EQ(hero.jump->jumpCount, 2);
  t.frames(5, kStep);  // the tap lands 0.14 s after take-off: too soon
  tap();
  EXPECT_FALSE(justJumped());
  t.frames(6, kStep);  // 0.3 s after take-off
  tap();
  EXPECT_TRUE(justJumped());
  EXPECT_EQ(dusts(), 1);
  t.frames(14, kStep);
  tap();
  EXPECT_FALSE(justJumped());
  EXPECT_EQ(dusts(), 1);
}

TEST_F(Jumping, TheDoubleJumpFoundInTheAirCountsFromTheNextTakeOff) {
  tap();
  t.frames(4, kStep);
  hero.abilities->doubleJump = true;
  t.frames(10, kStep);
  tap();
  EXPECT_FALSE(justJumped());
  land();
  tap();
  t.frames(14, kStep);
  tap();
  EXPECT_TRUE(justJumped());
}

TEST_F(Jumping, AHoldStopsTheGroundJumpButNotAnUnspentAirJump) {
  hero.jump->holdOn = true;
  tap();
  EXPECT_FALSE(justJumped());
  EXPECT_TRUE(hero.jump->standing);

  hero.jump->holdOn = false;
  hero.abilities->doubleJump = true;
  tap();
  ASSERT_TRUE(justJumped());
  land();  // landing keeps the air jump
  hero.jump->holdOn = true;
  tap();
  EXPECT_TRUE(justJumped());
  EXPECT_EQ(dusts(), 1);
  land();
  tap();
  EXPECT_FALSE(justJumped());
}

}  // namespace
