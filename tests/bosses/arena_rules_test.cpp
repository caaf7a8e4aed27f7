// What surrounds a boss: the entrance trigger that starts the fight once, the hold it puts on
// the hero, and the room rules that rebuild a beaten arena on a later visit or a continue.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_bee_behavior.h"
#include "bosses/boss_droid_behavior.h"
#include "bosses/boss_variables.h"
#include "bosses/fight_hold.h"
#include "bosses/boss_arena.h"
#include "platform/store/key_value_store.h"

namespace {

using boss_test::Arena;
using boss_test::component;
using boss_test::json;
using boss_test::point;

json trigger(const std::string& bossname) {
  return {{"name", "Trigger"},
          {"position", {0, 0}},
          {"components",
           {testing_support::box(true, 20), component("BossTrigger", {{"boss", "Boss"}, {"bossname", bossname}})}}};
}
json doors() {
  return {{"name", "Doors"}, {"components", {component("DoorClose", {{"doorArray", {"DoorLeft"}}})}}};
}

bool hidden(Arena& a) { return a.object("Boss").getComponent<game::BossVariables>()->hideInterface; }

// The hero walks in; only the hero, only once, and only with a boss named, starts a fight.
TEST(BossTrigger, StartsTheFightOnceForTheHeroWithABossNamed) {
  const struct {
    const char* bossname;
    const char* entering;  // "Player" or another tag
    bool fires;
  } cases[] = {{"Droid", "Player", true}, {"Bee", "Player", true}, {"", "Player", false}, {"Droid", "Deadly", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bossname) + " / " + c.entering);
    Arena a;
    const bool bee = std::string(c.bossname) == "Bee";
    json boss = boss_test::bossObject(component(bee ? "BossBeeBehavior" : "BossDroidBehavior"), 0, 100);
    a.load({boss, trigger(c.bossname), doors(), {{"name", "DoorLeft"}, {"active", false}}}, {200, 0});
    a.frames(2);
    if (std::string(c.entering) == "Player")
      a.hero().setPosition({0, 0});
    else
      a.stranger("Stranger", c.entering, {0, 0});
    a.frames(1);
    EXPECT_EQ(a.heroHeld(), c.fires);
    EXPECT_EQ(hidden(a), c.fires);
    EXPECT_EQ(a.t->find("DoorLeft") != nullptr, c.fires && bee) << "only the Bee's arena shuts its doors";
    a.seconds(3.1);
    const bool called = bee ? a.object("Boss").getComponent<game::BossBeeBehavior>()->initializePos
                            : a.object("Boss").getComponent<game::BossDroidBehavior>()->initializePos;
    EXPECT_EQ(called, c.fires) << "the boss shows itself 3 s after the trigger";
    EXPECT_EQ(a.variables().bossDroidTheme, c.fires && !bee);
    EXPECT_EQ(a.variables().bossBeeTheme, c.fires && bee);
  }
}

TEST(BossTrigger, NeverFiresTwice) {
  Arena a;
  a.load({boss_test::bossObject(component("BossDroidBehavior"), 0, 100), trigger("Droid")}, {200, 0});
  a.frames(2);
  a.hero().setPosition({0, 0});
  a.frames(1);
  ASSERT_TRUE(a.heroHeld());
  game::releaseHeroFromFight(&a.hero(), &a.object("Boss"));  // as the boss does later
  a.hero().setPosition({200, 0});
  a.frames(2);
  a.hero().setPosition({0, 0});
  a.frames(2);
  EXPECT_TRUE(a.heroFree());
  EXPECT_FALSE(hidden(a));
}

// The Droid's room is laid out once, as the stored defeat says; the Bee's switches its Bee
// and trigger off once beaten, also on the frame after a defeat in the same visit.
struct RoomCase {
  const char* rule;
  const char* storeKey;
  bool beatenInStore;
};

class BeatenArena : public testing::TestWithParam<RoomCase> {};

json droidRoom() {
  return {point("FakeWall1", 0, 0), point("FakeWall2", 0, 0), point("FakeRoutes", 0, 0),
          {{"name", "TrueRoutes"}, {"active", true}}, boss_test::bossObject(component("BossDroidBehavior"), 0, 90),
          trigger("Droid"),
          {{"name", "Rules"},
           {"components",
            {component("droidSceneRules", {{"fakeWall_1", "FakeWall1"}, {"fakeWall_2", "FakeWall2"},
                                           {"fakeRoutes", "FakeRoutes"}, {"trueRoutes", "TrueRoutes"},
                                           {"boss", "Boss"}, {"bossTrigger", "Trigger"}})}}}};
}
json beeRoom() {
  return {boss_test::bossObject(component("BossBeeBehavior"), 0, 90), trigger("Bee"),
          {{"name", "Rules"}, {"components", {component("beeSceneRule", {{"boss", "Boss"}, {"bossTrigger", "Trigger"}})}}}};
}

// A continue reads the store's defeat back; the room rule then rebuilds the arena on its first frame.
TEST_P(BeatenArena, IsRebuiltFromTheFirstFrameAfterAContinue) {
  const RoomCase c = GetParam();
  const bool droid = std::string(c.rule) == "droid";
  Arena a;
  a.load({});
  a.t.store().setInt(c.storeKey, c.beatenInStore ? 1 : 0);
  a.variables().ContinueGame();
  a.load(droid ? droidRoom() : beeRoom(), {200, 0}, droid ? "scene_06" : "scene_19");
  a.frames(1);
  const bool beaten = c.beatenInStore;
  EXPECT_EQ(a.t->find("Boss") == nullptr, beaten);
  EXPECT_EQ(a.t->find("Trigger") == nullptr, beaten);
  if (droid) {
    for (const char* fake : {"FakeWall1", "FakeWall2", "FakeRoutes"}) EXPECT_EQ(a.t->find(fake) == nullptr, beaten) << fake;
    EXPECT_EQ(a.t->find("TrueRoutes") != nullptr, beaten);
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, BeatenArena,
                         testing::Values(RoomCase{"droid", "droidBoss", true}, RoomCase{"droid", "droidBoss", false},
                                         RoomCase{"bee", "beeBoss", true}, RoomCase{"bee", "beeBoss", false}));

// A defeat during the visit: the Droid's room stays as laid out (the Droid opens it itself);
// the Bee's rule switches the trigger off on the next frame.
TEST(BeatenArena, ADefeatDuringTheVisit) {
  {
    Arena a;
    a.load(droidRoom(), {200, 0}, "scene_06");
    a.frames(2);
    a.variables().droidBossDefeated = true;
    a.frames(2);
    EXPECT_NE(a.t->find("FakeWall1"), nullptr);
    EXPECT_NE(a.t->find("Trigger"), nullptr);
  }
  {
    Arena a;
    a.load(beeRoom(), {200, 0}, "scene_19");
    a.frames(2);
    a.variables().beeBossDefeated = true;
    a.frames(1);
    EXPECT_EQ(a.t->find("Trigger"), nullptr);
  }
}

// A boss room without a trigger holds the hero from the start and never lets go itself.
TEST(FinalBossRule, HoldsTheHeroFromTheStart) {
  Arena a;
  a.load({boss_test::bossObject(component("BossVariables"), 0, 90),
          {{"name", "Rule"}, {"components", {component("FinalBossRule", {{"player", "Player"}, {"boss", "Boss"}})}}}});
  a.frames(1);
  EXPECT_TRUE(a.heroHeld());
  EXPECT_TRUE(hidden(a));
  a.seconds(5);
  EXPECT_TRUE(a.heroHeld());
}

// The prompt zone: the hero in it shows arrow and button, Up holds it; anything leaving hides them.
TEST(PromptZone, ShowsWhileTheHeroIsInItAndHidesWhenAnythingLeaves) {
  Arena a;
  a.load({{{"name", "Zone"},
           {"components",
            {testing_support::box(true, 20),
             component("RlehTrigger", {{"Arrow", "Arrow"}, {"triggButton", "Button"}, {"player", "Player"}})}}},
          {{"name", "Arrow"}, {"active", false}},
          {{"name", "Button"}, {"active", false}}},
         {200, 0});
  auto& crate = a.stranger("Crate", "Untagged", {0, 0});
  a.frames(2);
  EXPECT_EQ(a.t->find("Arrow"), nullptr) << "only the hero shows the prompt";
  a.hero().setPosition({0, 0});
  a.frames(1);
  EXPECT_NE(a.t->find("Arrow"), nullptr);
  EXPECT_NE(a.t->find("Button"), nullptr);
  a.t.press("up");
  a.frames(1);
  a.t.release("up");
  EXPECT_TRUE(a.heroHeld());
  crate.setPosition({300, 0});  // not the hero, yet it hides them
  a.frames(2);
  EXPECT_EQ(a.t->find("Arrow"), nullptr);
  EXPECT_EQ(a.t->find("Button"), nullptr);
}

}  // namespace
