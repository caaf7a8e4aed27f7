/*
 * Compares the hero's height with the cloud's each frame and switches the solid child to match.
 */
#include "enemies/cloud_platform.h"

#include "enemies/trap_parts.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void CloudPlatform::describe(engine::Describe<CloudPlatform>& d) { d.field("Player", &CloudPlatform::Player); }

void CloudPlatform::start() { objects::findIfEmpty(Player, world(), objects::kPlayer); }

// Between the two heights the solid part keeps its state.
void CloudPlatform::update() {
  if (objects::lookedUpNow(Player, world(), objects::kPlayer)) return;
  engine::GameObject* solid = gameObject().findChild(trap_parts::kSolid);
  if (!solid) return;
  const float hero = Player->position().y;
  const float cloud = gameObject().position().y;
  // With the cloud at y 100, a hero above 116 makes it solid and one below 104 opens it; at 110
  // nothing changes, so small moves do not make it flicker.
  if (hero > cloud + kSolidAbove)
    solid->setActive(true);
  else if (hero < cloud + kOpenBelow)
    solid->setActive(false);
}

}  // namespace game
