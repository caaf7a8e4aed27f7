/*
 * Shared set-up for the player tests: stage() fills in the settings, buildHero() assembles the
 * hero and addBlock() puts static boxes around it. stage() has to run first, as the world's
 * settings callback, because the other two look up layers by the names it assigns. The returned
 * Hero only points at the object and components made in the world, so it must not be used after
 * they are gone.
 */
#pragma once
// The hero of the player-control tests, built in code: a dynamic box with the input table,
// the bindings (arrows, space for A, x for B), the probes and the abilities, stepped in frames
// of exactly one physics step.
#include <string>

#include "hero/hero_abilities.h"
#include "platform/physics/collider2d.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody2d.h"
#include "player/collision_state.h"
#include "player/face_direction.h"
#include "player/input_manager.h"
#include "player/input_state.h"
#include "player/jump.h"
#include "player/walk.h"
#include "support/test_world.h"

namespace player_test {

constexpr float kStep = 0.02f;

inline void stage(engine::Settings& s, float gravity) {
  s.layers[1] = "Solid";
  s.layers[2] = "Stickable";
  s.layers[3] = "Player";
  s.gravity = {0, gravity};
  s.fixedStep = kStep;
  // Each axis lists its positive keys, then its negative ones: right gives Horizontal 1, left
  // gives -1 and no key gives 0. Jump and Fire have no negative key.
  s.axes = {{"Horizontal", {"right"}, {"left"}},
            {"Vertical", {"up"}, {"down"}},
            {"Jump", {"space"}, {}},
            {"Fire", {"x"}, {}}};
}

struct Hero {
  engine::GameObject* object = nullptr;
  engine::Rigidbody2D* body = nullptr;
  game::InputState* input = nullptr;
  game::InputManager* manager = nullptr;
  game::CollisionState* probes = nullptr;
  game::HeroAbilities* abilities = nullptr;
  game::Walk* walk = nullptr;
  game::FaceDirection* face = nullptr;
  game::Jump* jump = nullptr;

  engine::Vec2 velocity() const { return body->velocity(); }
};

// The button is down while the axis lies strictly beyond offValue on the side that the condition
// names. With the default of 0, a LessThan binding on Horizontal is down while left is held and up
// at rest.
inline game::InputAxisState binding(std::string axis, game::Buttons button, game::Condition condition,
                                    float offValue = 0) {
  game::InputAxisState b;
  b.axisName = std::move(axis);
  b.button = button;
  b.condition = condition;
  b.offValue = offValue;
  return b;
}

// 12 x 16 units; the ground probe sits at its feet, the side probes at its flanks.
inline Hero buildHero(testing_support::TestWorld& t, engine::Vec2 position) {
  using game::Buttons;
  using game::Condition;
  Hero h;
  h.object = &t->createObject("Player");
  h.object->setActive(false);  // fields first, creation calls after, as the content loader does
  h.object->setTag("Player");
  h.object->setLayer(t.settings().layerIndex("Player"));
  h.object->setPosition(position);
  h.body = &h.object->addComponent<engine::Rigidbody2D>();
  h.object->addComponent<engine::BoxCollider2D>().setSize({12, 16});
  h.input = &h.object->addComponent<game::InputState>();
  h.manager = &h.object->addComponent<game::InputManager>();
  h.manager->inputState = h.input;
  // Each button has a single binding here, because with several the last one in the list decides.
  // Horizontal and Vertical appear twice, split by sign, so one axis never holds both of its
  // buttons down.
  h.manager->inputs = {binding("Horizontal", Buttons::Right, Condition::GreaterThan),
                       binding("Horizontal", Buttons::Left, Condition::LessThan),
                       binding("Vertical", Buttons::Up, Condition::GreaterThan),
                       binding("Vertical", Buttons::Down, Condition::LessThan),
                       binding("Jump", Buttons::A, Condition::GreaterThan),
                       binding("Fire", Buttons::B, Condition::GreaterThan)};
  h.probes = &h.object->addComponent<game::CollisionState>();
  h.probes->collisionLayer = t.settings().layerMask({"Solid"});
  h.probes->stickableLayer = t.settings().layerMask({"Stickable"});
  h.probes->bottomPosition = {0, -8};
  h.probes->rightPosition = {6, 0};
  h.probes->leftPosition = {-6, 0};
  // With this radius the probes reach 2 units beyond the box, so the hero can count as standing
  // with a small gap under its feet.
  h.probes->collisionRadius = 2;
  h.abilities = &h.object->addComponent<game::HeroAbilities>();
  h.walk = &h.object->addComponent<game::Walk>();
  h.walk->inputButtons = {Buttons::Right, Buttons::Left, Buttons::B};
  h.face = &h.object->addComponent<game::FaceDirection>();
  h.face->inputButtons = {Buttons::Right, Buttons::Left};
  h.jump = &h.object->addComponent<game::Jump>();
  h.jump->inputButtons = {Buttons::A};
  // Everything above must be set by now, since activation is when the components get their
  // creation calls.
  h.object->setActive(true);
  return h;
}

// A static box on `layer`, centred at `centre`.
inline engine::GameObject& addBlock(testing_support::TestWorld& t, const std::string& layer, engine::Vec2 centre,
                                    engine::Vec2 size) {
  auto& o = t->createObject(layer + "Block");
  o.setActive(false);
  o.setLayer(t.settings().layerIndex(layer));
  o.setPosition(centre);
  // No rigid body is added, which is what makes the box static. Its edges lie half the size from
  // the centre: centre y -11 with height 8 spans -15 to -7.
  o.addComponent<engine::BoxCollider2D>().setSize(size);
  o.setActive(true);
  return o;
}

}  // namespace player_test
