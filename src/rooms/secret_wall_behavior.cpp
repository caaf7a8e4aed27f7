/*
 * Hides or shows a wall by changing only the alpha of its material colour. The trigger handlers do
 * so as the player enters and leaves, until `open` is set and makes both ignore the player.
 */
#include "rooms/secret_wall_behavior.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/physics/collider2d.h"

namespace game {

void SecretWallBehavior::describe(engine::Describe<SecretWallBehavior>& d) {
  d.state("spriteRenderer", &SecretWallBehavior::spriteRenderer);
  d.state("start", &SecretWallBehavior::startColor);
  d.state("end", &SecretWallBehavior::endColor);
  d.field("open", &SecretWallBehavior::open);
  d.op("makeInvisible", &SecretWallBehavior::makeInvisible);
}

void SecretWallBehavior::start() {
  spriteRenderer = getComponent<engine::SpriteRenderer>();
  // Kept as the source of red, green and blue for later changes; its own alpha is not reused.
  if (spriteRenderer) startColor = spriteRenderer->color;
}

void SecretWallBehavior::onTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().tag() == objects::kPlayerTag && !open) showWithAlpha(0);
}

// Back to fully opaque, whatever alpha the sprite had.
void SecretWallBehavior::onTriggerExit(engine::Collider2D& other) {
  if (other.gameObject().tag() == objects::kPlayerTag && !open) showWithAlpha(1);
}

void SecretWallBehavior::makeInvisible() {
  // Without this flag, the player's leaving the trigger would make the wall opaque again.
  open = true;
  showWithAlpha(0);
}

void SecretWallBehavior::showWithAlpha(float alpha) {
  if (spriteRenderer) spriteRenderer->setMaterialColor({startColor.r, startColor.g, startColor.b, alpha});
}

}  // namespace game
