#include <gtest/gtest.h>

#include <vector>

#include "enemies/bat_behavior.h"
#include "enemies/worm_variables.h"
#include "hero/hero_variables.h"
#include "hero/player_sounds.h"
#include "platform/sound/audio_source.h"
#include "player/fire_projectile.h"
#include "player/gun_activator.h"
#include "player/hero_rig.h"
#include "player/knife_behaviour.h"

namespace {

using game::Directions;
using nlohmann::json;
using player_test::kStep;

// A floating hero (no gravity) holding the throw ability on "x", with its launch point 6 units
// ahead and a gun arm; the knife built as the demo template builds it.
struct Throwing : ::testing::Test {
  testing_support::TestWorld t{[](engine::Settings& s) {
    player_test::stage(s, 0);
    s.layers[4] = "Weapon";
    s.tags.push_back("Weapon");
    s.tags.push_back("Deadly");
    s.setCollision(3, 4, false);  // the hero never meets its own knives
  }};
  game::HeroVariables* variables = [this] {
    engine::AudioClip dagger;
    dagger.name = "dagger";
    dagger.length = 1;
    t.content().addClip(dagger);
    t.content().addTemplate("Dust", {{"name", "Dust"}});
    t.content().addTemplate("Knife",
                            {{"name", "Knife"},
                             {"layer", "Weapon"},
                             {"components",
                              {{{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 0}}}},
                               {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {8, 2}}}}},
                               {{"type", "KnifeBehaviour"}, {"fields", {{"dustPrefab", "Dust"}}}}}},
                             {"children",
                              {{{"name", "Blade"},
                                {"tag", "Weapon"},
                                {"layer", "Weapon"},
                                {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {8, 2}}}}}}}}}}});
    auto& o = t->createObject("HeroVariables");
    return &o.addComponent<game::HeroVariables>();
  }();
  player_test::Hero hero = player_test::buildHero(t, {0, 50});
  engine::GameObject& launch = t->createObject("Croschair", hero.object);
  engine::GameObject& gun = t->createObject("Gun", hero.object);
  game::FireProjectile& thrower = [this]() -> game::FireProjectile& {
    launch.setLocalPosition({6, 0});
    auto& sounds = hero.object->addComponent<game::PlayerSounds>();
    sounds.audio = &hero.object->addComponent<engine::AudioSource>();
    sounds.dagger = static_cast<const engine::AudioClip*>(t.content().findAsset("clip", "dagger"));
    hero.object->addComponent<game::GunActivator>().gun = &gun;
    auto& f = hero.object->addComponent<game::FireProjectile>();
    f.inputButtons = {game::Buttons::B};
    f.projectilePrefab = t.content().findTemplate("Knife");
    f.crosshair = &launch;
    return f;
  }();

  std::vector<engine::GameObject*> named(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (auto* o : t->objects())
      if (o->name() == name) out.push_back(o);
    return out;
  }
  void face(Directions d) {
    hero.input->direction = d;
    hero.object->setLocalScale({game::directionSign(d), 1, 1});
  }
  // Holds the throw button and returns the frame of every throw within `frames` frames.
  std::vector<int> holdThrow(int frames) {
    std::vector<int> throws;
    t.press("x");
    for (int frame = 1; frame <= frames; ++frame) {
      const auto before = named("Knife").size();
      t.frames(1, kStep);
      if (named("Knife").size() > before) throws.push_back(frame);
    }
    t.release("x");
    return throws;
  }
};

TEST_F(Throwing, HoldingTheButtonThrowsEveryShootDelayOnlyWithTheKnife) {
  EXPECT_TRUE(holdThrow(60).empty());
  t.frames(2, kStep);
  EXPECT_FALSE(gun.activeSelf());

  variables->knifeShoot = true;
  t.frames(2, kStep);
  EXPECT_TRUE(gun.activeSelf());
  // The timer ran on while nothing was thrown: the first throw comes with the button's first
  // frame in the table, then one each time more than 0.4 s have passed.
  const std::vector<int> throws = holdThrow(100);
  ASSERT_EQ(throws.size(), 5u);
  EXPECT_EQ(throws[0], 1);
  for (std::size_t i = 1; i < throws.size(); ++i) {
    EXPECT_GE(throws[i] - throws[i - 1], 20) << i;  // 0.4 s of 0.02 s frames, summed in floats
    EXPECT_LE(throws[i] - throws[i - 1], 21) << i;
  }
  EXPECT_TRUE(hero.object->getComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(Throwing, TheKnifeFliesTheWayTheHeroFacesMirroredWithIt) {
  variables->knifeShoot = true;
  t.frames(25, kStep);  // past the first delay
  for (Directions d : {Directions::Right, Directions::Left}) {
    face(d);
    t.frames(25, kStep);
    ASSERT_EQ(holdThrow(1).size(), 1u);
    engine::GameObject* knife = named("Knife").back();
    const float sign = game::directionSign(d);
    EXPECT_EQ(knife->getComponent<game::KnifeBehaviour>()->speed, static_cast<int>(200 * sign));
    EXPECT_EQ(knife->localScale(), (engine::Vec3{sign, 1, 1}));
    EXPECT_NEAR(knife->position().x, 6 * sign, 0.01);  // from the mirrored launch point
    t.frames(2, kStep);
    EXPECT_FLOAT_EQ(knife->getComponent<engine::Rigidbody2D>()->velocity().x, 200 * sign);
    EXPECT_NEAR(knife->position().y, 50, 0.01);  // level
    t.frames(30, kStep);
  }
}

TEST_F(Throwing, AKnifeThatMeetsNothingEndsAfterJustOverItsLifeWithAPuff) {
  variables->knifeShoot = true;
  t.frames(25, kStep);
  ASSERT_EQ(holdThrow(2).size(), 1u);
  engine::Ref<engine::GameObject> knife = named("Knife").back();
  int flown = 0;
  while (knife && flown < 60) {
    t.frames(1, kStep);
    ++flown;
  }
  EXPECT_GT(flown * kStep, 0.3f);
  EXPECT_LE(flown * kStep, 0.36f);
  const auto dusts = named("Dust");
  ASSERT_EQ(dusts.size(), 1u);
  EXPECT_NEAR(dusts[0]->position().x - 6, 64, 4.5);
  EXPECT_NEAR(dusts[0]->position().y, 50, 0.01);
}

// What the knife's trigger meets: solid ground and anything deadly end it, the rest it passes.
TEST_F(Throwing, TheKnifeEndsOnSolidGroundAndDeadlyThingsAndFliesThroughTheRest) {
  struct Case {
    const char* layer;
    const char* tag;
    bool ends;
  };
  variables->knifeShoot = true;
  t.frames(25, kStep);
  for (const Case& c :
       {Case{"Solid", "Untagged", true}, Case{"Default", "Deadly", true}, Case{"Default", "Untagged", false}}) {
    auto& thing = player_test::addBlock(t, c.layer, {30, 50}, {4, 20});
    thing.setTag(c.tag);
    ASSERT_EQ(holdThrow(1).size(), 1u);
    engine::Ref<engine::GameObject> knife = named("Knife").back();
    t.frames(6, kStep);  // 24 units: past the thing's near face at 28
    EXPECT_EQ(!knife, c.ends) << c.layer << " " << c.tag;
    if (c.ends) {
      EXPECT_NEAR(named("Dust").back()->position().x, 28, 5);
    }
    t.frames(20, kStep);
    EXPECT_FALSE(knife);
    t->destroy(thing);
    for (auto* dust : named("Dust")) t->destroy(*dust);
    t.frames(2, kStep);
  }
}

// The demo template against the two kinds of enemy: a bat takes hits on collision contacts, a
// worm on trigger contacts; each loses one life to one knife, and the knife ends on both.
TEST(DemoKnife, OneKnifeTakesOneLifeFromABatAndFromAWorm) {
  auto t = testing_support::TestWorld::fromContent();
  auto enemy = [](const char* name, float x, json components) {
    return json{
        {"name", name}, {"tag", "Deadly"}, {"layer", "Enemy"}, {"position", {x, 50}}, {"components", components}};
  };
  t->loadScene("range", {{"objects",
                          {enemy("Bat", 40,
                                 {{{"type", "BoxCollider2D"}, {"fields", {{"size", {8, 8}}}}},
                                  {{"type", "BatBehavior"}, {"fields", {{"lives", 2}}}}}),
                           enemy("Worm", -40,
                                 {{{"type", "Rigidbody2D"}, {"fields", {{"isKinematic", true}}}},
                                  {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {10, 6}}}}},
                                  {{"type", "WormVariables"}}})}}});
  const engine::Template* knife = t->content().findTemplate("Knife");
  ASSERT_NE(knife, nullptr);
  auto livesOf = [](engine::Component& c) { return c.type()->table.findField("lives")->dump(&c).get<int>(); };
  auto& bat = *(*t)->find("Bat")->getComponent<game::BatBehavior>();
  auto& worm = *(*t)->find("Worm")->getComponent<game::WormVariables>();
  t->frames(2, kStep);

  engine::Ref<engine::GameObject> right = (*t)->instantiate(*knife, {20, 50});
  engine::Ref<engine::GameObject> left = (*t)->instantiate(*knife, {-20, 50});
  left->getComponent<game::KnifeBehaviour>()->speed = -200;
  t->frames(20, kStep);
  EXPECT_FALSE(right);
  EXPECT_FALSE(left);
  EXPECT_EQ(bat.lives, 1);
  EXPECT_EQ(livesOf(worm), 2);
}

}  // namespace
