// The whole game, title to credits: the six stretch scripts of content/scripts/world/ played in
// order, each from launch as `driftblade --headless --store FILE --input SCRIPT` plays it, on
// one store file that starts empty. The first starts a New Game; every later one continues from
// the save the one before it made, and the last plays from that continue through the Mutant
// and the duel to the credits without a save between.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/headless_play.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const kStretches[] = {"world/1_wreck.txt", "world/2_caves.txt",  "world/3_gardens.txt",
                                  "world/4_lift.txt",  "world/5_ship.txt",   "world/6_mothership.txt"};

fs::path scriptPath(const std::string& script) {
  return fs::path(testing_support::TestWorld::defaultContentDir()) / "scripts" / script;
}

// A stretch plays until a little after its last event: the save's second of waiting, or the
// credits' fade.
double lengthOf(const fs::path& script) {
  std::ifstream file(script);
  double last = 0;
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    double at = 0;
    if (line.empty() || line[0] == '#' || !(words >> at)) continue;
    last = std::max(last, at);
  }
  return last + 3;
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The duel's last blast fades the room out to the credits; the fade names where it leads.
bool fadedToTheCredits(const json& dump) {
  for (const json& line : dump["log"])
    if (line["object"] == "FadeCanvas" && lowerCase(line["text"].get<std::string>()) == "scene_credits") return true;
  return false;
}

int playMinutes(const json& store) {
  return store.value("hours", 0) * 60 + store.value("minutes", 0);
}

TEST(Playthrough, TheSixStretchesPlayANewGameToTheCreditsOnOneStore) {
  const fs::path store =
      fs::path(testing::TempDir()) / ("driftblade_playthrough_" + std::to_string(getpid()) + ".db");
  fs::remove(store);
  json last;
  int played = 0;
  for (const char* stretch : kStretches) {
    const fs::path script = scriptPath(stretch);
    if (!fs::exists(script)) {
      fs::remove(store);
      GTEST_SKIP() << script << " is not written yet; the " << played << " stretches before it played through";
    }
    SCOPED_TRACE(stretch);
    last = e2e::playFromLaunch(stretch, lengthOf(script), store.string());
    ASSERT_TRUE(last.contains("store")) << "the run failed";
    e2e::expectNoWarnings(last);
    ++played;
    if (played < 6) {
      EXPECT_EQ(last["store"]["savedGame"], 1) << "each stretch but the last ends on a save";
      EXPECT_EQ(last["store"]["scene"], last["scene"]) << "saved in the room it ends in";
    }
  }
  fs::remove(store);

  EXPECT_EQ(lowerCase(last["scene"].get<std::string>()), "scene_credits");
  EXPECT_TRUE(fadedToTheCredits(last)) << "the duel's end fades to the credits";
  const json& saved = last["store"];
  for (const char* ability : {"foundKnife", "doubleJump", "wallSlide", "foundMap", "firstExtraLive", "secondExtraLive"})
    EXPECT_EQ(saved[ability], 1) << ability;
  for (const char* boss : {"droidBoss", "beeBoss"}) EXPECT_EQ(saved[boss], 1) << boss;
  // The Mutant's defeat is not saved: the last stretch beat it in this very run.
  const json& variables = e2e::component(*e2e::object(last, "HeroVariables"), "HeroVariables")->at("fields");
  EXPECT_TRUE(variables["mutantBossDefeated"].get<bool>());
  EXPECT_GT(playMinutes(saved), 0) << "the play time was counted";
}

}  // namespace
