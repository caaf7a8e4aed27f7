// A save and a kill played end to end through the runner, as `driftblade --headless` plays
// them, on one store file: the first run, on a store that holds the knife, saves and kills the
// worm in scene_10; the second continues from what the first left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/headless_play.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The demo title: New game and Continue, then its fade into scene_10.
const std::string kTitleScene = "scene_enter_demo";
// The knife is found in scene_04, long before; the store says so.
const std::string kKnifeFound = "knife_found.json";

class PickupsAndSaving : public testing::Test {
 protected:
  void TearDown() override { fs::remove(store_); }

  // One headless run of `seconds` on the fixture's store file, with the keys of a seed written
  // first; the dump it writes.
  json play(const std::string& script, double seconds, const std::string& storeSeed = "") {
    return e2e::play(kTitleScene, script, seconds, store_.string(), "", storeSeed);
  }

  fs::path store_ = fs::temp_directory_path() / ("driftblade_saving_" + std::to_string(getpid()) + ".db");
};

using e2e::component;
using e2e::expectNoWarnings;
using e2e::object;

int wormLives(const json& dump) {
  const json* worm = object(dump, "Worm");
  return worm ? component(*worm, "WormVariables")->at("fields")["lives"].get<int>() : 0;
}

// Each knife takes one of the worm's three lives; the third blows it up and counts the kill.
TEST_F(PickupsAndSaving, EachKnifeTakesOneOfTheWormsThreeLives) {
  const struct {
    double seconds;
    int lives;
    int killCount;
  } cases[] = {{10.2, 3, 0}, {10.9, 2, 0}, {11.4, 1, 0}, {12.0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    fs::remove(store_);
    const json dump = play("knife_save_worm.txt", c.seconds, kKnifeFound);
    EXPECT_EQ(dump["scene"], "scene_10");
    EXPECT_EQ(wormLives(dump), c.lives);
    EXPECT_EQ(dump["store"]["killCount"], c.killCount);
  }
}

// The terminal, the worm and the exit leave their marks in the store; Continue on that store
// brings the hero back to the terminal's room at "Deploy_saved", knife in hand.
TEST_F(PickupsAndSaving, AContinueAfterTheSaveResumesAtTheSavedSpotWithTheKnife) {
  {
    SCOPED_TRACE("save, worm and away");
    const json dump = play("knife_save_worm.txt", 18, kKnifeFound);
    EXPECT_EQ(dump["scene"], "scene_11");
    const json& store = dump["store"];
    EXPECT_EQ(store["foundKnife"], 1);
    EXPECT_EQ(store["savedGame"], 1);
    EXPECT_EQ(store["scene"], "scene_10");
    EXPECT_EQ(store["killCount"], 1);
    EXPECT_EQ(store["deathCount"], 0);
    expectNoWarnings(dump);
  }
  {
    SCOPED_TRACE("continue");
    const json dump = play("continue_saved.txt", 8);
    EXPECT_EQ(dump["scene"], "scene_10");
    const json* hero = object(dump, "Player");
    const json* spot = object(dump, "Deploy_saved");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(spot, nullptr);
    EXPECT_NEAR(hero->at("position")[0].get<float>(), spot->at("position")[0].get<float>(), 0.01f);
    EXPECT_NEAR(hero->at("position")[1].get<float>(), spot->at("position")[1].get<float>(), 0.5f);
    const json& variables = component(*object(dump, "HeroVariables"), "HeroVariables")->at("fields");
    EXPECT_TRUE(variables["knifeShoot"].get<bool>());
    EXPECT_FALSE(variables["savedGame"].get<bool>());  // spent on the placement
    EXPECT_TRUE(component(*hero, "HeroAbilityes")->at("fields")["knifeShoot"].get<bool>());
    EXPECT_TRUE(object(dump, "Player/Gun")->at("inPlay").get<bool>());
    // Continue keeps the record and starts the next entry afresh.
    EXPECT_EQ(dump["store"]["killCount"], 1);
    EXPECT_EQ(dump["store"]["roomID"], 0);
    expectNoWarnings(dump);
  }
}

}  // namespace
