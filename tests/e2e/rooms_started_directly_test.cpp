// Rooms started on their own (`driftblade --headless --scene ...`) behave as in play: the game
// state "HeroVariables" is made at launch, before the room, so its terminals, saves and chests
// have it to work with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/headless_play.h"
#include "support/test_world.h"

namespace {

using e2e::component;
using e2e::expectNoWarnings;
using e2e::named;
using e2e::object;
using e2e::play;
using nlohmann::json;

bool inPlay(const json& dump, const std::string& path) {
  const json* o = object(dump, path);
  return o && o->at("inPlay").get<bool>();
}

// Every scene of the content, the titles included, starts with one persistent game state (the
// one made at launch) and without a warning: no button or reference misses its receiver.
TEST(RoomsStartedDirectly, EveryRoomHasTheOneGameStateMadeAtLaunch) {
  namespace fs = std::filesystem;
  int rooms = 0;
  for (auto& file : fs::directory_iterator(testing_support::TestWorld::defaultContentDir() + "/scenes")) {
    const std::string scene = file.path().stem().string();
    SCOPED_TRACE(scene);
    const json dump = play(scene, "", 0.1);
    const auto states = named(dump, "HeroVariables");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]->at("path"), "HeroVariables");
    EXPECT_TRUE(states[0]->at("persistent").get<bool>());
    expectNoWarnings(dump);
    ++rooms;
  }
  EXPECT_GT(rooms, 0);
}

// The door terminal of scene_15, past the room's story cutscene: Up sets the door's flag on the
// game state, the info bar says so, and the door opens and gives way to the open doorway.
TEST(RoomsStartedDirectly, TheDoorTerminalOfScene15OpensTheDoor) {
  const json shut = play("scene_15", "", 6.5);
  EXPECT_TRUE(inPlay(shut, "Door"));
  EXPECT_FALSE(inPlay(shut, "DoorOpen"));
  EXPECT_TRUE(inPlay(shut, "CutManager/Dialog")) << "the story cutscene waits for its reader";

  const json dump = play("scene_15", "open_door.txt", 6.5);
  EXPECT_EQ(component(*object(dump, "HeroVariables"), "HeroVariables")->at("fields")["door01"], true);
  EXPECT_FALSE(inPlay(dump, "Door"));
  EXPECT_TRUE(inPlay(dump, "DoorOpen"));
  expectNoWarnings(dump);

  const json shown = play("scene_15", "open_door.txt", 4.5);
  ASSERT_TRUE(inPlay(shown, "InfoBar/Info"));
  EXPECT_EQ(component(*object(shown, "InfoBar/Info/Label"), "Text")->at("fields")["text"], "Door unlocked");
}

// The save terminal of scene_10 saves the room it stands in and shows the save bar.
TEST(RoomsStartedDirectly, TheSaveTerminalOfScene10SavesTheRoom) {
  const json dump = play("scene_10", "save_here.txt", 5);
  EXPECT_EQ(dump["store"]["scene"], "scene_10");
  EXPECT_EQ(dump["store"]["savedGame"], 1);
  EXPECT_TRUE(inPlay(dump, "InfoBar/Saved"));
  expectNoWarnings(dump);
}

}  // namespace
