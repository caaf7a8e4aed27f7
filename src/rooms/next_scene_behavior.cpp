/*
 * Registers the scene name under "next_scene" and runs no logic.
 */
#include "rooms/next_scene_behavior.h"

namespace game {

void NextSceneBehavior::describe(engine::Describe<NextSceneBehavior>& d) {
  d.field("next_scene", &NextSceneBehavior::nextScene).sceneName();
}

}  // namespace game
