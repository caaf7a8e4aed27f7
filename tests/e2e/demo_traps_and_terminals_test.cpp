// The demo rooms of the shooters, the elevator and the watching terminal, each played on its
// own through the runner, as `driftblade --headless --scene ...` plays it, and judged by the dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/headless_play.h"

namespace {

using nlohmann::json;

using e2e::named;
using e2e::object;
using e2e::play;

float x(const json& o) { return o["position"][0].get<float>(); }
float y(const json& o) { return o["position"][1].get<float>(); }

using e2e::expectNoWarnings;

// Every 3 s each dragon head shoots from its own side: "DragonRight" on the left wall to the
// right, "DragonLeft" on the right wall to the left, in lanes above the standing hero (a laser's
// beam ends an arrow, so they are seen early in their flight).
TEST(DemoTrapsAndTerminals, TheDragonPairShootsAcrossTheRoomFromBothSides) {
  const json dump = play("scene_17", "", 3.1);
  const auto arrows = named(dump, "Arrow");
  ASSERT_EQ(arrows.size(), 2u);
  const json* fromLeftWall = y(*arrows[0]) == 34 ? arrows[0] : arrows[1];
  const json* fromRightWall = fromLeftWall == arrows[0] ? arrows[1] : arrows[0];
  EXPECT_EQ(y(*fromRightWall), 50);
  // 0.1 s of flight at 200 units per second from the muzzles 16 units off the heads.
  EXPECT_NEAR(x(*fromLeftWall), 14 + 16 + 20, 4);
  EXPECT_NEAR(x(*fromRightWall), 226 - 16 - 20, 4);
  EXPECT_TRUE(object(dump, "Player")->at("inPlay").get<bool>());
  expectNoWarnings(dump);
}

TEST(DemoTrapsAndTerminals, TheLaserBeamComesOnAfterItsDelay) {
  EXPECT_FALSE(object(play("scene_17", "", 0.5), "Laser/Beam")->at("inPlay").get<bool>());
  EXPECT_TRUE(object(play("scene_17", "", 6), "Laser/Beam")->at("inPlay").get<bool>());
}

// Past the room's story cutscene, the terminal beside the car calls the elevator; the hero rides
// it to the stop, and the car's exit brings it into scene_47, onto that room's car.
TEST(DemoTrapsAndTerminals, TheElevatorCarriesTheHeroUpAndOnToTheNextRoom) {
  {
    SCOPED_TRACE("riding");
    const json dump = play("scene_46", "ride_elevator.txt", 5.5);
    const json* hero = object(dump, "Elevator/Player");
    ASSERT_NE(hero, nullptr) << "the hero rides as the car's child";
    EXPECT_GT(y(*hero), y(*object(dump, "Elevator")));
    EXPECT_GT(y(*object(dump, "Elevator")), 30);
  }
  {
    SCOPED_TRACE("arrived");
    const json dump = play("scene_46", "ride_elevator.txt", 9.5);
    EXPECT_EQ(dump["scene"], "scene_47");
    EXPECT_EQ(dump["store"]["roomID"], 48);
    const auto heroes = named(dump, "Player");  // standing on scene_47's car, so its child
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_NEAR(x(*heroes[0]), x(*object(dump, "Deploy_1")), 0.01f);
    expectNoWarnings(dump);
  }
}

TEST(DemoTrapsAndTerminals, TheWatchingTerminalOpensItsEyeAndWarpsTheHero) {
  const json watching = play("scene_58", "watching_terminal.txt", 4.5);
  EXPECT_EQ(watching["scene"], "scene_58");
  const json* terminal = object(watching, "SwitchTerminal");
  ASSERT_NE(terminal, nullptr);
  int eye = -1;
  for (auto& c : terminal->at("components"))
    if (c["type"] == "Animator") eye = c["fields"]["parameters"][0]["value"].get<int>();
  EXPECT_EQ(eye, 1);  // "AnimState" 1: the eye is open
  EXPECT_EQ(play("scene_58", "watching_terminal.txt", 8)["scene"], "scene_59");
}

}  // namespace
