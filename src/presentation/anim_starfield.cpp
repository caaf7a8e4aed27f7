/*
 * Adds speed times the frame time to a running offset and writes it to the sprite's texture each
 * frame.
 */
#include "presentation/anim_starfield.h"

#include "platform/core/object.h"
#include "platform/drawing/sprite_renderer.h"

namespace game {
namespace {
constexpr const char* kMainTexture = "_MainTex";
}

void AnimStarfield::describe(engine::Describe<AnimStarfield>& d) {
  d.field("speed", &AnimStarfield::speed);
  d.state("offset", &AnimStarfield::offset);
}

void AnimStarfield::start() {
  material = getComponent<engine::SpriteRenderer>();
  // Starting from the offset already set on the texture avoids a jump in the first frame.
  if (material) offset = material->textureOffset(kMainTexture);
}

void AnimStarfield::update() {
  offset = offset + speed * deltaTime();
  if (material) material->setTextureOffset(kMainTexture, offset);
}

}  // namespace game
