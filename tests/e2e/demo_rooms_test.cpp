// The demo content played end to end through the runner, as `driftblade --headless` plays it:
// from the title stand-in "scene_enter" into the rooms, with the input scripts of
// content/scripts/, and judged by the dump.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "e2e/headless_play.h"

namespace {

using nlohmann::json;

const std::string kStartScene = "scene_enter";

json play(const std::string& script, double seconds) { return e2e::play(kStartScene, script, seconds); }
using e2e::component;
using e2e::expectNoWarnings;
using e2e::object;

int countNamed(const json& dump, const std::string& name) {
  int n = 0;
  for (auto& o : dump["objects"]) n += o["name"] == name ? 1 : 0;
  return n;
}

// The room, the hero's marker, "roomID" and the music that a visit leaves.
void expectVisit(const json& dump, const std::string& scene, const std::string& marker, int roomID,
                 const std::string& track, float volume) {
  EXPECT_EQ(dump["scene"], scene);
  const json* hero = object(dump, "Player");
  const json* spot = object(dump, marker);
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(spot, nullptr);
  // Placed on the marker, then resting on the floor: at most a physics slop lower.
  EXPECT_NEAR(hero->at("position")[0].get<float>(), spot->at("position")[0].get<float>(), 0.01f);
  EXPECT_NEAR(hero->at("position")[1].get<float>(), spot->at("position")[1].get<float>(), 0.5f);
  EXPECT_EQ(dump["store"]["roomID"], roomID);
  const json* music = object(dump, "HeroVariables/Music");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->at("persistent").get<bool>());
  const json& source = component(*music, "AudioSource")->at("fields");
  EXPECT_EQ(source["clip"], track);
  EXPECT_TRUE(source["playing"].get<bool>());
  EXPECT_NEAR(source["volume"].get<float>(), volume, 1e-4f);
}

// The title's "bg04" gives way to "bg01" in scene_01 (its row: bg01, fading in, already at
// full volume); scene_00 has no row of its own, so the music carries on into it unchanged.
// The doorway between the rooms writes "roomID" 2: one above scene_01's number (its left
// entry, Deploy_1), two above scene_00's (its right entry, Deploy_2).
TEST(DemoRooms, TheHeroWalksThroughAnExitIntoTheNextRoomAndBack) {
  {
    SCOPED_TRACE("through the exit");
    const json dump = play("walk_exit_and_back.txt", 12);
    expectVisit(dump, "scene_01", "Deploy_1", 2, "bg01", 1);
    expectNoWarnings(dump);
  }
  {
    SCOPED_TRACE("and back");
    const json dump = play("walk_exit_and_back.txt", 15);
    expectVisit(dump, "scene_00", "Deploy_2", 2, "bg01", 1);
    std::vector<std::string> placements;
    for (auto& line : dump["log"])
      if (line["object"] == "Player") placements.push_back(line["text"]);
    EXPECT_EQ(placements, (std::vector<std::string>{"0 | 0", "2 | 1", "2 | 0"}));
  }
}

TEST(DemoRooms, TouchingSpikesWithOneLifeBurstsTheHeroAndShowsTheRestartButtons) {
  const json dump = play("touch_spikes.txt", 9);
  EXPECT_EQ(dump["scene"], "scene_00");
  EXPECT_EQ(dump["store"]["deathCount"], 1);
  EXPECT_EQ(object(dump, "Player"), nullptr);
  EXPECT_EQ(countNamed(dump, "PlayerPart"), 8);
  // The damage explosion has played to its last frame and gone.
  EXPECT_EQ(countNamed(dump, "Explosion"), 0);
  const json* buttons = object(dump, "RestartGUI/Buttons");
  ASSERT_NE(buttons, nullptr);
  EXPECT_TRUE(buttons->at("inPlay").get<bool>());
  for (auto* name : {"RestartGUI/Buttons/RestartButton", "RestartGUI/Buttons/QuitButton"}) {
    const json* button = object(dump, name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->at("inPlay").get<bool>()) << name;
  }
  const json& variables = component(*object(dump, "HeroVariables"), "HeroVariables")->at("fields");
  EXPECT_EQ(variables["lives"], 0);
  const json& music = component(*object(dump, "HeroVariables/Music"), "AudioSource")->at("fields");
  EXPECT_EQ(music["volume"], 0);
  expectNoWarnings(dump);
}

}  // namespace
