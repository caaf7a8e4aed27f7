// The Mutant's fight: its entrance ends the room's hold, its tour stops where and as long as
// it should and calls one or two minions per hide, and its death breaks the spikes, blows up
// the Cells and fades out to the next scene after twelve blasts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/boss_arena.h"
#include "bosses/boss_mutant_behavior.h"
#include "bosses/boss_variables.h"
#include "rooms/fading.h"

namespace {

using boss_test::Arena;
using boss_test::component;
using boss_test::json;
using boss_test::kStep;
using boss_test::point;

// Init lies straight below the boss's start at (100, 200), so the entrance is a purely vertical
// drop. Minion and Boom are not among the objects placed here; the tests count them by name as the
// fight brings them in.
json mutantRoom(json mutantFields = json::object()) {
  json fields = {{"player", "Player"},
                 {"initPos", "Init"},
                 {"attack_1", "A1"},
                 {"attack_2", "A2"},
                 {"attack_3", "A3"},
                 {"hide_pos", "Hide"},
                 {"attack_4", "A4"},
                 {"randEnemy", "Minion"},
                 {"enemyPosArray", {"NestA", "NestB"}},
                 {"explosion", "Boom"},
                 {"explosionArray", {"BlastA", "BlastB"}}};
  // Given fields replace the defaults key by key; an array passed here replaces the default array
  // whole.
  fields.update(mutantFields);
  return {boss_test::bossObject(component("BossMutantBehavior", fields), 100, 200),
          {{"name", "Rules"}, {"components", {component("FinalBossRule", {{"player", "Player"}, {"boss", "Boss"}})}}},
          point("Init", 100, 100),
          point("A1", 40, 100),
          point("A2", 40, 60),
          point("A3", 160, 60),
          point("Hide", 160, 150),
          point("A4", 100, 20),
          point("NestA", 20, 10),
          point("NestB", 180, 10),
          point("BlastA", 30, 30),
          point("BlastB", 170, 30)};
}

TEST(Mutant, EntranceReleasesTheRoomsHoldAtItsStartingHeight) {
  Arena a;
  a.load(mutantRoom());
  engine::GameObject& boss = a.object("Boss");
  auto& interface = *boss.getComponent<game::BossVariables>();
  a.frames(1);
  EXPECT_TRUE(a.heroHeld() && interface.hideInterface) << "the rule holds from the first frame";
  a.seconds(2.9);
  EXPECT_EQ(boss.position().y, 200) << "waits 3 s";
  ASSERT_TRUE(a.until([&] { return boss.position().y == 100; }, 100));
  // The drop from 200 to 100 at 160 units per second takes 0.625 s, so the arrival is due at 3.625
  // s.
  EXPECT_NEAR(a.t->time(), 3.0 + 100.0 / 160, 0.05) << "straight down at 160";
  EXPECT_EQ(boss.position().x, 100);
  EXPECT_TRUE(a.heroHeld()) << "arriving is not yet noticed";
  a.frames(1);
  EXPECT_TRUE(a.heroFree());
  EXPECT_FALSE(interface.hideInterface);
}

// Each stop of the tour, where the Mutant is and how long it stays: 2 s at the attack points
// with a pause, a frame or two where the next leg follows at once, 5 s at the hiding point.
TEST(Mutant, ToursItsPointsInOrderWithItsPausesAndCallsOneOrTwoMinionsPerHide) {
  Arena a;
  a.load(mutantRoom(), {100, 0});
  engine::GameObject& boss = a.object("Boss");
  // The rule takes hold of the hero during this frame. Without it the wait below could find him
  // free before the entrance has begun and start timing the tour too early.
  a.frames(1);
  ASSERT_TRUE(a.until([&] { return a.heroFree(); }, 300));
  struct Stop {
    engine::Vec3 at;
    float seconds;
  };
  std::vector<Stop> stops;
  std::vector<int> calls;
  int minions = 0;
  engine::Vec3 last = boss.position();
  // The list opens with the starting point, so the first pause is added to this entry.
  stops.push_back({last, 0});
  for (int frame = 0; frame < 45 / kStep; ++frame) {
    const engine::Vec3 before = boss.position();
    a.frames(1);
    const engine::Vec3 now = boss.position();
    // A still frame adds kStep to the current stop, and a new stop opens only when the resting
    // place has changed. A point merely flown past leaves no entry, so even the stops expected to
    // last 0 s need at least one still frame.
    if (now == last) {
      if (stops.back().at != now) stops.push_back({now, 0});
      stops.back().seconds += kStep;
    }
    last = now;
    // Each change of the total is one call: totals of 0, 2 and 3 give calls of 2 and 1. A minion
    // that vanished would give a negative number and fail the range check at the end.
    if (const int n = a.count("Minion"); n != minions) {
      calls.push_back(n - minions);
      EXPECT_EQ(now, (engine::Vec3{160, 150, 0})) << "minions come while it hides";
      minions = n;
    }
    // The position before the frame decides, and an x equal to the hero's counts as -1.
    EXPECT_EQ(boss.localScale().x, before.x > a.hero().position().x ? 1 : -1) << "faces before it moves";
  }
  const std::vector<Stop> expected = {{{100, 100, 0}, 2}, {{40, 100, 0}, 2},  {{40, 60, 0}, 2},
                                      {{160, 60, 0}, 0},  {{160, 150, 0}, 5}, {{160, 60, 0}, 0},
                                      {{100, 20, 0}, 0},  {{100, 100, 0}, 2}, {{40, 100, 0}, 2}};
  ASSERT_GE(stops.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("stop " + std::to_string(i));
    EXPECT_EQ(stops[i].at, expected[i].at);
    if (expected[i].seconds == 0)
      EXPECT_LE(stops[i].seconds, 2 * kStep + 1e-4f) << "the next leg follows at once";
    else
      EXPECT_NEAR(stops[i].seconds, expected[i].seconds, 0.05f);
  }
  ASSERT_GE(calls.size(), 2u);
  for (int n : calls) EXPECT_TRUE(n == 1 || n == 2) << n;
}

TEST(Mutant, TwentyTwoHitsThenTwelveBlastsHalfASecondApartBreakTheSpikesAndFadeToTheNextRoom) {
  Arena a;
  a.t.content().addTemplate("SpikeBurst", {{"name", "SpikeBurst"}});
  a.t.content().addTemplate("CellBurst", {{"name", "CellBurst"}});
  json room = mutantRoom();
  for (const char* name : {"SpikeL", "SpikeR"})
    room.push_back({{"name", name}, {"components", {component("BossSpike", {{"explosion", "SpikeBurst"}})}}});
  // The Cell starts far left of the tour, which spans x 40 to 160, clear of the stabs aimed at the
  // Mutant, so that its end comes from the boss's death and not from a knife.
  room.push_back(
      {{"name", "Cell"},
       {"position", {-300, 0}},
       {"components", {component("Animator"), component("BossCellBehavior", {{"explosion", "CellBurst"}})}}});
  // The canvas starts with another scene's name, so finding "scene_51" at the end shows that the
  // fight's end wrote it.
  room.push_back({{"name", "FadeCanvas"}, {"components", {component("Fading", {{"nextLevelName", "scene_arena"}})}}});
  a.load(room, {100, 0});
  engine::GameObject& boss = a.object("Boss");
  auto& mutant = *boss.getComponent<game::BossMutantBehavior>();
  a.frames(1);
  // These 21 stabs take 4.2 s, so the first ones land while the Mutant still waits to come down:
  // hits count during the entrance too. The lives go from 21 to 1, and the stab after the loop is
  // the fatal one.
  for (int hit = 1; hit < 22; ++hit) {
    a.stab({boss.position().x, boss.position().y});
    a.seconds(0.2);
    EXPECT_EQ(mutant.lives, 22 - hit);
  }
  EXPECT_FALSE(mutant.dead);
  EXPECT_EQ(a.count("SpikeL") + a.count("SpikeR"), 2);
  a.stab({boss.position().x, boss.position().y});

  std::vector<float> blasts;
  int booms = 0;
  // The boss is looked up before each frame, so the frame that removes it still runs to the end
  // and its blast is recorded. Eleven gaps of 0.5 s make 5.5 s, well within the 8 s limit.
  for (int frame = 0; frame < 8 / kStep && a.t->find("Boss"); ++frame) {
    a.frames(1);
    if (const int n = a.count("Boom"); n != booms) {
      blasts.push_back(a.t->time());
      booms = n;
    }
    // This holds on every frame from the first blast until the second, so the spikes must be gone
    // in the very frame the chain begins.
    if (blasts.size() == 1) {
      EXPECT_TRUE(mutant.dead);
      EXPECT_EQ(a.count("SpikeL") + a.count("SpikeR"), 0) << "the spikes break as the chain begins";
    }
  }
  EXPECT_EQ(a.count("SpikeBurst"), 2);
  EXPECT_EQ(a.count("Cell"), 0);
  EXPECT_EQ(a.count("CellBurst"), 1);
  EXPECT_EQ(a.t.store().getInt("killCount"), 0) << "a Cell blown up with its boss is no kill";
  // The checks below index up to blasts[12], so a wrong count has to stop the test here.
  ASSERT_EQ(blasts.size(), 13u) << "twelve in the chain and one where the Mutant was";
  for (std::size_t i = 1; i < 12; ++i) EXPECT_NEAR(blasts[i] - blasts[i - 1], 0.5f, 0.03f);
  EXPECT_NEAR(blasts[12] - blasts[11], kStep, 1e-3f) << "the last blast one step after the twelfth";
  EXPECT_TRUE(a.variables().mutantBossDefeated);
  EXPECT_EQ(a.object("FadeCanvas").getComponent<game::Fading>()->nextLevelName, "scene_51");
  EXPECT_TRUE(a.heroHeld()) << "the fade ends the fight with the hero held";
}

}  // namespace
