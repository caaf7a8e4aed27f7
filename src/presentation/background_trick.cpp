/*
 * Looks up the hero's variables as the room starts and, if oceanView is still clear, swaps the
 * regular parts for the special background.
 */
#include "presentation/background_trick.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {
namespace {

// An empty reference is skipped, so a room may leave out parts it does not have.
void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

void BackgroundTrick::describe(engine::Describe<BackgroundTrick>& d) {
  d.field("specialBG", &BackgroundTrick::specialBG);
  d.field("regularBG", &BackgroundTrick::regularBG);
  d.field("lamps", &BackgroundTrick::lamps);
  d.field("screens", &BackgroundTrick::screens);
  d.field("lights", &BackgroundTrick::lights);
  d.field("spikes", &BackgroundTrick::spikes);
  d.field("enemies", &BackgroundTrick::enemies);
  d.field("variables", &BackgroundTrick::variables);
}

void BackgroundTrick::start() {
  variables = world().find(objects::kHeroVariables);
  const auto* v = variables ? variables->getComponent<HeroVariables>() : nullptr;
  // When the variables cannot be found, the room stays as it was set up, just as it does after the
  // ocean view.
  if (!v || v->oceanView) return;
  setShown(specialBG, true);
  for (const auto* part : {&regularBG, &lamps, &screens, &lights, &spikes, &enemies}) setShown(*part, false);
}

}  // namespace game
