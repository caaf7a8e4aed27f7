#include <gtest/gtest.h>

#include <vector>

#include "hero/hero_variables.h"
#include "platform/sound/audio_source.h"
#include "player/hero_rig.h"
#include "player/stick_wall.h"
#include "player/wall_jump.h"
#include "player/wall_slide.h"

namespace {

using game::Directions;
using player_test::kStep;

// The hero high in the air above a floor, with "HeroVariables" holding the wall-slide flag and
// a source for the jump sound. Walls are added per case; `wallAt` puts a tall one whose near
// face is at x (the hero's flank is at +-6, its probes reach +-8).
struct WallRig {
  testing_support::TestWorld t{[](engine::Settings& s) {
    player_test::stage(s, -600);
    s.buttons = {{"Jump", {"space"}}};
  }};
  game::HeroVariables* variables = [this] {
    engine::AudioClip jump;
    jump.name = "jump";
    jump.length = 1;
    t.content().addClip(jump);
    t.content().addTemplate("Dust", {{"name", "Dust"}});
    auto& o = t->createObject("HeroVariables");
    auto& fx = t->createObject("Fx", &o);
    auto& v = o.addComponent<game::HeroVariables>();
    v.audio = &fx.addComponent<engine::AudioSource>();
    v.jump = static_cast<const engine::AudioClip*>(t.content().findAsset("clip", "jump"));
    return &v;
  }();
  player_test::Hero hero = [this] {
    player_test::addBlock(t, "Solid", {0, -4}, {400, 8});
    return player_test::buildHero(t, {0, 200});
  }();

  explicit WallRig(bool ability) { variables->wallSlide = ability; }

  void wallAt(float face, const std::string& layer = "Solid") {
    const float half = 20;
    player_test::addBlock(t, layer, {face + (face > 0 ? half : -half), 150}, {2 * half, 300});
  }
  template <class Ability>
  Ability& add() {
    auto& a = hero.object->addComponent<Ability>();
    a.disableScripts = {hero.walk};
    return a;
  }
  void face(Directions d) {
    hero.input->direction = d;
    hero.object->setLocalScale({game::directionSign(d), 1, 1});
  }
  std::vector<engine::GameObject*> dusts() {
    std::vector<engine::GameObject*> out;
    for (auto* o : t->objects())
      if (o->name() == "Dust") out.push_back(o);
    return out;
  }
  bool jumpSounded() { return variables->audio->isPlaying() && variables->audio->clip() == variables->jump; }
};

TEST(WallEdge, TouchingAWallSwitchesTheListedComponentsOffAndBackOnButOnlyTheAbilitySlides) {
  for (bool ability : {false, true}) {
    WallRig r(ability);
    r.wallAt(7);
    auto& slide = r.add<game::WallSlide>();
    slide.dustPrefab = r.t.content().findTemplate("Dust");
    r.t.frames(3, kStep);
    EXPECT_TRUE(slide.onWallDetected) << ability;
    EXPECT_FALSE(r.hero.walk->enabled()) << ability;
    if (ability) {
      EXPECT_FLOAT_EQ(r.hero.velocity().y, -20);
    } else {
      EXPECT_LT(r.hero.velocity().y, -20);
    }

    r.face(Directions::Left);  // the probe now looks at open air
    r.t.frames(2, kStep);
    EXPECT_FALSE(slide.onWallDetected) << ability;
    EXPECT_TRUE(r.hero.walk->enabled()) << ability;
    EXPECT_TRUE(r.dusts().empty());
  }
}

TEST(WallEdge, AStickableBlockHoldsOnlyAHeroStillRisingWithTheAbility) {
  struct Case {
    bool ability;
    float rising;
    bool held;
  };
  for (const Case& c : {Case{true, 100, true}, Case{true, 0, false}, Case{true, -50, false}, Case{false, 100, false}}) {
    WallRig r(c.ability);
    r.wallAt(7, "Stickable");
    auto& stick = r.add<game::StickWall>();
    r.hero.body->setVelocity({0, c.rising + 12});  // what the first step leaves: `rising`
    r.t.frames(1, kStep);
    EXPECT_TRUE(stick.onBlockDetected);
    EXPECT_FALSE(r.hero.walk->enabled());
    EXPECT_FLOAT_EQ(r.hero.body->gravityScale(), c.held ? 0 : 1) << c.ability << " " << c.rising;
    EXPECT_FLOAT_EQ(r.hero.body->linearDrag(), c.held ? 100 : 0) << c.ability << " " << c.rising;

    r.face(Directions::Left);
    r.t.frames(2, kStep);
    EXPECT_FALSE(stick.onBlockDetected);
    EXPECT_TRUE(r.hero.walk->enabled());
    EXPECT_FLOAT_EQ(r.hero.body->gravityScale(), 1);
    EXPECT_FLOAT_EQ(r.hero.body->linearDrag(), 0);
  }
}

TEST(WallSlide, ASlideLeavesAPuffAboutEveryHalfSecondAboveTheHeroFacingItsWay) {
  WallRig r(true);
  r.wallAt(-7);
  r.face(Directions::Left);
  r.add<game::WallSlide>().dustPrefab = r.t.content().findTemplate("Dust");
  std::vector<float> puffTimes;
  for (int frame = 1; frame <= 80; ++frame) {  // 1.6 s of sliding
    r.t.frames(1, kStep);
    const auto dusts = r.dusts();
    if (dusts.size() == puffTimes.size()) continue;
    ASSERT_EQ(dusts.size(), puffTimes.size() + 1);
    puffTimes.push_back(frame * kStep);
    const engine::GameObject& puff = *dusts.back();
    EXPECT_EQ(puff.localScale(), (engine::Vec3{-1, 1, 1}));
    EXPECT_NEAR(puff.position().y - r.hero.object->position().y, 3, 0.01);
    EXPECT_NEAR(puff.position().x, r.hero.object->position().x, 0.01);
  }
  ASSERT_EQ(puffTimes.size(), 3u);
  // More than 0.5 s summed from 0.02 s frames in floats: 25 or 26 frames.
  EXPECT_GE(puffTimes[0], 0.5f - 1e-4f);
  EXPECT_LE(puffTimes[0], 0.54f);
  for (std::size_t i = 1; i < puffTimes.size(); ++i) {
    EXPECT_GE(puffTimes[i] - puffTimes[i - 1], 0.5f - 1e-4f);
    EXPECT_LE(puffTimes[i] - puffTimes[i - 1], 0.54f);
  }
}

TEST(WallJump, AJumpPressTurnsTheHeroAwayFromTheWallAndPausesTheListedComponents) {
  struct Case {
    Directions facing;
    float wall;
    Directions away;
    float vx;
  };
  for (const Case& c :
       {Case{Directions::Right, 7, Directions::Left, -50}, Case{Directions::Left, -7, Directions::Right, 50}}) {
    WallRig r(true);
    r.wallAt(c.wall);
    r.face(c.facing);
    auto& jump = r.add<game::WallJump>();
    r.t.frames(3, kStep);
    ASSERT_FALSE(jump.jumpingOffWall);

    r.t.press("space");
    r.t.frames(1, kStep);
    EXPECT_EQ(r.hero.velocity(), (engine::Vec2{c.vx, 200}));
    EXPECT_EQ(r.hero.input->direction, c.away);
    EXPECT_TRUE(jump.jumpingOffWall);
    EXPECT_TRUE(r.jumpSounded());
    r.t.frames(1, kStep);
    EXPECT_FLOAT_EQ(r.hero.object->localScale().x, game::directionSign(c.away));  // the facing follows

    // The pause lasts just over 0.2 s; the press still held is not asked again.
    int pausedFrames = 1;
    while (!r.hero.walk->enabled() && pausedFrames < 30) {
      r.t.frames(1, kStep);
      ++pausedFrames;
    }
    EXPECT_GE(pausedFrames, 10);
    EXPECT_LE(pausedFrames, 11);
    EXPECT_FALSE(jump.jumpingOffWall);
    EXPECT_FALSE(jump.doWallJump);
  }
}

TEST(WallJump, APressHeldSinceBeforeTheWallJumpsOnContactOnlyWithTheAbility) {
  for (bool ability : {true, false}) {
    WallRig r(ability);
    r.wallAt(20);
    auto& jump = r.add<game::WallJump>();
    r.t.frames(2, kStep);
    r.t.press("space");  // airborne, no wall near: nothing to jump off yet
    r.t.frames(1, kStep);
    EXPECT_TRUE(jump.doWallJump);
    EXPECT_FALSE(jump.jumpingOffWall);
    r.t.press("right");
    const bool jumped = r.t.until([&] { return jump.jumpingOffWall; }, 30, kStep);
    EXPECT_EQ(jumped, ability);
    if (ability) {
      EXPECT_EQ(r.hero.velocity(), (engine::Vec2{-50, 200}));
    } else {
      EXPECT_TRUE(r.hero.probes->onWall);
      EXPECT_EQ(r.hero.input->direction, Directions::Right);
      EXPECT_FALSE(r.jumpSounded());
    }
  }
}

// At 60 frames and 50 physics steps a second, one frame in six runs no step, so the wall probe
// still reports the wall the hero has just jumped off. The push-off must survive that frame.
TEST(WallJump, APushOffOutlastsAFrameWithoutAPhysicsStep) {
  WallRig r(true);
  r.wallAt(7);
  r.face(Directions::Right);
  r.add<game::WallSlide>();
  auto& jump = r.add<game::WallJump>();
  r.t.frames(3, kStep);
  ASSERT_FLOAT_EQ(r.hero.velocity().y, -20);  // sliding

  r.t.press("space");
  r.t.frames(1, kStep);
  ASSERT_TRUE(jump.jumpingOffWall);
  r.t.frames(1, kStep / 4);  // too short for a physics step: the probe is a step old
  EXPECT_EQ(r.hero.velocity(), (engine::Vec2{-50, 200}));
  r.t.frames(10, kStep);
  EXPECT_GT(r.hero.object->position().y, 200 + 20) << "the hero rose off the wall";
}

}  // namespace
