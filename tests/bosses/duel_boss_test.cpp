// The duel boss: its circuit and the waits that hold each leg, the controls it hands over at
// its first idle, knives that always burst but cost a life only after the cooldown, and the
// chain of blasts that fades out to the credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bosses/boss_arena.h"
#include "bosses/boss_behavior.h"
#include "platform/drawing/sprite_renderer.h"
#include "rooms/fading.h"

namespace {

using boss_test::Arena;
using boss_test::component;
using boss_test::json;
using boss_test::kStep;
using boss_test::point;

json duelRoom() {
  return {boss_test::bossObject(component("BossBehavior", {{"input", "Controls"},
                                                           {"idlePosition", "Idle"},
                                                           {"attack_1", "A1"},
                                                           {"attack_2", "A2"},
                                                           {"resp_1", "Resp"},
                                                           {"Explosion", "Boom"},
                                                           {"explosionArray", {"BlastA", "BlastB"}}}),
                                100, 150),
          {{"name", "Controls"}, {"active", false}},
          {{"name", "FadeCanvas"}, {"components", {component("Fading", {{"nextLevelName", "scene_arena"}})}}},
          point("Idle", 100, 100),
          point("A1", 40, 40),
          point("Resp", 160, 100),
          point("A2", 100, 40),
          point("BlastA", 30, 30),
          point("BlastB", 170, 30)};
}

TEST(DuelBoss, FliesItsCircuitAndSwitchesTheControlsOnAfterItsFirstIdle) {
  Arena a;
  a.load(duelRoom(), {0, 0});
  engine::GameObject& boss = a.object("Boss");
  engine::GameObject& controls = *boss.getComponent<game::BossBehavior>()->input;  // found while inactive
  const engine::Vec3 idle{100, 100, 0}, attack1{40, 40, 0}, response{160, 100, 0}, attack2{100, 40, 0};
  struct Leg {
    engine::Vec3 to;
    float speed;
  };
  // Each leg's speed and where it ends; the time each point is left.
  const std::vector<Leg> legs = {{idle, 100},    {attack1, 150}, {response, 100},
                                 {attack2, 150}, {idle, 100},    {attack1, 150}};
  std::vector<float> arrived(legs.size(), -1), left(legs.size(), -1);
  std::size_t leg = 0;
  float controlsOn = -1;
  bool speedsRight = true;
  for (int frame = 0; frame < 40 / kStep && leg < legs.size(); ++frame) {
    const engine::Vec3 before = boss.position();
    a.frames(1);
    const engine::Vec3 now = boss.position();
    if (controls.activeSelf() && controlsOn < 0) controlsOn = a.t->time();
    const float moved = (now - before).length();
    if (moved > 0 && arrived[leg] < 0)
      speedsRight = speedsRight && moved <= legs[leg].speed * kStep + 1e-3f &&
                    (now == legs[leg].to || moved >= legs[leg].speed * kStep - 1e-3f);
    if (arrived[leg] < 0 && now == legs[leg].to) arrived[leg] = a.t->time();
    if (arrived[leg] >= 0 && now != legs[leg].to) {
      left[leg] = a.t->time();
      ++leg;
    }
  }
  ASSERT_EQ(leg, legs.size()) << "the circuit goes round: idle, attack, response, attack, idle";
  EXPECT_TRUE(speedsRight) << "attacks at 150, the other legs at 100";
  EXPECT_NEAR(arrived[0], 0.5f, 0.05f);
  EXPECT_NEAR(controlsOn, arrived[0] + 3, 0.05f) << "the controls come on 3 s after its first idle";
  EXPECT_NEAR(left[0], arrived[0] + 3, 0.05f);
  // Waits started on every frame at a point go on ending for 3 s more, keeping it at the attack.
  EXPECT_NEAR(left[1], arrived[0] + 6, 0.08f);
  EXPECT_NEAR(left[2], arrived[2] + 3, 0.05f);
  EXPECT_NEAR(left[3], arrived[2] + 6, 0.08f);
  EXPECT_NEAR(left[4], arrived[4] + 3, 0.05f);
}

TEST(DuelBoss, KnivesAlwaysBurstButCostALifeOnlyAfterTheCooldownAndTheEighthEndsInTheCredits) {
  Arena a;
  a.load(duelRoom(), {0, 0});
  engine::GameObject& boss = a.object("Boss");
  auto& duel = *boss.getComponent<game::BossBehavior>();
  engine::GameObject& controls = *duel.input;
  auto alpha = [&] { return boss.getComponent<engine::SpriteRenderer>()->materialColor().a; };
  // The last life's knife also sets off the chain's first blast at once.
  auto stab = [&](int blasts = 1) {
    const int bursts = a.count("Boom");
    a.stab({boss.position().x, boss.position().y});
    a.frames(2);
    EXPECT_EQ(a.count("Boom"), bursts + blasts) << "every knife bursts";
    EXPECT_EQ(a.count("Knife"), 0) << "and is gone";
  };
  a.seconds(1);
  stab();
  EXPECT_FALSE(duel.damageCooldown) << "the first 3 s of the game are a cooldown too";
  a.seconds(2.5);
  stab();
  EXPECT_TRUE(duel.damageCooldown);
  EXPECT_EQ(alpha(), 0.5f);
  const float firstLife = a.t->time();
  a.seconds(1);
  stab();  // inside the cooldown: no life, and the cooldown is not renewed
  ASSERT_TRUE(a.until([&] { return !duel.damageCooldown; }, 200));
  EXPECT_NEAR(a.t->time() - firstLife, 3, 0.06f);
  a.frames(1);
  EXPECT_EQ(alpha(), 1.0f);
  // Six more lives at one per 3.1 s leave it with one.
  for (int hit = 0; hit < 6; ++hit) {
    stab();
    a.seconds(3.1);
  }
  ASSERT_TRUE(a.t->find("Boss"));
  a.seconds(1);
  EXPECT_TRUE(controls.activeSelf());
  stab(2);
  EXPECT_FALSE(controls.activeSelf()) << "the controls go off while it dies";
  ASSERT_TRUE(a.until([&] { return !a.t->find("Boss"); }, 500));
  EXPECT_EQ(a.count("Boom"), 10 + 12) << "ten knife bursts, twelve in the chain";
  EXPECT_EQ(a.object("FadeCanvas").getComponent<game::Fading>()->nextLevelName, "Scene_credits");
  EXPECT_TRUE(a.heroFree()) << "the duel boss never holds the hero";
}

}  // namespace
