/*
 * Saves at a sign and shows by its picture whether this is the current save point. `start` loads
 * the pictures and compares the room with the stored scene; `update` waits for Up, relying on the
 * `SignScript` on the same object to know whether the hero is there.
 */
#include "hero/save_game.h"

#include "game/known_objects.h"
#include "hero/save_point.h"
#include "pickups/sign_script.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/drawing/sprite_sets.h"
#include "platform/store/key_value_store.h"
#include "rooms/level_details.h"

namespace game {

void SaveGame::describe(engine::Describe<SaveGame>& d) {
  d.field("sprites", &SaveGame::sprites);
  d.field("resourceName", &SaveGame::resourceName);
  d.field("sceneName", &SaveGame::sceneName).sceneName();
  d.field("deployPosition", &SaveGame::deployPosition);
  d.field("savedGame", &SaveGame::savedGame);
  d.field("Player", &SaveGame::Player);
}

void SaveGame::start() {
  deployPosition = gameObject().position().xy();
  // With no resource name, the pictures set through the fields stay and the plain look is not put
  // on.
  if (!resourceName.empty()) {
    if (const auto* set = engine::loadSprites(world(), resourceName)) sprites = set->sprites;
    wear(kPlainLook);
  }
  // Runs after the plain look, so the save-point look wins when the stored scene is this room.
  const auto* level = objects::find<LevelDetails>(world(), objects::kLevelDetails);
  if (level && level->currentSceneName == world().store().getString("scene")) wear(kSavePointLook);
}

void SaveGame::update() {
  const auto* sign = getComponent<SignScript>();
  if (!world().input().getKeyDown("up") || !sign || !sign->towardSign) return;
  saveAndRefill(world(), sceneName);
  wear(kSavePointLook);
}

// A set with fewer pictures than looks keeps the picture it has.
void SaveGame::wear(std::size_t look) {
  // With one picture, look 1 is out of range and the renderer is left alone.
  auto* renderer = getComponent<engine::SpriteRenderer>();
  if (renderer && look < sprites.size()) renderer->sprite = sprites[look];
}

}  // namespace game
