/*
 * On start, hands the configured scene name to saveAndRefill once; an empty name skips the save
 * altogether.
 */
#include "hero/instant_save_behavior.h"

#include "hero/save_point.h"
#include "platform/core/world.h"

namespace game {

void InstantSaveBehavior::describe(engine::Describe<InstantSaveBehavior>& d) {
  d.field("sceneName", &InstantSaveBehavior::sceneName).sceneName();
}

void InstantSaveBehavior::start() {
  if (!sceneName.empty()) saveAndRefill(world(), sceneName);
}

}  // namespace game
