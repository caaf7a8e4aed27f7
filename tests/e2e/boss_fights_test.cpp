// The Droid's and the Bee's fights played end to end through the runner, keys only: each arena
// started on its own on a store that holds the knife (and the Droid room's story seen), fought
// to the boss's defeat and saved at the terminal behind it; a continue on that store then finds
// the arena rebuilt as beaten.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/headless_play.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;
using e2e::component;
using e2e::expectNoWarnings;
using e2e::object;
using nlohmann::json;

struct Fight {
  const char* scene;
  const char* script;
  double seconds;
  std::vector<const char*> defeatKeys;                // stored by the save after the fight
  std::vector<const char*> defeatFlags;               // on HeroVariables
  std::vector<const char*> goneAfterTheFight;         // the boss, its walls or doors
  std::vector<const char*> thereAfterTheFight;        // what the defeat opens
  std::vector<const char*> goneOnAContinue;           // the room rule's work on a later visit
};

const Fight kFights[] = {
    {"scene_06", "droid_fight.txt", 52, {"droidBoss"}, {"droidBossDefeated"},
     {"Boss", "BarrierLeft", "BarrierRight", "BrokenGirders"}, {"Steps"},
     {"Boss", "BossTrigger", "BarrierLeft", "BarrierRight", "BrokenGirders"}},
    {"scene_19", "bee_fight.txt", 50, {"beeBoss", "door02"}, {"beeBossDefeated", "door02"}, {"Boss", "Door"},
     {"DoorOpen"}, {"Boss", "BossTrigger", "Door"}},
};

bool inPlay(const json& dump, const std::string& path) {
  const json* o = object(dump, path);
  return o && o->at("inPlay").get<bool>();
}

class BossFight : public testing::TestWithParam<Fight> {
 protected:
  void SetUp() override {
    engine::Log log;
    auto store = engine::KeyValueStore::open(store_.string(), log);
    store->setInt("foundKnife", 1);
    store->setInt("cutscene03", 1);  // the Droid's room tells its story only on a first visit
    store->commitFrame();
  }
  void TearDown() override { fs::remove(store_); }

  fs::path store_ = fs::temp_directory_path() / ("driftblade_boss_" + std::to_string(getpid()) + ".db");
};

TEST_P(BossFight, KnivesBeatTheBossTheSaveKeepsItAndAContinueFindsTheArenaRebuilt) {
  const Fight& f = GetParam();
  {
    SCOPED_TRACE("the fight and the save");
    const json dump = e2e::play(f.scene, f.script, f.seconds, store_.string());
    ASSERT_EQ(dump["scene"], f.scene);
    ASSERT_TRUE(inPlay(dump, "Player")) << "the hero lives through the fight";
    const json& variables = component(*object(dump, "HeroVariables"), "HeroVariables")->at("fields");
    for (const char* flag : f.defeatFlags) EXPECT_TRUE(variables[flag].get<bool>()) << flag;
    for (const char* gone : f.goneAfterTheFight) EXPECT_FALSE(inPlay(dump, gone)) << gone;
    for (const char* there : f.thereAfterTheFight) EXPECT_TRUE(inPlay(dump, there)) << there;
    const json* hero = object(dump, "Player");
    EXPECT_FALSE(component(*hero, "Walk")->at("fields")["holdOn"].get<bool>()) << "freed after the last blast";
    EXPECT_EQ(dump["store"]["scene"], f.scene);
    for (const char* key : f.defeatKeys) EXPECT_EQ(dump["store"][key], 1) << key;
    expectNoWarnings(dump);
  }
  {
    SCOPED_TRACE("a continue on that store");
    const json dump = e2e::play(f.scene, "continue_in_arena.txt", 1, store_.string());
    for (const char* gone : f.goneOnAContinue) EXPECT_FALSE(inPlay(dump, gone)) << gone;
    for (const char* there : f.thereAfterTheFight) EXPECT_TRUE(inPlay(dump, there)) << there;
    const json* hero = object(dump, "Player");
    const json* spot = object(dump, "Deploy_saved");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(spot, nullptr);
    EXPECT_NEAR(hero->at("position")[0].get<float>(), spot->at("position")[0].get<float>(), 0.01f);
    EXPECT_FALSE(component(*hero, "Walk")->at("fields")["holdOn"].get<bool>());
    expectNoWarnings(dump);
  }
}

INSTANTIATE_TEST_SUITE_P(Arenas, BossFight, testing::ValuesIn(kFights));

}  // namespace
