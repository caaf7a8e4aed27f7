#pragma once
// Sprite sets stored under a resource path ("Sprites/Map"), sprites in their stored order.
#include <string>

#include "platform/content/assets.h"

namespace engine {

class World;

// Null when the world has no content or no set is stored under `path`.
const SpriteSet* loadSprites(const World& world, const std::string& path);

}  // namespace engine
