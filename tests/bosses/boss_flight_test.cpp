// How the Droid and the Bee fly their fights: the Droid's patrol between its ends and its
// dives, the Bee's show, hide and attack points with the minions it calls there.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "bosses/boss_bee_behavior.h"
#include "bosses/boss_droid_behavior.h"
#include "bosses/boss_variables.h"
#include "bosses/boss_arena.h"
#include "bosses/fight_hold.h"

namespace {

using boss_test::Arena;
using boss_test::component;
using boss_test::json;
using boss_test::kStep;
using boss_test::point;

// The fight runs in order: the entrance wait, the flight to Init, the rest that ends in deploy and
// frees the hero, then 40 s of patrol. Bottom lies at x = 0, outside the patrol's 60 to 140, so a
// dive aimed at the point itself and not just its height would fail the range and straightness
// checks.
TEST(Droid, FliesInPatrolsBetweenItsEndsAndDivesStraightDown) {
  Arena a;
  a.load({boss_test::bossObject(component("BossDroidBehavior", {{"player", "Player"}, {"initPos", "Init"},
                                                                {"minX", "MinX"}, {"maxX", "MaxX"},
                                                                {"attackPos", "Bottom"}}),
                                100, 160),
          point("Init", 100, 100), point("MinX", 60, 100), point("MaxX", 140, 100), point("Bottom", 0, 30)},
         {0, 0});
  auto& droid = *a.object("Boss").getComponent<game::BossDroidBehavior>();
  engine::GameObject& boss = a.object("Boss");
  a.frames(1);
  game::holdHeroForFight(&a.hero(), &boss);
  droid.showYourself();
  // 2.98 s is 149 frames, and the two frames after the checks make 3.02 s, so the entrance wait is
  // pinned to about 3 s without depending on the exact frame.
  a.seconds(2.98);
  EXPECT_FALSE(droid.initializePos);
  EXPECT_TRUE(a.heroHeld() && boss.getComponent<game::BossVariables>()->hideInterface) << "held through the entrance";
  a.frames(2);
  ASSERT_TRUE(droid.initializePos);
  ASSERT_TRUE(a.until([&] { return boss.position() == engine::Vec3{100, 100, 0}; }, 40)) << "0.6 s at 100 per second";
  const float arrived = a.t->time();
  ASSERT_TRUE(a.until([&] { return droid.deploy; }, 200));
  EXPECT_NEAR(a.t->time() - arrived, 2.0f, 0.05f);
  EXPECT_TRUE(a.heroFree());
  EXPECT_FALSE(boss.getComponent<game::BossVariables>()->hideInterface);
  const float deployed = a.t->time();

  std::vector<float> diveStarts;
  float lowest = 1000, diveX = 0, lastY = boss.position().y;
  bool straight = true, withinEnds = true, fastDown = false, slowUp = false;
  // With the first dive about 6 s after deploy and the next ones about 11.9 s apart, the third
  // starts near 29.7 s; a window shorter than that would fail the size check below.
  for (int frame = 0; frame < 40 / kStep; ++frame) {
    const engine::Vec3 before = boss.position();
    a.frames(1);
    const engine::Vec3 now = boss.position();
    withinEnds = withinEnds && now.x >= 60 - 1e-3f && now.x <= 140 + 1e-3f;
    // lastY still holds the previous frame's height, so each dive is recorded once, on the frame
    // that leaves y = 100. diveX is the x from before that frame, which lets the straightness
    // check cover the first downward step too.
    if (now.y < 100 && lastY >= 100) {
      diveStarts.push_back(a.t->time());
      diveX = before.x;
    }
    if (now.y < 100) straight = straight && std::abs(now.x - diveX) < 1e-4f;
    const float dy = now.y - before.y;
    // A full step is 2 units down or 1.2 up, but the one that lands on a point can be shorter,
    // since 70 / 1.2 is not whole. One full step each way is therefore enough, and the cap below
    // bounds the rest.
    if (dy < 0) fastDown = fastDown || std::abs(dy - (-100 * kStep)) < 1e-3f;
    if (dy > 0) slowUp = slowUp || std::abs(dy - 60 * kStep) < 1e-3f;
    EXPECT_LE(std::abs(dy), 100 * kStep + 1e-3f);
    lowest = std::min(lowest, now.y);
    lastY = now.y;
  }
  EXPECT_TRUE(withinEnds);
  EXPECT_TRUE(straight) << "a dive keeps its x";
  EXPECT_TRUE(fastDown && slowUp) << "down at 100, up at 60";
  EXPECT_FLOAT_EQ(lowest, 30);
  ASSERT_GE(diveStarts.size(), 3u);
  EXPECT_NEAR(diveStarts[0] - deployed, 6.0f, 0.1f);
  // Down 70 at 100, rest 2 s, climb 70 at 60, rest 1 s; the rests started at the top go on
  // restarting the attack timer for 1 s more, then 6 s: dives about 11.9 s apart.
  for (std::size_t i = 1; i < diveStarts.size(); ++i)
    EXPECT_NEAR(diveStarts[i] - diveStarts[i - 1], 0.7f + 2 + 70.0f / 60 + 1 + 1 + 6, 0.15f);
}

TEST(Bee, ShowsHidesFliesToAnAttackPointAndCallsTwoOrThreeMinions) {
  Arena a;
  a.load({boss_test::bossObject(
              component("BossBeeBehavior", {{"player", "Player"}, {"initPos", "Show"}, {"hidePos", "Hide"},
                                            {"attackPosArray", {"AttackLeft", "AttackRight"}},
                                            {"randEnemy", "Minion"}, {"enemyPosArray", {"NestA", "NestB"}}}),
              100, 130),
          point("Show", 0, 40), point("Hide", 0, 120), point("AttackLeft", 30, 0), point("AttackRight", 170, 0),
          point("NestA", 20, 10), point("NestB", 180, 10)},
         {100, 0});
  auto& bee = *a.object("Boss").getComponent<game::BossBeeBehavior>();
  engine::GameObject& boss = a.object("Boss");
  a.frames(1);
  game::holdHeroForFight(&a.hero(), &boss);
  bee.showYourself();
  a.seconds(3.0);
  // Only the height is compared, because Show lies at x = 0 while the Bee starts at x = 100.
  ASSERT_TRUE(a.until([&] { return boss.position().y == 40; }, 100)) << "down to the showing height";
  const float shown = a.t->time();
  ASSERT_TRUE(a.until([&] { return a.heroFree(); }, 200));
  EXPECT_NEAR(a.t->time() - shown, 2.0f, 0.05f) << "held until the first wait at the showing height ends";
  EXPECT_FALSE(boss.getComponent<game::BossVariables>()->hideInterface);

  std::set<float> attackXs;
  std::vector<int> calls;
  int minions = 0;
  bool levelFlight = true;
  for (int frame = 0; frame < 60 / kStep; ++frame) {
    const engine::Vec3 before = boss.position();
    a.frames(1);
    const engine::Vec3 now = boss.position();
    if (now.x != before.x) levelFlight = levelFlight && now.y == 120;
    EXPECT_LE((now - before).length(), 100 * kStep + 1e-3f) << "every move at 100";
    // The "Minion" template is only a name, so minions stay where they appear and a rise in the
    // count is the number called in this one frame. A call spread over several frames would show
    // up as ones and fail the two-or-three check.
    const int count = a.count("Minion");
    if (count != minions) {
      calls.push_back(count - minions);
      attackXs.insert(now.x);
      minions = count;
    }
    // The side is judged from where the Bee stood before this frame's move; equal x gives -1, as
    // in the level case below.
    EXPECT_EQ(boss.localScale().x, before.x > a.hero().position().x ? 1 : -1);
  }
  EXPECT_TRUE(levelFlight) << "sideways only at the hiding height";
  ASSERT_GE(calls.size(), 3u);
  for (int n : calls) EXPECT_TRUE(n == 2 || n == 3) << n;
  for (float x : attackXs) EXPECT_TRUE(x == 30 || x == 170) << x;
  for (auto* o : a.t->objects())
    if (o->name() == "Minion") {
      EXPECT_TRUE(o->position() == (engine::Vec3{20, 10, 0}) || o->position() == (engine::Vec3{180, 10, 0}));
    }
}

// Level with the hero, the Bee faces as if the hero were to its right.
TEST(Bee, LevelWithTheHeroFacesRight) {
  Arena a;
  // Level means the same x, 50 for both, while the heights differ (40 and 0).
  a.load(json::array({boss_test::bossObject(component("BossBeeBehavior", {{"player", "Player"}}), 50, 40)}), {50, 0});
  a.frames(2);
  EXPECT_EQ(a.object("Boss").localScale().x, -1);
}

}  // namespace
