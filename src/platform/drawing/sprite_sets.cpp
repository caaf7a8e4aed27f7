/*
 * Looks up a sprite set by path in the world's content; the cast relies on the kind name passed
 * along with the path.
 */
#include "platform/drawing/sprite_sets.h"

#include "platform/content/content.h"
#include "platform/core/fields.h"
#include "platform/core/world.h"

namespace engine {

const SpriteSet* loadSprites(const World& world, const std::string& path) {
  const Content* content = world.content();
  if (!content) return nullptr;
  return static_cast<const SpriteSet*>(content->findAsset(AssetKind<SpriteSet>::name, path));
}

}  // namespace engine
