// The lift stretch of the world played as a player plays it: Continue on the title (saved in
// scene_40), the wall slide chest of scene_43, the shaft of scene_44 climbed by wall jumps, the lift
// from scene_46 to scene_47, the crossing to the sky ship (scene_cutscene_2), scene_18, scene_45,
// and the save in scene_48.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/headless_play.h"

namespace {

using nlohmann::json;

TEST(WorldLift, PlaysFromTheCliffToTheSaveOnTheSkyShip) {
  const std::string store = testing::TempDir() + "world_lift_" + std::to_string(getpid()) + ".db";
  const json dump = e2e::playFromLaunch("world/4_lift.txt", 74, store, "lift.json");
  ASSERT_TRUE(dump.contains("store"));
  EXPECT_EQ(dump["scene"], "scene_48");

  const json& saved = dump["store"];
  EXPECT_EQ(saved["scene"], "scene_48");
  EXPECT_EQ(saved["savedGame"], 1);
  for (const char* key : {"wallSlide", "cutscene13", "cutscene14"}) EXPECT_EQ(saved.value(key, 0), 1) << key;
  // What the stretch started with is saved again.
  for (const char* key : {"foundKnife", "doubleJump", "foundMap", "firstExtraLive", "cutscene12", "door01", "oceanView",
                          "droidBoss", "beeBoss"})
    EXPECT_EQ(saved.value(key, 0), 1) << key;
  EXPECT_EQ(saved["deathCount"], 0) << "the hero never dies on the way";
  EXPECT_EQ(saved["killCount"], 11) << "the worms of scene_43 and scene_44 (the bat is not counted)";

  const auto heroes = e2e::named(dump, "Player");
  ASSERT_EQ(heroes.size(), 1u);
  const json* terminal = e2e::object(dump, "SaveTerminal");
  ASSERT_NE(terminal, nullptr);
  EXPECT_NEAR((*heroes[0])["position"][0].get<float>(), (*terminal)["position"][0].get<float>(), 8);
  e2e::expectNoWarnings(dump);
  std::filesystem::remove(store);
}

}  // namespace
