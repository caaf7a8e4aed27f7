/*
 * Checks where the hero stands after entering a room, given the room number in the store, the
 * entered room's own number and the saved-game state. Each placement case fills the store first,
 * then loads a small scene of markers and a hero with `DeployBehaviour`, and runs one frame. The
 * results are read back from the hero's position, the `savedGame` flag, the sound and the log. A
 * second test covers the `deploy` field, which keeps a depth that the hero's own position loses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "hero/hero_variables.h"
#include "platform/content/assets.h"
#include "platform/sound/audio_source.h"
#include "platform/store/key_value_store.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "rooms/deploy_behaviour.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;
using nlohmann::json;
using testing_support::TestWorld;

constexpr Vec3 kContentSpot{-5, -6, 0};
// All positions differ from each other and from `kContentSpot`, so the hero's final position tells
// which marker was used, if any. Only the saved marker has a depth, which makes the dropped z
// visible: {40, 4, 5} must put the hero at {40, 4, 0}.
constexpr Vec3 kMarkers[] = {{10, 1, 0}, {20, 2, 0}, {30, 3, 0}, {40, 4, 5}};  // 0, 1, 2, saved

json marker(const std::string& name, Vec3 at) { return {{"name", name}, {"position", {at.x, at.y, at.z}}}; }

struct Entry {
  int roomID;
  int levelNum;
  bool savedGame = false;
  std::string storedScene = "scene_01";  // the room entered is "scene_15"
  std::optional<Vec3> placedAt;          // none: the hero stays where the content put it
  bool resumed = false;                  // the saved placement ran: flag cleared, sound played
};

class DeployPlacement : public ::testing::TestWithParam<Entry> {};

TEST_P(DeployPlacement, PlacesTheHeroByTheExitUsedAndTheSavedGame) {
  const Entry e = GetParam();
  TestWorld t;
  t.content().addClip({"deploy", 0.5f, false, {}});
  // Both keys are written before the load, so they are in place when the room's components start.
  t.store().setInt("roomID", e.roomID);
  t.store().setString("scene", e.storedScene);
  // `playOnAwake` is off, so a source found playing points to the resumed game and not to the
  // scene start.
  t.loadScene(
      "scene_15",
      {{"objects",
        {{{"name", "HeroVariables"},
          {"components",
           {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}},
            {{"type", "HeroVariables"},
             {"fields", {{"savedGame", e.savedGame}, {"audio", "HeroVariables"}, {"deploy", "deploy"}}}}}}},
         {{"name", "LevelDetails"},
          {"components",
           {{{"type", "LevelDetails"}, {"fields", {{"currentSceneName", "scene_15"}, {"currentLevelNum", e.levelNum}}}}}}},
         marker("Deploy_0", kMarkers[0]), marker("Deploy_1", kMarkers[1]), marker("Deploy_2", kMarkers[2]),
         marker("Deploy_saved", kMarkers[3]),
         {{"name", "Player"},
          {"tag", "Player"},
          {"position", {kContentSpot.x, kContentSpot.y, kContentSpot.z}},
          {"components", {{{"type", "DeployBehaviour"}}}}}}}});
  t.frames(1);

  EXPECT_EQ(t->find("Player")->position(), e.placedAt.value_or(kContentSpot));
  auto* hero = t->find("HeroVariables")->getComponent<game::HeroVariables>();
  // A saved game that isn't resumed keeps its flag: stored "scene_14" against the entered
  // "scene_15" leaves it true.
  EXPECT_EQ(hero->savedGame, e.savedGame && !e.resumed);
  auto* sound = t->find("HeroVariables")->getComponent<engine::AudioSource>();
  EXPECT_EQ(sound->isPlaying(), e.resumed);

  // Expected in every case, also when the hero stays put: roomID 5 in level 4 gives "5 | 4".
  const std::string line = std::to_string(e.roomID) + " | " + std::to_string(e.levelNum);
  const auto& lines = t.log().lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == line; }));
}

INSTANTIATE_TEST_SUITE_P(
    Deploy, DeployPlacement,
    ::testing::Values(
        Entry{5, 4, false, "scene_01", Vec3{20, 2, 0}},       // one above: "Deploy_1"
        Entry{7, 4, false, "scene_01", Vec3{30, 3, 0}},       // further above: "Deploy_2"
        Entry{6, 4, false, "scene_01", Vec3{30, 3, 0}},
        Entry{3, 4, false, "scene_01", std::nullopt},         // from below: stays put
        Entry{4, 4, false, "scene_01", std::nullopt},
        Entry{0, 4, false, "scene_01", std::nullopt},
        Entry{0, 0, false, "scene_01", Vec3{10, 1, 0}},       // first arrival: "Deploy_0"
        Entry{-1, 0, false, "scene_01", std::nullopt},
        // Resumes: the saved marker's z is dropped; in a room numbered 0 "Deploy_0" wins.
        Entry{0, 4, true, "scene_15", Vec3{40, 4, 0}, true},
        Entry{0, 0, true, "scene_15", Vec3{10, 1, 0}, true},
        Entry{0, 4, true, "scene_14", std::nullopt},         // saved elsewhere: flag kept
        Entry{0, 4, true, "Scene_15", std::nullopt},         // names compare exactly
        Entry{0, 4, false, "scene_15", std::nullopt}));      // nothing to resume

// `deploy` keeps the whole marker position, z included.
TEST(DeployBehaviour, RemembersTheMarkerPositionWithItsDepth) {
  TestWorld t;
  // 9 is more than one above the level number 2, so "Deploy_2" applies. The scene has no
  // HeroVariables object and no other marker, so this path has to work without them.
  t.store().setInt("roomID", 9);
  t.loadScene("scene_22", {{"objects",
                            {{{"name", "LevelDetails"},
                              {"components", {{{"type", "LevelDetails"}, {"fields", {{"currentLevelNum", 2}}}}}}},
                             marker("Deploy_2", {7, 8, 5}),
                             {{"name", "Player"}, {"components", {{{"type", "DeployBehaviour"}}}}}}}});
  t.frames(1);
  EXPECT_EQ(t->find("Player")->getComponent<game::DeployBehaviour>()->deploy, Vec3(7, 8, 5));
  EXPECT_EQ(t->find("Player")->position(), Vec3(7, 8, 0));
}

}  // namespace
