/*
 * Copies the life count from the HeroVariables component and uses it as an index into the sprites.
 * It does so at the start and again on every update, so the picture follows the count without
 * being told of changes.
 */
#include "hero/life_meter.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void LifeMeter::describe(engine::Describe<LifeMeter>& d) {
  d.field("sprites", &LifeMeter::sprites);
  d.field("myImageComponent", &LifeMeter::myImageComponent);
  d.field("heroVariables", &LifeMeter::heroVariables);
  d.field("lives", &LifeMeter::lives);
}

void LifeMeter::start() {
  heroVariables = world().find(objects::kHeroVariables);
  myImageComponent = getComponent<engine::Image>();
  show();
}

void LifeMeter::update() { show(); }

// A count with no picture leaves the last one shown.
void LifeMeter::show() {
  objects::findIfEmpty(heroVariables, world(), objects::kHeroVariables);
  const auto* state = componentOf<HeroVariables>(heroVariables);
  if (!state) return;
  lives = state->lives;
  // With four sprites, 3 shows the last one, while 4 or -1 changes nothing.
  if (myImageComponent && lives >= 0 && static_cast<std::size_t>(lives) < sprites.size())
    myImageComponent->sprite = sprites[static_cast<std::size_t>(lives)];
}

}  // namespace game
