#include "hero/save_point.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

bool saveAndRefill(engine::World& world, const std::string& sceneName) {
  auto* hero = objects::find<HeroVariables>(world, objects::kHeroVariables);
  if (!hero) return false;
  std::string scene = sceneName;
  if (scene.empty()) {
    // A save point nothing can load would replace the last good one: the room itself stands in.
    scene = world.sceneName();
    world.log().warning("Save terminal without a scene name; saving under " + scene);
  }
  hero->savePosition(scene);
  hero->restoreLives();
  return true;
}

}  // namespace game
