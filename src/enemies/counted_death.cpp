/*
 * Both deaths share blowUpUncounted for the removal and the explosion; dieCountingTheKill adds the
 * stored count before it and the sound after it.
 */
#include "enemies/counted_death.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"

namespace game {

void dieCountingTheKill(engine::Component& enemy, const engine::Template* explosion, engine::GameObject* variables) {
  engine::GameObject& self = enemy.gameObject();
  // Needed here as well as in blowUpUncounted, because the count is raised before that call makes
  // its own check.
  if (self.removalPending()) return;
  engine::KeyValueStore& store = enemy.world().store();
  // The saturated add holds a full counter at its limit instead of letting it overflow.
  store.setInt("killCount", engine::addSaturated(store.getInt("killCount"), 1));
  blowUpUncounted(enemy, explosion);
  if (auto* state = componentOf<HeroVariables>(variables)) state->soundDeath();
}

void blowUpUncounted(engine::Component& enemy, const engine::Template* explosion) {
  engine::GameObject& self = enemy.gameObject();
  if (self.removalPending()) return;
  engine::World& room = enemy.world();
  const engine::Vec3 at = self.position();
  room.destroy(self);
  if (explosion) room.instantiate(*explosion, at);
}

}  // namespace game
