#pragma once
// Scenes for the presentation tests: the game-state object made once per "launch" in a boot
// scene (it keeps itself across loads), rooms with a cutscene manager and its dialog, and a
// hero that walks right while "right" is held.
#include <stdexcept>
#include <string>
#include <vector>

#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/store/key_value_store.h"
#include "support/scene_json.h"
#include "support/test_world.h"

namespace presentation_test {

using nlohmann::json;

inline json levelDetails(const std::string& room, int levelNum = 0) {
  return {{"name", "LevelDetails"},
          {"components",
           {{{"type", "LevelDetails"}, {"fields", {{"currentSceneName", room}, {"currentLevelNum", levelNum}}}}}}};
}

inline json walkingHero() {
  return {{"name", "Player"},
          {"tag", "Player"},
          {"components",
           {testing_support::kinematic(), {{"type", "Walk"}, {"fields", {{"speed", 60}}}}}}};
}

// "CutManager" with its picture and its dialog box (both hidden), the dialog typing `pages`.
inline json cutManager(const std::vector<std::string>& pages) {
  json dialog = {{"name", "Dialog"},
                 {"active", false},
                 {"components",
                  {{{"type", "CutsceneBehavior"},
                    {"fields",
                     {{"textarea", "CutManager/Dialog/Text"}, {"strings", pages}, {"arrow", "CutManager/Dialog/Arrow"},
                      {"cutsceneManager", "CutManager"}}}}}},
                 {"children", {{{"name", "Text"}, {"components", {{{"type", "Text"}}}}}, testing_support::child("Arrow", true)}}};
  return {{"name", "CutManager"},
          {"components",
           {{{"type", "CutsceneManager"},
             {"fields", {{"cutscene", "CutManager/Picture"}, {"dialogGUI", "CutManager/Dialog"}, {"level", "LevelDetails"}}}}}},
          {"children", {testing_support::child("Picture"), dialog}}};
}

struct Game {
  testing_support::TestWorld t;

  Game() { launch(); }

  // A fresh start of the program on the same store: a new game-state object, nothing in memory.
  void launch() {
    if (auto* old = t->find("HeroVariables")) {
      t->destroy(*old);
      t.frames(1);
    }
    t.loadScene("scene_boot", {{"objects", {{{"name", "HeroVariables"}, {"components", {{{"type", "HeroVariables"}}}}}}}});
  }
  game::HeroVariables& hero() { return *t->find("HeroVariables")->getComponent<game::HeroVariables>(); }
  engine::KeyValueStore& store() { return t.store(); }

  void enterRoom(const std::string& room, int levelNum, const std::vector<std::string>& pages = {"Hello."}) {
    t.loadScene(room, {{"objects", {levelDetails(room, levelNum), cutManager(pages), walkingHero()}}});
  }
  // An object by its path, in play or not.
  engine::GameObject& object(const std::string& path) {
    for (auto* o : t->objects())
      if (o->path() == path) return *o;
    throw std::runtime_error("no object " + path);
  }
};

}  // namespace presentation_test
