#pragma once
// A small arena for the boss tests: "HeroVariables" (effect and music sources, every clip),
// the hero "Player" with Walk and Jump (what a hold stops), and the named points a boss flies
// between; each test adds its boss object "Boss" as content JSON and loads the scene.
#include <string>

#include <nlohmann/json.hpp>

#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/drawing/animator.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/jump.h"
#include "player/walk.h"
#include "support/scene_json.h"
#include "support/test_world.h"

namespace boss_test {

using nlohmann::json;

constexpr float kStep = 0.02f;  // one physics step per frame

inline json point(const std::string& name, float x, float y) { return {{"name", name}, {"position", {x, y}}}; }

inline json component(const std::string& type, json fields = json::object()) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

// The boss object as the rooms make it: kinematic, a trigger for knives, tinted by "AnimState".
inline json bossObject(json behaviour, float x, float y) {
  return {{"name", "Boss"},
          {"tag", "Deadly"},
          {"position", {x, y}},
          {"components",
           {component("SpriteRenderer", {{"color", {0.5, 0.5, 0.5, 1}}}), component("Animator"),
            testing_support::kinematic(), testing_support::box(true, 16), component("BossVariables"),
            std::move(behaviour)}}};
}

struct Arena {
  testing_support::TestWorld t{[](engine::Settings& s) {
    s.layers[1] = "Solid";
    s.layers[4] = "Weapon";
    s.layers[5] = "Enemy";
    s.tags.push_back("Weapon");
    s.tags.push_back("Deadly");
    s.fixedStep = kStep;
    s.gravity = {0, 0};
  }};

  Arena() {
    for (const char* name : {"damage", "death", "music"}) {
      engine::AudioClip c;
      c.name = name;
      c.length = 0.2f;
      t.content().addClip(c);
    }
    t.content().addTemplate("Boom", {{"name", "Boom"}});
    t.content().addTemplate("Minion", {{"name", "Minion"}});
  }

  // Loads the room: the hero at `heroAt`, then `objects`.
  // The persistent "HeroVariables" comes with the first room only.
  void load(const json& objects, engine::Vec2 heroAt = {0, 0}, const std::string& room = "scene_arena") {
    json all = json::array();
    if (!t->find("HeroVariables"))
      all.push_back(
        {{"name", "HeroVariables"},
          {"components",
           {component("HeroVariables", {{"audio", "HeroVariables/Fx"},
                                        {"backgroundMusic", "HeroVariables/Music"},
                                        {"damage", "damage"},
                                        {"death", "death"},
                                        {"bossBattle01", "music"}})}},
          {"children",
           {{{"name", "Fx"}, {"components", {component("AudioSource")}}},
            {{"name", "Music"}, {"components", {component("AudioSource")}}}}}});
    all.push_back(
         {{"name", "Player"}, {"tag", "Player"}, {"position", {heroAt.x, heroAt.y}},
          {"components", {testing_support::kinematic(), testing_support::box(false, 4), component("Walk"), component("Jump")}}});
    for (const auto& o : objects) all.push_back(o);
    t.loadScene(room, {{"objects", all}});
  }

  engine::GameObject& object(const std::string& name) { return *t->find(name); }
  game::HeroVariables& variables() { return *object("HeroVariables").getComponent<game::HeroVariables>(); }
  engine::GameObject& hero() { return object("Player"); }
  bool heroHeld() {
    return hero().getComponent<game::Walk>()->holdOn && hero().getComponent<game::Jump>()->holdOn;
  }
  bool heroFree() {
    return !hero().getComponent<game::Walk>()->holdOn && !hero().getComponent<game::Jump>()->holdOn;
  }
  // Something else with a body and a collider, placed at `at`.
  engine::GameObject& stranger(const std::string& name, const std::string& tag, engine::Vec2 at) {
    auto& o = t->createObject(name);
    o.setActive(false);
    o.setTag(tag);
    o.setPosition(at);
    o.addComponent<engine::Rigidbody2D>().setKinematic(true);
    o.addComponent<engine::BoxCollider2D>().setSize({4, 4});
    o.setActive(true);
    return o;
  }
  // A knife stand-in appearing on the boss: its trigger meets it in the next physics step.
  void stab(engine::Vec2 at) {
    auto& knife = t->createObject("Knife");
    knife.setActive(false);
    knife.setTag("Weapon");
    knife.setLayer(t.settings().layerIndex("Weapon"));
    knife.setPosition(at);
    knife.addComponent<engine::BoxCollider2D>().setSize({2, 2});
    knife.setActive(true);
    t->destroyAfter(knife, 0.05f);
  }
  int count(const std::string& name) {
    int n = 0;
    for (auto* o : t->objects()) n += o->name() == name && !o->removalPending();
    return n;
  }
  void frames(int n) { t.frames(n, kStep); }
  void seconds(double s) { t.seconds(s, kStep); }
  bool until(const std::function<bool()>& condition, int limit = 2000) { return t.until(condition, limit, kStep); }
};

}  // namespace boss_test
