// The ship stretch of the world played as a player plays it: Continue on the title into
// scene_48 (the store seeded with what the lift stretch leaves), through the sky ship's nine
// rooms and both lifts, to the save at the terminal of scene_67; then a Continue on that store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/headless_play.h"

namespace {

namespace fs = std::filesystem;
using e2e::component;
using e2e::expectNoWarnings;
using e2e::object;
using nlohmann::json;

const json& heroVariables(const json& dump) {
  static const json none = json::object();
  const json* state = object(dump, "HeroVariables");
  return state ? component(*state, "HeroVariables")->at("fields") : none;
}

// The hero, wherever it is parented (standing on a lift car makes it the car's child).
const json* hero(const json& dump) {
  for (auto& o : dump["objects"])
    if (o["name"] == "Player" && o["tag"] == "Player") return &o;
  return nullptr;
}

TEST(WorldShip, PlaysFromTheSaveInScene48ToTheSaveBesideTheUpperLiftAndContinuesThere) {
  const fs::path store = fs::temp_directory_path() / ("driftblade_world_ship_" + std::to_string(getpid()) + ".db");
  fs::remove(store);
  {
    SCOPED_TRACE("the stretch");
    const json dump = e2e::playFromLaunch("world/5_ship.txt", 62, store.string(), "ship.json");
    EXPECT_EQ(dump["scene"], "scene_67");
    const json& saved = dump["store"];
    EXPECT_EQ(saved["scene"], "scene_67");
    EXPECT_EQ(saved["savedGame"], 1);
    EXPECT_EQ(saved["secondExtraLive"], 1);
    for (const char* kept : {"foundKnife", "doubleJump", "wallSlide", "foundMap", "firstExtraLive", "door01",
                             "oceanView", "droidBoss", "beeBoss", "cutscene14"})
      EXPECT_EQ(saved[kept], 1) << kept;
    EXPECT_EQ(saved["killCount"], 12) << "the worm of scene_31 counts";
    EXPECT_EQ(saved["deathCount"], 0);
    // Never hurt on the way: no damage time was ever taken, and the lives are full.
    const json& state = heroVariables(dump);
    EXPECT_EQ(state["lastDamageTime"], 0.0);
    EXPECT_EQ(state["lives"], state["max_lives"]);
    expectNoWarnings(dump);
  }
  {
    SCOPED_TRACE("continue");
    const json dump = e2e::play("scene_enter", "continue_on_title.txt", 3, store.string());
    EXPECT_EQ(dump["scene"], "scene_67");
    const json* wren = hero(dump);
    const json* spot = object(dump, "Deploy_saved");
    ASSERT_NE(wren, nullptr);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ((*wren)["position"][0], (*spot)["position"][0]);
    EXPECT_TRUE(heroVariables(dump)["secondExtraLive"].get<bool>());
    expectNoWarnings(dump);
  }
  fs::remove(store);
}

}  // namespace
