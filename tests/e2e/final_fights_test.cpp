// The Mutant's and the duel boss's fights played end to end through the runner, keys only:
// each room started on its own on a store that holds the knife, fought to the boss's defeat,
// ends in the scene its fade leads to, with the defeat flag and the kills it leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/headless_play.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;
using e2e::component;
using e2e::object;
using nlohmann::json;

struct Fight {
  const char* scene;
  const char* script;
  double seconds;
  const char* endsIn;
  const char* defeatFlag;  // on HeroVariables; empty: none
  bool cellsKilled;        // the Mutant's Cells, knifed before it falls, count as kills
};

const Fight kFights[] = {
    {"scene_50", "mutant_fight.txt", 120, "scene_51", "mutantBossDefeated", true},
    // "Scene_credits" is the credits screen "scene_credits": scenes are found ignoring case.
    {"scene_56", "duel_fight.txt", 120, "scene_credits", "", false},
};

class FinalFight : public testing::TestWithParam<Fight> {
 protected:
  void SetUp() override {
    engine::Log log;
    auto store = engine::KeyValueStore::open(store_.string(), log);
    store->setInt("foundKnife", 1);
    store->commitFrame();
  }
  void TearDown() override { fs::remove(store_); }

  fs::path store_ = fs::temp_directory_path() / ("driftblade_final_" + std::to_string(getpid()) + ".db");
};

TEST_P(FinalFight, KnivesBeatTheBossAndItsFadeLeadsOn) {
  const Fight& f = GetParam();
  const json dump = e2e::play(f.scene, f.script, f.seconds, store_.string());
  ASSERT_EQ(dump["scene"], f.endsIn);
  const json& variables = component(*object(dump, "HeroVariables"), "HeroVariables")->at("fields");
  if (*f.defeatFlag) {
    EXPECT_TRUE(variables[f.defeatFlag].get<bool>()) << f.defeatFlag;
  }
  EXPECT_FALSE(dump["store"].contains("mutantBossDefeated")) << "no save keeps the Mutant's defeat";
  const int kills = dump["store"].value("killCount", 0);
  if (f.cellsKilled)
    EXPECT_GE(kills, 1) << "the Cell that drifted in was knifed";
  else
    EXPECT_EQ(kills, 0) << "a boss is no kill";
}

INSTANTIATE_TEST_SUITE_P(Rooms, FinalFight, testing::ValuesIn(kFights),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
