/*
 * Runs small scenes at a fixed step to check what opens doors, what moves an elevator and how a
 * platform changes parents. Room doors follow flags on `HeroVariables` and show their state
 * through an animator integer. The elevator takes the hero as its child, travels to its stop, then
 * writes its level number, darkens the local fade and loads the next scene. `Shaft` builds that
 * scene and keeps pointers into it, meant for use while "scene_46" is still loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "hero/hero_variables.h"
#include "platform/drawing/animator.h"
#include "platform/physics/collider2d.h"
#include "platform/store/key_value_store.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/ui_widgets.h"
#include "player/jump.h"
#include "player/walk.h"
#include "rooms/door_behavior.h"
#include "rooms/door_changer.h"
#include "rooms/door_close.h"
#include "rooms/elevator_behavior.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using nlohmann::json;
using testing_support::TestWorld;

constexpr float kDt = 0.02f;  // one physics step per frame

json levelDetails(const std::string& room) {
  return {{"name", "LevelDetails"}, {"components", {{{"type", "LevelDetails"}, {"fields", {{"currentSceneName", room}}}}}}};
}
json heroVariables(bool door01, bool door02) {
  return {{"name", "HeroVariables"},
          {"components", {{{"type", "HeroVariables"}, {"fields", {{"door01", door01}, {"door02", door02}}}}}}};
}
json door() { return {{"name", "Door"}, {"components", {{{"type", "Animator"}}, {{"type", "DoorBehavior"}}}}}; }

struct DoorCase {
  const char* room;
  bool door01, door02;
  bool openAtStart;  // from the first frame
  bool openAfterTouch;  // after the touch door button
};

class DoorByRoom : public ::testing::TestWithParam<DoorCase> {};

// The door reads its room's own flag, shows it from the first frame, and the touch button
// opens only the door of "scene_15".
TEST_P(DoorByRoom, ShowsItsRoomsFlag) {
  const auto c = GetParam();
  TestWorld t;
  t.loadScene(c.room, {{"objects", {heroVariables(c.door01, c.door02), levelDetails(c.room), door()}}});
  t.frames(1, kDt);
  auto* object = t->find("Door");
  auto& behaviour = *object->getComponent<game::DoorBehavior>();
  auto& animator = *object->getComponent<engine::Animator>();
  EXPECT_EQ(behaviour.opened, c.openAtStart);
  EXPECT_EQ(animator.getInteger("AnimState"), c.openAtStart ? 1 : 0);
  // The frame after the call gives the door's own update a chance to overrule it, so the state
  // checked is one that survives an update.
  behaviour.mobileTrigger();
  t.frames(1, kDt);
  EXPECT_EQ(behaviour.opened, c.openAfterTouch);
  EXPECT_EQ(animator.getInteger("AnimState"), c.openAfterTouch ? 1 : 0);
}

// The first two rows show that "scene_15" follows `door01` and ignores `door02`. "scene_20" stays
// shut with both flags set, as neither belongs to it. In "scene_19" the touch changes nothing:
// shut stays shut.
INSTANTIATE_TEST_SUITE_P(Rooms, DoorByRoom,
                         ::testing::Values(DoorCase{"scene_15", true, false, true, true},
                                           DoorCase{"scene_15", false, true, false, true},
                                           DoorCase{"scene_19", false, false, false, false},
                                           DoorCase{"scene_19", true, true, true, true},
                                           DoorCase{"scene_20", true, true, false, false}));

// A flag set while the room runs opens the door at the next frame, for good.
TEST(DoorLater, OpensWhenItsFlagIsSetAndStaysOpen) {
  TestWorld t;
  t.loadScene("scene_19", {{"objects", {heroVariables(false, false), levelDetails("scene_19"), door()}}});
  t.frames(3, kDt);
  auto& hero = *t->find("HeroVariables")->getComponent<game::HeroVariables>();
  auto& animator = *t->find("Door")->getComponent<engine::Animator>();
  EXPECT_EQ(animator.getInteger("AnimState"), 0);
  hero.door02 = true;
  t.frames(1, kDt);
  EXPECT_EQ(animator.getInteger("AnimState"), 1);
  hero.door02 = false;
  t.frames(1, kDt);
  // `opened` follows the flag back to false while the animator keeps 1, so the two can disagree
  // once a flag is cleared.
  EXPECT_FALSE(t->find("Door")->getComponent<game::DoorBehavior>()->opened);
  EXPECT_EQ(animator.getInteger("AnimState"), 1);
}

TEST(DoorSwitches, ChangerAndArenaDoorsShowTheirDoors) {
  TestWorld t;
  t.loadScene("scene_40", {{"objects",
                            {{{"name", "Open"}, {"components", {{{"type", "DoorChanger"}, {"fields", {{"closedDoor", "Closed"}}}}}}},
                             {{"name", "Closed"}, {"active", false}},
                             {{"name", "Doors"},
                              {"components", {{{"type", "DoorClose"}, {"fields", {{"doorArray", {"Left", "Right"}}}}}}}},
                             {{"name", "Left"}, {"active", false}},
                             {{"name", "Right"}, {"active", false}}}}});
  t.frames(1, kDt);
  // The pointer is taken first because the call switches this object off. It is still read
  // afterwards: the object is hidden, not destroyed, despite the method's name.
  GameObject* open = t->find("Open");
  open->getComponent<game::DoorChanger>()->DeployAndDestroy();
  EXPECT_FALSE(open->activeSelf());
  EXPECT_NE(t->find("Closed"), nullptr);
  t->find("Doors")->getComponent<game::DoorClose>()->DoorReveal();
  EXPECT_NE(t->find("Left"), nullptr);
  EXPECT_NE(t->find("Right"), nullptr);
}

// A shaft: the car 90 units below its stop, the hero in the car's room, a local fade.
struct Shaft {
  TestWorld t;
  GameObject* car = nullptr;
  GameObject* hero = nullptr;
  GameObject* panel = nullptr;

  // `playerSet` decides whether the elevator's `player` field points at the hero. With `carY` 10
  // the stop at y 100 is 90 units up; with 100 the car starts at its stop. The hero begins at y 18
  // in both cases.
  explicit Shaft(bool playerSet, float carY = 10) {
    t.content().addScene("scene_48", {{"objects", json::array()}});
    t.store().setInt("roomID", 3);
    json elevator = {{"pointA", "Stop"}, {"currentLevelNum", 46}, {"levelName", "scene_48"}};
    if (playerSet) elevator["player"] = "Player";
    t.loadScene(
        "scene_46",
        {{"objects",
          {{{"name", "LocalFadeCanvas"},
            {"components", {{{"type", "LocalFadeEffect"}, {"fields", {{"panel", "LocalFadeCanvas/Panel"}}}}}},
            {"children", {{{"name", "Panel"}, {"components", {{{"type", "CanvasGroup"}, {"fields", {{"alpha", 0}}}}}}}}}},
           {{"name", "Stop"}, {"position", {20, 100}}},
           {{"name", "Elevator"},
            {"position", {20, carY}},
            {"components", {{{"type", "Animator"}}, {{"type", "ElevatorBehavior"}, {"fields", elevator}}}}},
           {{"name", "Player"}, {"tag", "Player"}, {"position", {20, 18}}, {"components", {{{"type", "Walk"}}, {{"type", "Jump"}}}}}}}});
    // Two frames, 0.04 s, let the components start and the fade, already clear, hide its panel.
    // The panel is then reached through its parent canvas.
    t.frames(2, kDt);
    car = t->find("Elevator");
    hero = t->find("Player");
    panel = t->find("LocalFadeCanvas")->findChild("Panel");
  }
  game::ElevatorBehavior& elevator() { return *car->getComponent<game::ElevatorBehavior>(); }
};

// Called, it holds the hero and carries it 90 units in 3 s; a second later the next room loads,
// with the car's level number under "roomID" and the local fade dark.
TEST(Elevator, CarriesTheHeroToItsStopAndChangesRoom) {
  Shaft shaft(true);
  shaft.t.frames(20, kDt);
  EXPECT_FLOAT_EQ(shaft.car->position().y, 10);  // waits for its call
  shaft.elevator().moveElevator();
  EXPECT_TRUE(shaft.hero->getComponent<game::Walk>()->holdOn);
  EXPECT_TRUE(shaft.hero->getComponent<game::Jump>()->holdOn);
  EXPECT_EQ(shaft.hero->parent(), shaft.car);
  EXPECT_EQ(shaft.car->getComponent<engine::Animator>()->getInteger("AnimState"), 1);
  // 75 frames of 0.02 s are 1.5 s, at 30 units a second 45 units: the car goes from 10 to 55 and
  // the hero from 18 to 63, keeping its offset of 8.
  shaft.t.frames(75, kDt);
  EXPECT_NEAR(shaft.car->position().y, 10 + 30 * 1.5f, 0.01f);
  EXPECT_NEAR(shaft.hero->position().y, 18 + 30 * 1.5f, 0.01f);  // rides along
  // The exact comparison requires the car to end on its stop and not step past it. About 75 frames
  // of travel remain, so the limit of 100 leaves some room.
  ASSERT_TRUE(shaft.t.until([&] { return shaft.car->position().y == 100; }, 100, kDt));
  EXPECT_EQ(shaft.t.store().getInt("roomID"), 3);
  const float arrived = shaft.t->time();
  // 0.04 s of setup, 0.4 s of waiting and 90 / 30 = 3 s of travel, give or take two frames.
  EXPECT_NEAR(arrived, 0.04f + 0.4f + 3.0f, 2 * kDt);
  ASSERT_TRUE(shaft.t.until([&] { return shaft.t->sceneName() == "scene_48"; }, 100, kDt));
  EXPECT_NEAR(shaft.t->time() - arrived, 1.0f, 3 * kDt);
  EXPECT_EQ(shaft.t.store().getInt("roomID"), 46);
}

TEST(Elevator, LastFrameBeforeTheLoadShowsTheLocalFadeDark) {
  Shaft shaft(true, 100);  // placed at its stop: leaves at once, called or not
  EXPECT_EQ(shaft.t.store().getInt("roomID"), 46);
  EXPECT_TRUE(shaft.panel->activeSelf());
  float alpha = 0;
  while (shaft.t->sceneName() == "scene_46" && shaft.t->time() < 3) {
    // Read before the frame runs, because that frame may replace the scene and the panel with it;
    // `alpha` thus keeps the last value shown before the load. The time limit ends the loop if no
    // load comes.
    alpha = shaft.panel->getComponent<engine::CanvasGroup>()->alpha();
    shaft.t.frames(1, kDt);
  }
  EXPECT_EQ(shaft.t->sceneName(), "scene_48");
  EXPECT_FLOAT_EQ(alpha, 1.0f);
}

TEST(Elevator, CallWithoutItsHeroDoesNothing) {
  Shaft shaft(false);
  shaft.elevator().moveElevator();
  // 0.6 s would carry a moving car 18 units, so a car still at 10 has not started.
  shaft.t.frames(30, kDt);
  EXPECT_FALSE(shaft.elevator().canMove);
  EXPECT_FLOAT_EQ(shaft.car->position().y, 10);
  EXPECT_FALSE(shaft.hero->getComponent<game::Walk>()->holdOn);
  EXPECT_EQ(shaft.hero->parent(), nullptr);
  EXPECT_EQ(shaft.car->getComponent<engine::Animator>()->getInteger("AnimState"), 0);
}

// The hero standing on the platform rides with `elevator`; anything stepping off loses its
// parent, whatever it had.
TEST(Detach, HeroRidesWhileOnThePlatformAndAnythingLeavingIsLetGo) {
  TestWorld t;
  t.loadScene("scene_50",
              {{"objects",
                {{{"name", "Car"}},
                 {{"name", "Holder"}},
                 {{"name", "Platform"},
                  {"position", {50, 0}},
                  {"components",
                   {{{"type", "BoxCollider2D"}, {"fields", {{"size", {60, 8}}}}},
                    {{"type", "DetouchBehavior"}, {"fields", {{"elevator", "Car"}}}}}}},
                 {{"name", "Player"},
                  {"tag", "Player"},
                  {"position", {40, 12}},
                  {"components", {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}, {"fields", {{"size", {8, 16}}}}}}}}}}});
  // The enemy sits under its holder and also lands on the platform.
  GameObject* enemy = &t->createObject("Enemy", t->find("Holder"));
  // The platform's top is at y 4 and spans x 20 to 80. The hero, 16 high at y 12, rests on it from
  // the start, while the enemy, 8 high, has 4 units to fall. At x 40 and 65 they don't touch each
  // other.
  enemy->setPosition({65, 12, 0});
  enemy->addComponent<engine::Rigidbody2D>();
  enemy->addComponent<engine::BoxCollider2D>().setSize({8, 8});
  GameObject* hero = t->find("Player");
  t.frames(30, kDt);
  EXPECT_EQ(hero->parent(), t->find("Car"));
  EXPECT_EQ(enemy->parent(), t->find("Holder"));
  // Height 80 is clear of the platform, and the next frames let the separation register. The enemy
  // ends with no parent, not back under `Holder`.
  for (GameObject* o : {hero, enemy}) o->setPosition({o->position().x, 80, 0});
  t.frames(3, kDt);
  EXPECT_EQ(hero->parent(), nullptr);
  EXPECT_EQ(enemy->parent(), nullptr);
}

}  // namespace
