/*
 * Finds the room's `Fading` component, stores a copy of the scene name in it and only then starts
 * the fade.
 */
#include "bosses/boss_fade.h"

#include <string>

#include "game/known_objects.h"
#include "presentation/fade_to_next_scene.h"
#include "rooms/fading.h"

namespace game {

void fadeRoomTo(engine::World& world, std::string_view scene) {
  auto* fading = objects::find<Fading>(world, objects::kFadeCanvas);
  if (!fading) return;
  fading->nextLevelName = std::string(scene);
  fadeToNextScene(*fading, true);
}

}  // namespace game
