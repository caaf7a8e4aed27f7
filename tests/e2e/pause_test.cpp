// A pause in play: the input script opens the pause panel with Escape, chooses Resume by keys
// and plays on; the room then stands exactly where the same play without the pause leaves it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/headless_play.h"
#include "game/component_list.h"
#include "platform/app/runner.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The same play as content/scripts/pause_and_resume.txt, one second earlier after the pause.
constexpr const char* kWithoutPause = R"(0 key right down
0.8 key space down
1.0 key space up
1.5 key right up
)";

// What the game holds, leaving out the pause panel and the frame numbers (the pause ran frames).
json withoutThePanel(const json& dump) {
  json objects = json::array();
  for (const auto& o : dump["objects"])
    if (o["path"].get<std::string>().rfind("PauseMenu", 0) != 0) objects.push_back(o);
  json log = json::array();
  for (auto line : dump["log"]) {
    line.erase("frame");
    log.push_back(line);
  }
  return {{"time", dump["time"]}, {"scene", dump["scene"]}, {"store", dump["store"]}, {"objects", objects}, {"log", log}};
}

// A headless run of the first room with a script given as text.
json playScript(const std::string& script, double seconds) {
  const std::string content = testing_support::TestWorld::defaultContentDir();
  const fs::path base = fs::temp_directory_path() / ("driftblade_pause_" + std::to_string(getpid()));
  std::ofstream(base.string() + ".txt") << script;
  engine::RunOptions options;
  options.headless = true;
  options.contentDir = content;
  options.scene = "scene_00";
  options.seconds = seconds;
  options.inputFile = base.string() + ".txt";
  options.store = ":memory:";
  options.dumpFile = base.string() + ".json";
  std::ostringstream out, err;
  EXPECT_EQ(engine::runGame(options, {game::registerComponents, content}, out, err), engine::kExitOk) << err.str();
  json dump = json::parse(std::ifstream(options.dumpFile), nullptr, false);
  fs::remove(base.string() + ".txt");
  fs::remove(options.dumpFile);
  return dump;
}

}  // namespace

TEST(PauseInPlay, ResumeCarriesOnAsIfThePauseNeverHappened) {
  const json paused = e2e::play("scene_00", "pause_and_resume.txt", 3.0);
  const json plain = playScript(kWithoutPause, 2.0);
  ASSERT_FALSE(paused.empty());
  EXPECT_FALSE(paused["quitRequested"].get<bool>());
  EXPECT_NEAR(paused["time"].get<double>(), 2.0, 1e-6);  // the pause's second is not game time
  EXPECT_GT(paused["frameCount"].get<long>(), plain["frameCount"].get<long>());
  const json* panel = e2e::object(paused, "PauseMenu/Panel");
  ASSERT_TRUE(panel);
  EXPECT_FALSE((*panel)["active"].get<bool>());
  // The hero walked and jumped on after the pause.
  const json* hero = e2e::object(paused, "Player");
  const json* heroPlain = e2e::object(plain, "Player");
  ASSERT_TRUE(hero && heroPlain);
  EXPECT_GT((*hero)["position"][0].get<double>(), 40.0);
  EXPECT_EQ(withoutThePanel(paused), withoutThePanel(plain));
  e2e::expectNoWarnings(paused);
}


TEST(PauseInPlay, TouchPlayPausesWithItsOwnButton) {
  const json dump = e2e::play("scene_00", "touch_pause.txt", 1.5, ":memory:", "on");
  const json* panel = e2e::object(dump, "PauseMenu/Panel");
  ASSERT_TRUE(panel);
  EXPECT_TRUE((*panel)["active"].get<bool>());
  EXPECT_LT(dump["time"].get<double>(), 0.6) << "game time stands still from the tap";
  e2e::expectNoWarnings(dump);
}
