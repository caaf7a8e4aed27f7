/*
 * Reads the hero's life count each frame and picks the sprite at that index. The state object is
 * found by name at the start, and the search is repeated while the reference is empty.
 */
#include "hero/live_meter.h"

#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void LiveMeter::describe(engine::Describe<LiveMeter>& d) {
  d.field("sprites", &LiveMeter::sprites);
  d.field("myImageComponent", &LiveMeter::myImageComponent);
  d.field("heroVariables", &LiveMeter::heroVariables);
  d.field("lives", &LiveMeter::lives);
}

void LiveMeter::start() {
  heroVariables = world().find("HeroVariables");
  myImageComponent = getComponent<engine::Image>();
  show();
}

void LiveMeter::update() { show(); }

// A count with no picture leaves the last one shown.
void LiveMeter::show() {
  if (!heroVariables) heroVariables = world().find("HeroVariables");
  const auto* state = heroVariables ? heroVariables->getComponent<HeroVariables>() : nullptr;
  if (!state) return;
  lives = state->lives;
  // The sign is tested before the cast to an unsigned index; with four sprites, 0 to 3 are valid.
  if (myImageComponent && lives >= 0 && static_cast<std::size_t>(lives) < sprites.size())
    myImageComponent->sprite = sprites[static_cast<std::size_t>(lives)];
}

}  // namespace game
