// The rules every boss shares, run on the Droid and the Bee alike: a knife costs a life when
// its tint ends, and the last life sets off the chain of explosions that ends in the defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bosses/boss_bee_behavior.h"
#include "bosses/boss_droid_behavior.h"
#include "bosses/boss_variables.h"
#include "bosses/boss_arena.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/sound/audio_source.h"

namespace {

using boss_test::Arena;
using boss_test::json;
using boss_test::point;

// What tells the two bosses apart here: their behaviour, their lives and their defeat.
struct BossKind {
  const char* type;
  int lives;
  std::function<bool(game::HeroVariables&)> defeated;
  std::function<bool(Arena&)> ownDefeatEffects;
  bool whitensOnHit;  // the sprite's colour goes to opaque white at each hit
};

const BossKind kDroid{"BossDroidBehavior", 8,
                      [](game::HeroVariables& v) { return v.droidBossDefeated && !v.beeBossDefeated && !v.door02; },
                      [](Arena& a) {
                        return !a.t->find("WallLeft") && !a.t->find("WallRight") && !a.t->find("FakeRoutes") &&
                               a.t->find("NewRoutes");
                      },
                      true};
const BossKind kBee{"BossBeeBehavior", 16,
                    [](game::HeroVariables& v) { return v.beeBossDefeated && v.door02 && !v.droidBossDefeated; },
                    [](Arena&) { return true; }, false};

// A boss that stays where it is (no route, no hero to show itself to) while the rules run.
void loadBoss(Arena& a, const BossKind& kind) {
  json fields = {{"player", "Player"}, {"explosion", "Boom"}, {"explosionArray", {"P0", "P1", "P2"}}};
  if (std::string(kind.type) == "BossDroidBehavior")
    fields.update({{"wallLeft", "WallLeft"},
                   {"wallRight", "WallRight"},
                   {"fakeRoutes", "FakeRoutes"},
                   {"newRoutes", "NewRoutes"}});
  json objects = {boss_test::bossObject(boss_test::component(kind.type, fields), 50, 40),
                  point("P0", 10, 10), point("P1", 20, 20), point("P2", 30, 30),
                  point("WallLeft", 0, 0), point("WallRight", 0, 0), point("FakeRoutes", 0, 0),
                  {{"name", "NewRoutes"}, {"active", false}}};
  a.load(objects, {-60, 0});
  a.frames(1);
}

int lives(Arena& a, const BossKind& kind) {
  auto* boss = a.t->find("Boss");
  if (std::string(kind.type) == "BossDroidBehavior") return boss->getComponent<game::BossDroidBehavior>()->lives;
  return boss->getComponent<game::BossBeeBehavior>()->lives;
}
int tint(Arena& a) { return a.object("Boss").getComponent<engine::Animator>()->getInteger("AnimState"); }

class BossRules : public testing::TestWithParam<BossKind> {};

// A knife tints the boss at once and takes its life only when the tint ends, 0.1 s later.
TEST_P(BossRules, AKnifeCostsALifeWhenItsTintEnds) {
  const BossKind kind = GetParam();
  Arena a;
  loadBoss(a, kind);
  a.stab({50, 40});
  a.frames(1);
  EXPECT_EQ(tint(a), 1);
  EXPECT_EQ(lives(a, kind), kind.lives);
  const engine::Color color = a.object("Boss").getComponent<engine::SpriteRenderer>()->color;
  EXPECT_EQ(color.r == 1 && color.g == 1 && color.b == 1 && color.a == 1, kind.whitensOnHit);
  a.frames(4);  // 0.08 s on: still tinted, the life still there
  EXPECT_EQ(tint(a), 1);
  EXPECT_EQ(lives(a, kind), kind.lives);
  a.frames(2);
  EXPECT_EQ(tint(a), 0);
  EXPECT_EQ(lives(a, kind), kind.lives - 1);
}

// Knives inside one tint each take their own life: there is no cooldown.
TEST_P(BossRules, EveryKnifeCountsEvenInsideOneTint) {
  const BossKind kind = GetParam();
  const struct {
    std::vector<int> stabFrames;  // frames of 0.02 s
    int livesLost;
  } cases[] = {{{0}, 1}, {{0, 2}, 2}, {{0, 1, 3}, 3}, {{0, 10}, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.stabFrames));
    Arena a;
    loadBoss(a, kind);
    int frame = 0;
    for (int at : c.stabFrames) {
      a.frames(at - frame);
      frame = at;
      a.stab({50, 40});
    }
    a.frames(20);
    EXPECT_EQ(tint(a), 0);
    EXPECT_EQ(lives(a, kind), kind.lives - c.livesLost);
  }
}

// Knives that arrive while the last life is going start no tint and take nothing more.
TEST_P(BossRules, NoTintOnceTheLivesAreGone) {
  const BossKind kind = GetParam();
  Arena a;
  loadBoss(a, kind);
  for (int i = 0; i < kind.lives + 3; ++i) {
    a.stab({50, 40});
    a.frames(1);
  }
  a.frames(8);
  ASSERT_NE(a.t->find("Boss"), nullptr);
  EXPECT_EQ(lives(a, kind), 0);
  EXPECT_EQ(tint(a), 0);
  a.stab({50, 40});
  a.frames(1);
  EXPECT_EQ(tint(a), 0);
  EXPECT_EQ(lives(a, kind), 0);
}

// The last life starts the chain once: `ammount` blasts `explosionDelay` apart at the room's
// explosion points, the hero held throughout; the step after the last one sets the defeat
// flags once, applies the boss's own effects, removes it with a blast at its place, and frees
// the hero.
TEST_P(BossRules, TheLastLifeSetsOffTheChainThatEndsInTheDefeat) {
  const BossKind kind = GetParam();
  Arena a;
  loadBoss(a, kind);
  const engine::Ref<engine::GameObject> boss = &a.object("Boss");
  auto& effects = *a.variables().audio;
  const auto clip = [&](const char* name) { return a.t.content().findAsset("clip", name); };
  for (int i = 0; i < kind.lives; ++i) {
    a.stab({50, 40});
    a.frames(3);
  }
  std::vector<float> blasts;
  bool heldThroughout = true, hiddenThroughout = true, damageSounded = false, flagBeforeEnd = false;
  for (int frame = 0; boss && frame < 1000; ++frame) {
    const int before = a.count("Boom");
    a.frames(1);
    if (a.count("Boom") > before) blasts.push_back(a.t->time());
    if (!boss) break;
    if (!boss->removalPending()) {
      heldThroughout = heldThroughout && (blasts.empty() || a.heroHeld());
      hiddenThroughout = hiddenThroughout && (blasts.empty() || boss->getComponent<game::BossVariables>()->hideInterface);
      flagBeforeEnd = flagBeforeEnd || kind.defeated(a.variables());
      damageSounded = damageSounded || (effects.isPlaying() && effects.clip() == clip("damage"));
    }
  }
  ASSERT_FALSE(boss) << "removed after the chain";
  EXPECT_FALSE(flagBeforeEnd);
  EXPECT_TRUE(damageSounded);
  EXPECT_EQ(effects.clip(), clip("death"));
  std::vector<engine::Vec3> where;
  for (auto* o : a.t->objects())
    if (o->name() == "Boom") where.push_back(o->position());
  ASSERT_EQ(blasts.size(), 13u) << "12 in the chain and the last one at the boss";
  for (std::size_t i = 1; i + 1 < blasts.size(); ++i) EXPECT_NEAR(blasts[i] - blasts[i - 1], 0.51f, 0.011f);
  EXPECT_NEAR(blasts[12] - blasts[11], 0.02f, 1e-4f) << "the final blast comes one step after the twelfth";
  EXPECT_TRUE(heldThroughout);
  EXPECT_TRUE(hiddenThroughout);
  EXPECT_TRUE(kind.defeated(a.variables()));
  EXPECT_TRUE(kind.ownDefeatEffects(a));
  EXPECT_TRUE(a.heroFree());
  for (const auto& p : where)
    EXPECT_TRUE(p == (engine::Vec3{10, 10, 0}) || p == (engine::Vec3{20, 20, 0}) || p == (engine::Vec3{30, 30, 0}) ||
                p == (engine::Vec3{50, 40, 0}))
        << p.x << "," << p.y;
  EXPECT_NE(std::find(where.begin(), where.end(), engine::Vec3{50, 40, 0}), where.end()) << "the last blast at the boss";
  // Nothing runs twice: the flags stay as they are, no more blasts come.
  a.variables().droidBossDefeated = a.variables().beeBossDefeated = a.variables().door02 = false;
  a.frames(60);
  EXPECT_FALSE(a.variables().droidBossDefeated || a.variables().beeBossDefeated);
  EXPECT_EQ(a.count("Boom"), 13);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossRules, testing::Values(kDroid, kBee));

}  // namespace
