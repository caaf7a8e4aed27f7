// The rooms hold together as one world: every room a player can enter has the objects the
// game looks up by name, and every room is reached from the first one by the ways the game
// offers (exits, lifts, warps, the gate's way back, story scenes and boss fades).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/headless_play.h"
#include "platform/core/dump.h"
#include "platform/core/world.h"
#include "support/test_world.h"

namespace {

using e2e::component;
using e2e::named;
using e2e::object;
using nlohmann::json;

// Scenes for trying things out; no way of the game leads into them.
const std::set<std::string> kWorkshopScenes = {"scene_demo", "scene_enter_demo", "scene_traps", "scene_clouds"};

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Every scene as it stands when loaded, read from one load of the project's content.
std::map<std::string, json> firstFrameOfEveryScene() {
  std::map<std::string, json> scenes;
  auto t = testing_support::TestWorld::fromContent();
  for (auto& file : std::filesystem::directory_iterator(testing_support::TestWorld::defaultContentDir() + "/scenes")) {
    const std::string name = file.path().stem().string();
    std::string error;
    EXPECT_TRUE(t->world().loadSceneNow(name, &error)) << error;
    scenes[lower(name)] = engine::dumpWorld(t->world());
  }
  return scenes;
}

const std::map<std::string, json>& scenes() {
  static const auto all = firstFrameOfEveryScene();
  return all;
}

// The scenes one scene can lead to, read from the fields that name a next scene, plus the
// scenes the game itself loads from there (the boss fades, the early redirect, the first
// trigger's story scene).
std::set<std::string> waysOn(const json& dump) {
  static const std::map<std::string, std::string> kFields = {
      {"LevelChanger", "levelName"},     {"ElevatorBehavior", "levelName"},   {"switchBehavior", "warp_scene"},
      {"BlockTrigger", "prev_scene"},    {"NextSceneBehavior", "next_scene"}, {"proceedToLvl", "level"},
      {"SaveGameBehavior", "sceneName"}, {"Fading", "nextLevelName"}};
  static const std::multimap<std::string, std::string> kLoadedByTheGame = {
      {"StreamVideo", "scene_enter"},         {"SceneTrigger", "scene_57"},
      {"BossMutantBehavior", "scene_51"},     {"BossBehavior", "scene_credits"},
      {"RestartGame", "scene_enter_restart"}, {"RestartGame", "scene_enter_double"},
      {"StartGame", "scene_credits_1"},       {"StartGame", "scene_enter_double"},
      {"switchBehavior", "scene_cutscene_3"}};
  std::set<std::string> next;
  for (auto& o : dump["objects"])
    for (auto& c : o["components"]) {
      const std::string type = c["type"];
      if (auto field = kFields.find(type); field != kFields.end()) {
        const json& value = c["fields"][field->second];
        if (value.is_string() && !value.get<std::string>().empty()) next.insert(lower(value));
      }
      auto [from, to] = kLoadedByTheGame.equal_range(type);
      for (auto loaded = from; loaded != to; ++loaded) next.insert(loaded->second);
    }
  return next;
}

TEST(World, EveryRoomWithTheHeroFindsTheObjectsTheGameLooksUp) {
  for (const auto& [scene, dump] : scenes()) {
    if (named(dump, "Player").empty() || kWorkshopScenes.count(scene)) continue;
    SCOPED_TRACE(scene);
    for (const char* name : {"LevelDetails", "FadeCanvas", "LocalFadeCanvas", "CameraSize", "MobileGUI", "mapGUI"})
      EXPECT_EQ(named(dump, name).size(), 1u) << "the room needs exactly one \"" << name << "\"";
    if (const json* details = object(dump, "LevelDetails")) {
      EXPECT_EQ(lower(component(*details, "LevelDetails")->at("fields")["currentSceneName"]), scene)
          << "the room's details name another scene";
    }
  }
}

TEST(World, EveryRoomIsReachedFromTheTitle) {
  std::set<std::string> reached;
  std::deque<std::string> open = {"scene_intro"};
  while (!open.empty()) {
    const std::string scene = open.front();
    open.pop_front();
    if (!reached.insert(scene).second) continue;
    auto found = scenes().find(scene);
    ASSERT_NE(found, scenes().end()) << "a way leads to the missing scene \"" << scene << "\"";
    for (const std::string& next : waysOn(found->second)) open.push_back(next);
  }
  for (const auto& [scene, dump] : scenes()) {
    if (kWorkshopScenes.count(scene)) continue;
    EXPECT_TRUE(reached.count(scene)) << "no way of the game leads to \"" << scene << "\"";
  }
  for (const char* end : {"scene_06", "scene_19", "scene_50", "scene_56", "scene_credits", "scene_fin"})
    EXPECT_TRUE(reached.count(end)) << end;
}

}  // namespace
