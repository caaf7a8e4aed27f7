// The sky gardens played as a player plays them: Continue on the title into the Bee's hive
// (scene_19, saved after the Bee), through the door of scene_15, the gardens and the tower, the
// keeper's quarters, the beacon hall up to the ocean lookout and back down across its light
// bridge, to the save terminal under the cliff of scene_40.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "e2e/headless_play.h"

namespace {

using e2e::component;
using e2e::object;
using nlohmann::json;

TEST(WorldGardens, FromTheHiveToTheSaveUnderTheCliff) {
  const std::string store = testing::TempDir() + "world_gardens_" + std::to_string(getpid()) + ".db";
  std::filesystem::remove(store);
  const json dump = e2e::playFromLaunch("world/3_gardens.txt", 98, store, "gardens.json");
  ASSERT_FALSE(dump.is_null());

  EXPECT_EQ(dump["scene"], "scene_40");
  const json& saved = dump["store"];
  EXPECT_EQ(saved["scene"], "scene_40") << "saved at the terminal under the cliff";
  EXPECT_EQ(saved["savedGame"], 1);
  EXPECT_EQ(saved["roomID"], 41) << "came in from the beacon hall";
  // What the stretch sets: the door of scene_15, the story of the gardens (the sealed door, the
  // breach, the keeper's log, the ocean, the hall remembering it, the cliff) and the ocean view.
  for (const char* key : {"door01", "cutscene07", "cutscene08", "cutscene09", "cutscene10", "cutscene11", "cutscene12",
                          "oceanView"})
    EXPECT_EQ(saved.value(key, 0), 1) << key;
  // What the caves left stays: the abilities, the bosses, and a hero who never fell.
  for (const char* key : {"foundKnife", "doubleJump", "foundMap", "firstExtraLive", "droidBoss", "beeBoss", "door02"})
    EXPECT_EQ(saved.value(key, 0), 1) << key;
  EXPECT_NE(saved.value("wallSlide", 0), 1) << "the wall slide lies ahead, in scene_43";
  EXPECT_EQ(saved["deathCount"], 0);
  EXPECT_EQ(saved["killCount"], 6) << "the caves' five and the worm of scene_21";

  const json& hero = component(*object(dump, "HeroVariables"), "HeroVariables")->at("fields");
  EXPECT_EQ(hero["lives"], hero["max_lives"]) << "the save refills the lives";
  EXPECT_EQ(hero["max_lives"], 2);
  e2e::expectNoWarnings(dump);
  std::filesystem::remove(store);
}

}  // namespace
