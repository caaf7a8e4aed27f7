// The game opens on its intro film: played headless through the runner, it shows its pictures,
// writes its log lines and gives way to the title; with the portal's page answering, a room
// further on submits its progress and the portal's token shows nowhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "e2e/headless_play.h"
#include "game/component_list.h"
#include "platform/app/runner.h"
#include "platform/sdl/screenshot.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<std::string> infoLines(const json& dump) {
  std::vector<std::string> lines;
  for (const auto& line : dump["log"])
    if (!line["text"].get<std::string>().starts_with("Video Time: ")) lines.push_back(line["text"]);
  return lines;
}

TEST(IntroFilm, PlaysFromTheProjectsFirstSceneAndGivesWayToTheTitle) {
  const json dump = e2e::play("", "", 5);
  EXPECT_EQ(dump["scene"], "scene_enter");
  const auto lines = infoLines(dump);
  const std::vector<std::string> film = {"Done Preparing Video", "Playing Video", "Done Playing Video"};
  auto at = lines.begin();
  for (const auto& want : film) {
    at = std::find(at, lines.end(), want);
    EXPECT_NE(at, lines.end()) << want;
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Preparing Video"), 0);
  e2e::expectNoWarnings(dump);
}

TEST(IntroFilm, ScreenshotMidFilmShowsTheFilmsPicture) {
  const fs::path shot = fs::temp_directory_path() / ("driftblade_intro_" + std::to_string(getpid()) + ".png");
  const std::string content = testing_support::TestWorld::defaultContentDir();
  engine::RunOptions options;
  options.headless = true;
  options.contentDir = content;
  options.scene = "scene_intro";
  options.seconds = 2;
  options.store = ":memory:";
  options.screenshotFile = shot.string();
  std::ostringstream out, err;
  ASSERT_EQ(engine::runGame(options, {game::registerComponents, content}, out, err), engine::kExitOk) << err.str();
  // The scene itself draws nothing but black: what is lit is the film's logo, letters and stars.
  std::string error;
  const auto picture = engine::loadPng(shot.string(), error);
  ASSERT_TRUE(picture) << error;
  int lit = 0, gold = 0;
  for (std::uint32_t p : picture->pixels) {
    const int r = p >> 24, g = (p >> 16) & 0xff, b = (p >> 8) & 0xff;
    lit += r + g + b > 150;
    gold += r > 150 && g > 100 && b < 120;
  }
  EXPECT_GT(lit, 300);
  EXPECT_GT(gold, 5) << "the name's letters";
  fs::remove(shot);
}

class PortalRun : public testing::Test {
 protected:
  void TearDown() override { fs::remove(store_); }
  fs::path store_ = fs::temp_directory_path() / ("driftblade_portal_" + std::to_string(getpid()) + ".db");
};

// From the intro film on a store with a save: the page answers, the film and the title pass,
// and Continue enters scene_10 (level 10, above the stored "roomID"), which submits 20.
TEST_F(PortalRun, ScriptedPageAnswerConnectsAndARoomFurtherOnSubmitsItsProgress) {
  const json saved = e2e::play("scene_enter_demo", "knife_save_worm.txt", 18, store_.string(), "", "knife_found.json");
  ASSERT_EQ(saved["store"]["scene"], "scene_10");

  const json dump = e2e::play("scene_intro", "portal_continue.txt", 6, store_.string());
  EXPECT_EQ(dump["scene"], "scene_10");
  const json* api = e2e::component(*e2e::object(dump, "ZorbitaneAPI"), "ZorbitaneAPI");
  ASSERT_NE(api, nullptr);
  const auto lines = infoLines(dump);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Connection to Zorbitane API successful."), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Sended"), lines.end());
  const json* send = e2e::component(*e2e::object(dump, "LevelDetails"), "SendProgressToZorbitane");
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send->at("fields")["progress"], 20);
  e2e::expectNoWarnings(dump);  // the statistic was not refused
  EXPECT_EQ(dump.dump().find("tok-5e1f9a7c"), std::string::npos) << "the token is in the output";
}

}  // namespace
