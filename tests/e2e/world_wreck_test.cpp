// The wreck, the world's first stretch, played from launch by keys only
// (content/scripts/world/1_wreck.txt): New Game on the title, the introduction, scene_00 to
// scene_06, the knife from its chest in scene_04, the first enemies in scene_05, the Droid
// beaten and the game saved at the terminal behind it. The store starts with an earlier
// game's save (tests/e2e/world_seeds/wreck.json), which New Game must clear: the knife and the
// story come from this play alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/headless_play.h"

namespace {

namespace fs = std::filesystem;
using e2e::component;
using e2e::object;
using nlohmann::json;

const std::string kScript = "world/1_wreck.txt";
const std::string kSeed = "wreck.json";

const json& heroVariables(const json& dump) {
  return component(*object(dump, "HeroVariables"), "HeroVariables")->at("fields");
}
bool inPlay(const json& dump, const std::string& path) {
  const json* o = object(dump, path);
  return o && o->at("inPlay").get<bool>();
}

class WorldWreck : public testing::Test {
 protected:
  json play(double seconds) {
    fs::remove(store_);
    return e2e::playFromLaunch(kScript, seconds, store_.string(), kSeed);
  }
  void TearDown() override { fs::remove(store_); }
  fs::path store_ = fs::path(testing::TempDir()) / ("driftblade_world_wreck_" + std::to_string(getpid()) + ".db");
};

TEST_F(WorldWreck, NewGameToTheDroidBeatenAndSavedBehindIt) {
  const json dump = play(101);
  ASSERT_EQ(dump["scene"], "scene_06");
  ASSERT_TRUE(inPlay(dump, "Player")) << "the hero lives through the stretch";
  EXPECT_TRUE(heroVariables(dump)["droidBossDefeated"].get<bool>());
  EXPECT_FALSE(inPlay(dump, "Boss"));
  EXPECT_FALSE(inPlay(dump, "BarrierRight"));
  EXPECT_TRUE(inPlay(dump, "Steps"));

  const json& store = dump["store"];
  EXPECT_EQ(store["savedGame"], 1);
  EXPECT_EQ(store["scene"], "scene_06");
  for (const char* key : {"foundKnife", "droidBoss", "cutscene01", "cutscene02", "cutscene03"})
    EXPECT_EQ(store[key], 1) << key;
  for (const char* key : {"doubleJump", "foundMap", "cutscene04", "deathCount"}) EXPECT_EQ(store[key], 0) << key;
  EXPECT_EQ(store["roomID"], 7) << "scene_05's exit was the last one taken";
  e2e::expectNoWarnings(dump);
}

// The knife is not in hand until the hero opens the chest in scene_04 (Up at 33.4 s); with it
// the hero clears scene_05 of the frog and the scorpion before walking on (at 46 s).
TEST_F(WorldWreck, TheKnifeComesFromItsChestAndTheFirstEnemiesFallToIt) {
  struct Moment {
    double seconds;
    const char* scene;
    bool knife;
  };
  for (const Moment& m : {Moment{33.3, "scene_04", false}, Moment{34.0, "scene_04", true}, Moment{45.9, "scene_05", true}}) {
    SCOPED_TRACE(m.seconds);
    const json dump = play(m.seconds);
    ASSERT_EQ(dump["scene"], m.scene);
    EXPECT_EQ(heroVariables(dump)["knifeShoot"].get<bool>(), m.knife);
    EXPECT_EQ(dump["store"]["foundKnife"], 0) << "New Game cleared the old save; nothing is saved yet";
    if (m.scene == std::string("scene_04")) {
      EXPECT_EQ(inPlay(dump, "ChestKnife/Chest"), !m.knife) << "the opened chest is drawn no more";
    } else {
      EXPECT_TRUE(inPlay(dump, "Player"));
      EXPECT_TRUE(e2e::named(dump, "Frog").empty());
      EXPECT_TRUE(e2e::named(dump, "Scorpion").empty());
    }
  }
}

}  // namespace
