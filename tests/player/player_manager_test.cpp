/*
 * Checks how PlayerManager turns the hero's probes, speeds and abilities into animation: a pose
 * number written to both the hero and its gun arm, a playback speed for the hero alone, and a dust
 * puff on landing. In the tables pose 0 is standing, 1 walking, 2 in the air and 3 against a block
 * with the wall slide. Some tests set the inputs by hand for a single step, others press keys and
 * collect the poses that follow. Keys take effect a frame late, so the runs leave room for that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hero/hero_abilities.h"
#include "platform/drawing/animator.h"
#include "player/hero_rig.h"
#include "player/player_manager.h"

namespace {

using player_test::kStep;

int count(engine::World& world, const std::string& name) {
  auto all = world.objects();
  return static_cast<int>(std::count_if(all.begin(), all.end(), [&](auto* o) { return o->name() == name; }));
}

// The hero of the rig with animators on itself and on its gun arm, and PlayerManager leaving
// "Dust" puffs; a floor, and a ledge to walk off.
struct HeroAnimation : ::testing::Test {
  testing_support::TestWorld t{[](engine::Settings& s) { player_test::stage(s, -600); }};
  // The floor's top is at y 0 and the ledge covers x -200 to -100 with its top at y 40. The hero
  // starts on the ledge, 20 from its right end, with open floor below to land on.
  player_test::Hero hero = [this] {
    player_test::addBlock(t, "Solid", {0, -4}, {600, 8});
    player_test::addBlock(t, "Solid", {-150, 36}, {100, 8});
    t.content().addTemplate("Dust", {{"name", "Dust"}});
    return player_test::buildHero(t, {-120, 48});
  }();
  engine::Animator& heroAnimator = hero.object->addComponent<engine::Animator>();
  engine::GameObject& gun = t->createObject("Gun", hero.object);
  engine::Animator& gunAnimator = gun.addComponent<engine::Animator>();
  game::PlayerManager& manager = [this]() -> game::PlayerManager& {
    hero.object->setActive(false);  // fields first, creation calls after
    auto& m = hero.object->addComponent<game::PlayerManager>();
    m.Gun = &gun;
    m.dustPrefab = t.content().findTemplate("Dust");
    hero.object->setActive(true);
    return m;
  }();

  int pose() const { return heroAnimator.getInteger("AnimState"); }
  // Every distinct pose in order of appearance while `frames` frames run.
  std::vector<int> poses(int frames) {
    std::vector<int> seen;
    for (int i = 0; i < frames; ++i) {
      t.frames(1, kStep);
      EXPECT_EQ(gunAnimator.getInteger("AnimState"), pose()) << "the gun arm mirrors the hero";
      // Only changes are recorded, so a pose that comes back is listed again: 0, 0, 2, 2, 0 gives
      // {0, 2, 0}.
      if (seen.empty() || seen.back() != pose()) seen.push_back(pose());
    }
    return seen;
  }
};

struct PoseCase {
  const char* what;
  bool standing, onBlock, wallSlide;
  float absVelX, absVelY;
  // The pose set beforehand differs from the expected one wherever a rule must write it. In the
  // two cases that keep their pose they are equal, since there nothing should be written.
  int before, expected;
};

class PoseChoice : public HeroAnimation, public ::testing::WithParamInterface<PoseCase> {};

// The probes and speeds are set by hand: the components that would refresh them are off.
TEST_P(PoseChoice, FollowsTheProbesAndSpeedsOnBothAnimators) {
  const PoseCase& c = GetParam();
  // Lets creation and the first probe results pass before the components that produce them are
  // switched off.
  t.frames(2, kStep);
  hero.probes->setEnabled(false);
  hero.input->setEnabled(false);
  heroAnimator.setInteger("AnimState", c.before);
  gunAnimator.setInteger("AnimState", c.before);
  hero.probes->standing = c.standing;
  hero.probes->onBlock = c.onBlock;
  hero.abilities->wallSlide = c.wallSlide;
  hero.input->absVelX = c.absVelX;
  hero.input->absVelY = c.absVelY;
  t.frames(1, kStep);
  EXPECT_EQ(pose(), c.expected) << c.what;
  EXPECT_EQ(gunAnimator.getInteger("AnimState"), c.expected) << c.what;
}

// The rows also fix which rule wins: in the air a vertical speed of 200 beats walking at 60, and a
// block with the ability beats a vertical speed of 20, while standing beats the block. With no
// speed and no contact, no rule applies and the old pose remains.
INSTANTIATE_TEST_SUITE_P(
    HeroAnimation, PoseChoice,
    ::testing::Values(PoseCase{"standing still", true, false, false, 0, 0, 2, 0},
                      PoseCase{"walking", true, false, false, 60, 0, 0, 1},
                      PoseCase{"rising or falling straight", false, false, false, 0, 200, 0, 2},
                      PoseCase{"jumping while walking", false, false, false, 60, 200, 1, 2},
                      PoseCase{"against a block with the wall slide", false, true, true, 0, 20, 2, 3},
                      PoseCase{"against a block without the wall slide", false, true, false, 0, 20, 0, 2},
                      PoseCase{"on top of a block with the wall slide", true, true, true, 0, 0, 3, 0},
                      PoseCase{"still in the air keeps walking", false, false, false, 0, 0, 1, 1},
                      PoseCase{"still in the air keeps the block", false, false, false, 0, 0, 3, 3}));

TEST_F(HeroAnimation, WalkingOffALedgeFallsAndLandsWithOnePuffEach) {
  t.frames(3, kStep);
  EXPECT_EQ(pose(), 0);
  EXPECT_EQ(count(t.world(), "Dust"), 1) << "the first frame standing in a room shows a puff";
  t.press("right");
  t.frames(1, kStep);  // the key reaches the button table at the end of this frame
  // At 60 a second the hero's centre reaches the edge in about 0.33 s, and falling 40 takes about
  // 0.37 s more, so 60 steps, 1.2 s, hold the walk, the fall and the landing.
  const auto seen = poses(60);
  t.release("right");
  // Off the ledge the fall wins over the walk; back on the floor the walk shows again.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(count(t.world(), "Dust"), 2);
  t.frames(30, kStep);
  EXPECT_EQ(pose(), 0);
  EXPECT_EQ(count(t.world(), "Dust"), 2) << "standing on does not puff again";
}

TEST_F(HeroAnimation, AJumpShowsTheAirPoseAndItsLandingOnePuffAboveTheHero) {
  // Moves the hero from the ledge to the open floor, so the jump starts and ends at the same
  // height.
  hero.object->setPosition({100, 8});
  t.frames(5, kStep);
  ASSERT_TRUE(hero.probes->standing);
  // Puffs from the start and from this move are already there, so only the increase counts.
  const int before = count(t.world(), "Dust");
  t.press("space");
  t.frames(1, kStep);
  t.release("space");
  const auto seen = poses(60);
  // The take-off step still reads the speed from before the jump.
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(count(t.world(), "Dust"), before + 1);
  engine::GameObject* last = nullptr;
  for (auto* o : t->objects())
    if (o->name() == "Dust") last = o;
  // Stops the test here if no puff exists, before the pointer is used.
  ASSERT_NE(last, nullptr);
  EXPECT_NEAR(last->position().y, hero.object->position().y + 3, 0.5f);
  EXPECT_NEAR(last->position().x, hero.object->position().x, 0.5f);
}

struct RunCase {
  bool runAbility;
  bool runButton;
  // The expected playback speed equals this walking multiplier while the hero runs and is 1
  // otherwise.
  float multiplier;
  float expectedSpeed;
};

class RunSpeed : public HeroAnimation, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunSpeed, PlaysFasterOnlyWhileRunning) {
  const RunCase& c = GetParam();
  hero.object->setPosition({100, 8});
  hero.abilities->run = c.runAbility;
  hero.walk->runMultiplier = c.multiplier;
  t.frames(3, kStep);
  t.press("right");
  if (c.runButton) t.press("x");
  t.frames(3, kStep);
  EXPECT_FLOAT_EQ(heroAnimator.speed, c.expectedSpeed);
  EXPECT_FLOAT_EQ(gunAnimator.speed, 1) << "the gun's speed is left alone";
  // The run key, where pressed, stays down: the speed must fall back to 1 because the walk has
  // ended.
  t.release("right");
  t.frames(3, kStep);
  EXPECT_FLOAT_EQ(heroAnimator.speed, 1) << "the run ends with the walk";
}

// Two different multipliers show that the speed is taken from the field and is not a fixed 2; the
// last two rows each lack one of the two conditions.
INSTANTIATE_TEST_SUITE_P(HeroAnimation, RunSpeed,
                         ::testing::Values(RunCase{true, true, 2, 2}, RunCase{true, true, 3, 3},
                                           RunCase{true, false, 2, 1}, RunCase{false, true, 2, 1}));

}  // namespace
