/*
 * Loads a named sprite set once at start, settles on an index into it and hands that picture to
 * the object's sprite renderer.
 */
#include "presentation/random_sprite.h"

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/drawing/sprite_sets.h"

namespace game {

void RandomSprite::describe(engine::Describe<RandomSprite>& d) {
  d.field("sprites", &RandomSprite::sprites);
  d.field("resourceName", &RandomSprite::resourceName);
  d.field("currentSprite", &RandomSprite::currentSprite);
}

// An empty set leaves the picture alone: there is nothing to pick from.
void RandomSprite::start() {
  if (resourceName.empty()) return;
  const auto* set = engine::loadSprites(world(), resourceName);
  // The loaded set replaces whatever the field listed, and a missing set empties it.
  sprites = set ? set->sprites : std::vector<const engine::Sprite*>{};
  if (sprites.empty()) return;
  const auto count = static_cast<std::int32_t>(sprites.size());
  // The drawn index overwrites the -1 in the field. An index past the end is held to the last: 7
  // in a set of five becomes 4.
  if (currentSprite == -1)
    currentSprite = world().random().range(0, count);
  else if (currentSprite >= count)
    currentSprite = count - 1;
  if (auto* renderer = getComponent<engine::SpriteRenderer>())
    renderer->sprite = sprites[static_cast<std::size_t>(currentSprite)];
}

}  // namespace game
