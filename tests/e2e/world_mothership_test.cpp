// The mothership stretch played as a player plays it: from launch, the title's Continue into
// scene_67 (seeded with what the ship stretch saves), through the Mutant, the first trigger and
// the duel to the credits, keys only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/headless_play.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool contentHasScene(const std::string& name) {
  const fs::path scenes = fs::path(testing_support::TestWorld::defaultContentDir()) / "scenes";
  return fs::exists(scenes / (name + ".tmj")) || fs::exists(scenes / (name + ".json"));
}

TEST(WorldMothership, FromTheContinueInScene67ToTheCreditsWithNoContinueBetween) {
  if (!contentHasScene("scene_67")) GTEST_SKIP() << "scene_67, where this stretch starts, comes with the ship's rooms";
  const fs::path store = fs::temp_directory_path() / ("driftblade_world_mothership_" + std::to_string(getpid()) + ".db");
  fs::remove(store);
  const json dump = e2e::playFromLaunch("world/6_mothership.txt", 328, store.string(), "mothership.json");
  fs::remove(store);
  ASSERT_EQ(dump["scene"], "scene_credits") << "the duel's fade leads to \"Scene_credits\", found ignoring case";

  const json& hero = e2e::component(*e2e::object(dump, "HeroVariables"), "HeroVariables")->at("fields");
  EXPECT_TRUE(hero["mutantBossDefeated"].get<bool>());
  EXPECT_TRUE(hero["firstTriggerActive"].get<bool>());
  EXPECT_TRUE(hero["cutscene_fin"].get<bool>()) << "the final cutscene was seen";
  const json* cast = e2e::object(dump, "Credits/Cast");
  ASSERT_NE(cast, nullptr);
  EXPECT_TRUE(cast->at("active").get<bool>()) << "the credits show the cast once the final cutscene was seen";

  // The save in scene_59, the last terminal before the engine room, keeps the story so far; the
  // Mutant's defeat is never saved, which is why no Continue comes between it and the credits.
  const json& saved = dump["store"];
  EXPECT_EQ(saved["scene"], "scene_59");
  for (const char* key : {"firstTrigger", "cutscene15", "cutscene16", "foundKnife", "doubleJump", "secondExtraLive"})
    EXPECT_EQ(saved.value(key, 0), 1) << key;
  EXPECT_FALSE(saved.contains("mutantBossDefeated"));
  EXPECT_GT(saved.value("killCount", 0), 24) << "the cells on the way were knifed";
  EXPECT_EQ(saved.value("deathCount", 0), 1) << "the hero never died on the way";

  // The first trigger's story scene fades back to scene_54 once: Up at the terminal after the
  // trigger is raised does not play it again.
  int backToTheTerminal = 0;
  for (const json& line : dump["log"])
    if (line["object"] == "FadeCanvas" && line["text"] == "scene_54") ++backToTheTerminal;
  EXPECT_EQ(backToTheTerminal, 1);
  e2e::expectNoWarnings(dump);
}

}  // namespace
