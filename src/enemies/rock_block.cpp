/*
 * Filters what the rock touched, then leaves the explosion at the rock's own place and destroys
 * the parent and the rock.
 */
#include "enemies/rock_block.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

void RockBlock::describe(engine::Describe<RockBlock>& d) { d.field("explosion", &RockBlock::explosion); }

// Anything else (a block on another layer) the rock just rests on.
void RockBlock::onCollisionEnter(const engine::Collision2D& collision) {
  if (!collision.gameObject) return;
  const bool hero = collision.gameObject->tag() == objects::kPlayerTag;
  const bool solid = collision.gameObject->layer() == world().settings().layerIndex("Solid");
  if (!hero && !solid) return;
  const engine::Vec3 at = gameObject().position();
  if (explosion) world().instantiate(*explosion, {at.x, at.y, 0});
  // The parent is optional: a rock placed on its own skips this and is removed by the call below.
  if (engine::GameObject* trap = gameObject().parent()) world().destroy(*trap);
  world().destroy(gameObject());
}

}  // namespace game
