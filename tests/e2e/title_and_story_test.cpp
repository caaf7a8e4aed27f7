// The game from its title, by keys only, through the runner as `driftblade --headless` plays
// it: New Game, the introduction, the first rooms and the first story cutscene; and Continue
// from a saved store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/headless_play.h"

namespace {

namespace fs = std::filesystem;
using e2e::component;
using e2e::expectNoWarnings;
using e2e::object;
using nlohmann::json;

const std::string kTitle = "scene_enter";

const json& fieldsOf(const json& dump, const std::string& path, const std::string& type) {
  const json* o = object(dump, path);
  if (!o) throw std::runtime_error("no object " + path);
  return component(*o, type)->at("fields");
}
bool cutsceneShown(const json& dump) { return fieldsOf(dump, "CutManager", "CutsceneManager")["showCutscene"]; }
std::string dialogText(const json& dump) { return fieldsOf(dump, "CutManager/Dialog/Text", "Text")["text"]; }
float heroX(const json& dump) { return object(dump, "Player")->at("position")[0]; }

// New Game by keys reaches scene_00 through the introduction; scene_02's cutscene (the story's
// first) holds the hero and types its pages, ends on Space and does not come back on the next
// visit.
TEST(TitleAndStory, NewGameByKeysReachesTheRoomsAndTheFirstCutsceneOnce) {
  const std::string script = "new_game_to_first_cutscene.txt";
  {
    SCOPED_TRACE("the first room");
    const json dump = e2e::play(kTitle, script, 6.5);
    EXPECT_EQ(dump["scene"], "scene_00");
    EXPECT_EQ(dump["store"]["savedGame"], 0);
    expectNoWarnings(dump);
  }
  const std::string firstPage = "Wren: The beacon road... or what is left of it.";
  {
    SCOPED_TRACE("the cutscene types its first page while the hero is held");
    const json dump = e2e::play(kTitle, script, 15.6);
    EXPECT_EQ(dump["scene"], "scene_02");
    EXPECT_TRUE(cutsceneShown(dump));
    const std::string typed = dialogText(dump);
    EXPECT_FALSE(typed.empty());
    EXPECT_LT(typed.size(), firstPage.size());
    EXPECT_EQ(firstPage.rfind(typed, 0), 0u) << typed;
    EXPECT_EQ(heroX(dump), 32);
  }
  {
    SCOPED_TRACE("Space turned and ended it");
    const json dump = e2e::play(kTitle, script, 18);
    EXPECT_FALSE(cutsceneShown(dump));
    EXPECT_EQ(dialogText(dump), "Wren: The station lies east. If anyone still keeps the engine, they will be there.");
    EXPECT_TRUE(fieldsOf(dump, "HeroVariables", "HeroVariables")["cutscene01"]);
    EXPECT_FALSE(object(dump, "CutManager/Dialog")->at("inPlay").get<bool>());
  }
  {
    SCOPED_TRACE("back again: not shown twice");
    const json dump = e2e::play(kTitle, script, 24);
    EXPECT_EQ(dump["scene"], "scene_02");
    EXPECT_FALSE(cutsceneShown(dump));
    EXPECT_EQ(dialogText(dump), "");
    expectNoWarnings(dump);
  }
}

class TitleContinue : public testing::Test {
 protected:
  void TearDown() override { fs::remove(store_); }
  fs::path store_ = fs::temp_directory_path() / ("driftblade_title_" + std::to_string(getpid()) + ".db");
};

// Continue chosen by keys on a store with a save loads the saved room at once, at its saved
// spot, with the room's cutscene already seen.
TEST_F(TitleContinue, ContinueByKeysResumesInTheSavedRoom) {
  const json saved = e2e::play("scene_enter_demo", "knife_save_worm.txt", 18, store_.string(), "", "knife_found.json");
  ASSERT_EQ(saved["store"]["scene"], "scene_10");
  ASSERT_EQ(saved["store"]["cutscene05"], 1);

  const json dump = e2e::play(kTitle, "continue_on_title.txt", 3, store_.string());
  EXPECT_EQ(dump["scene"], "scene_10");
  const json* hero = object(dump, "Player");
  const json* spot = object(dump, "Deploy_saved");
  ASSERT_TRUE(hero && spot);
  EXPECT_EQ(hero->at("position")[0], spot->at("position")[0]);
  EXPECT_FALSE(cutsceneShown(dump));
  EXPECT_TRUE(fieldsOf(dump, "HeroVariables", "HeroVariables")["knifeShoot"]);
  expectNoWarnings(dump);
}

}  // namespace
