/*
 * Picks one of two sprites each frame from a flag on the hero variables, searching for their
 * object while the reference is empty.
 */
#include "presentation/switch_sprites.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/drawing/sprite_renderer.h"

namespace game {

void SwitchSprites::describe(engine::Describe<SwitchSprites>& d) {
  d.field("sprites", &SwitchSprites::sprites);
  d.field("variables", &SwitchSprites::variables);
}

// A set of fewer than two pictures keeps what the renderer shows.
void SwitchSprites::update() {
  if (!variables) {
    variables = world().find(objects::kHeroVariables);
    return;
  }
  const auto* v = variables->getComponent<HeroVariables>();
  auto* renderer = getComponent<engine::SpriteRenderer>();
  // Requiring two entries makes both indexes below valid; further pictures are ignored.
  if (!v || !renderer || sprites.size() < 2) return;
  renderer->sprite = sprites[v->firstTriggerActive ? 1 : 0];
}

}  // namespace game
