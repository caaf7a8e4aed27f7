#pragma once
// A world with the persistent "HeroVariables" (two effect sources and a music source as
// children, every clip set), and rooms made of a "LevelDetails" and the hero.
#include <string>

#include "hero/hero_variables.h"
#include "platform/sound/audio_source.h"
#include "platform/store/key_value_store.h"
#include "platform/core/object.h"
#include "support/test_world.h"

namespace hero_test {

using nlohmann::json;

inline json audioChild(const std::string& name) {
  return {{"name", name}, {"components", {{{"type", "AudioSource"}}}}};
}

inline json heroVariablesObject() {
  return {{"name", "HeroVariables"},
          {"components",
           {{{"type", "HeroVariables"},
             {"fields",
              {{"audio", "HeroVariables/Fx"}, {"audio2", "HeroVariables/Fx2"}, {"backgroundMusic", "HeroVariables/Music"},
               {"save", "save"}, {"deploy", "deploy"}, {"damage", "damage"}, {"death", "death"}, {"jump", "jump"},
               {"spottedFX", "spotted"}, {"bg01", "bg01"}, {"bossBattle01", "boss"}, {"bg02", "bg02"},
               {"bg03", "bg03"}, {"bg04", "bg04"}}}}}},
          {"children", {audioChild("Fx"), audioChild("Fx2"), audioChild("Music")}}};
}

inline json levelDetails(const std::string& sceneName) {
  return {{"name", "LevelDetails"},
          {"components", {{{"type", "LevelDetails"}, {"fields", {{"currentSceneName", sceneName}}}}}}};
}

inline json heroObject() { return {{"name", "Player"}, {"tag", "Player"}}; }

struct HeroWorld {
  testing_support::TestWorld t;

  explicit HeroWorld(const std::string& firstRoom = "scene_05") {
    for (const char* name : {"save", "deploy", "damage", "death", "jump", "spotted"}) addClip(name, 0.5f, false);
    for (const char* name : {"bg01", "bg02", "bg03", "bg04", "boss"}) addClip(name, 30, true);
    json objects = json::array({heroVariablesObject(), levelDetails(firstRoom), heroObject()});
    t.loadScene(firstRoom, {{"objects", objects}});
    // The title track is the first thing to sound: its voice is the music's.
    for (int id = 1; id <= 3; ++id)
      if (auto* v = t.devices().headlessAudio().voice(id); v && v->clip == clip("bg04")) musicVoice_ = id;
  }

  // Loads a room that does not bring its own "HeroVariables".
  void enter(const std::string& room, bool withHero = true, bool withLevelDetails = true) {
    json objects = json::array();
    if (withLevelDetails) objects.push_back(levelDetails(room));
    if (withHero) objects.push_back(heroObject());
    t.loadScene(room, {{"objects", objects}});
  }

  game::HeroVariables& hero() { return *t->find("HeroVariables")->getComponent<game::HeroVariables>(); }
  engine::AudioSource& music() { return *hero().backgroundMusic; }
  engine::KeyValueStore& store() { return t.store(); }
  const engine::AudioClip* clip(const std::string& name) {
    return static_cast<const engine::AudioClip*>(t.content().findAsset("clip", name));
  }
  // How often a track was started on the music source.
  int musicStarts() { return t.devices().headlessAudio().voice(musicVoice_)->plays; }
  bool logged(const std::string& text) {
    for (const auto& line : t.log().lines())
      if (line.text == text) return true;
    return false;
  }

 private:
  int musicVoice_ = 0;
  void addClip(const std::string& name, float length, bool loop) {
    engine::AudioClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    t.content().addClip(std::move(c));
  }
};

}  // namespace hero_test
