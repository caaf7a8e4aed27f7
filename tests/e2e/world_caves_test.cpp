// The caves played from launch as a player plays them, keys only: the title's Continue on the
// store the wreck leaves (the Droid beaten, the knife found, saved in scene_06), then scene_07
// to scene_19, finding the double jump, the first extra life and the map, beating the Bee and
// saving at the hive's terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/headless_play.h"

namespace {

namespace fs = std::filesystem;
using e2e::component;
using e2e::object;
using nlohmann::json;

class WorldCaves : public testing::Test {
 protected:
  void TearDown() override { fs::remove(store_); }
  fs::path store_ = fs::temp_directory_path() / ("driftblade_world_caves_" + std::to_string(getpid()) + ".db");
};

TEST_F(WorldCaves, FromTheDroidsSaveToTheBeeBeatenAndSavedInTheHive) {
  const json dump = e2e::playFromLaunch("world/2_caves.txt", 180, store_.string(), "caves.json");
  ASSERT_EQ(dump["scene"], "scene_19");
  const json* hero = object(dump, "Player");
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->at("inPlay").get<bool>());

  const json& variables = component(*object(dump, "HeroVariables"), "HeroVariables")->at("fields");
  for (const char* flag : {"knifeShoot", "doubleJump", "gameMap", "firstExtraLive", "droidBossDefeated", "beeBossDefeated",
                           "door02", "cutscene04", "cutscene05", "cutscene06"})
    EXPECT_TRUE(variables[flag].get<bool>()) << flag;
  EXPECT_EQ(variables["lives"], 2) << "the extra life found, none lost";

  // The save at the hive's terminal holds every find and story mark of the stretch.
  const json& store = dump["store"];
  EXPECT_EQ(store["scene"], "scene_19");
  EXPECT_EQ(store["savedGame"], 1);
  for (const char* key : {"foundKnife", "doubleJump", "foundMap", "firstExtraLive", "droidBoss", "beeBoss", "door02",
                          "cutscene04", "cutscene05", "cutscene06"})
    EXPECT_EQ(store[key], 1) << key;
  EXPECT_EQ(store["deathCount"], 0);
  EXPECT_GT(store["killCount"].get<int>(), 3) << "the worms fell on the way";
  e2e::expectNoWarnings(dump);
}

}  // namespace
