/*
 * Mirrors the `knifeShoot` flag of the hero's state object onto the gun every frame, so clearing
 * the flag hides the gun again.
 */
#include "player/gun_activator.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void GunActivator::describe(engine::Describe<GunActivator>& d) {
  d.field("gun", &GunActivator::gun);
  d.field("variables", &GunActivator::variables);
}

void GunActivator::start() { variables = world().find(objects::kHeroVariables); }

void GunActivator::update() {
  if (objects::lookedUpNow(variables, world(), objects::kHeroVariables)) return;
  const auto* state = variables->getComponent<HeroVariables>();
  // With no gun or no HeroVariables, the gun keeps its last state.
  if (gun && state) gun->setActive(state->knifeShoot);
}

}  // namespace game
