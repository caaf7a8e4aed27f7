#include "player/gun_activator.h"

#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void GunActivator::describe(engine::Describe<GunActivator>& d) {
  d.field("gun", &GunActivator::gun);
  d.field("variables", &GunActivator::variables);
}

void GunActivator::start() { variables = world().find("HeroVariables"); }

void GunActivator::update() {
  if (!variables) {
    variables = world().find("HeroVariables");
    return;
  }
  const auto* state = variables->getComponent<HeroVariables>();
  if (gun && state) gun->setActive(state->knifeShoot);
}

}  // namespace game
