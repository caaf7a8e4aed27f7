/*
 * Polls the hero's first trigger flag, then works through two chained delays: OpenGate() sets
 * `open`, and goWhereYouCameFrom() leaves the room. The slide itself happens in update(), which
 * moves this object toward `target` while `open` is set.
 */
#include "rooms/block_trigger.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "rooms/deploy_behaviour.h"

namespace game {

void BlockTrigger::describe(engine::Describe<BlockTrigger>& d) {
  d.field("prev_scene", &BlockTrigger::previousScene).sceneName();
  d.field("currentLevelNum", &BlockTrigger::currentLevelNum).entryLevel(entryMarker);
  d.field("variables", &BlockTrigger::variables);
  d.field("target", &BlockTrigger::target);
  d.state("open", &BlockTrigger::open);
}

// Reads as not raised while no HeroVariables component can be reached.
bool BlockTrigger::triggerRaised() const {
  const auto* hero = componentOf<HeroVariables>(variables);
  return hero && hero->firstTriggerActive;
}

void BlockTrigger::start() {
  // A reference that is already set needs no lookup; update() checks the flag in that case.
  if (variables) return;
  variables = world().find(objects::kHeroVariables);
  if (triggerRaised()) startSequence(OpenGate());
}

// Every frame that sees the flag starts one more copy of OpenGate; the first one sets the
// timing and the later ones repeat its steps until the room goes.
void BlockTrigger::update() {
  if (!objects::lookedUpNow(variables, world(), objects::kHeroVariables) && triggerRaised()) startSequence(OpenGate());
  if (!open || !target) return;
  engine::GameObject& gate = gameObject();
  const engine::Vec3 to = target->position();
  // A 0.02-second frame allows a step of 16 * 0.02 = 0.32 units.
  if (!engine::samePosition(gate.position(), to))
    gate.setPosition(engine::stepToward(gate.position(), to, kSlideSpeed * deltaTime()));
}

engine::Sequence BlockTrigger::OpenGate() {
  co_await engine::waitSeconds(kOpenDelay);
  open = true;
  // The return delay counts from the opening, not from the gate's arrival: the room changes 1 + 5
  // = 6 seconds after the sequence began.
  startSequence(goWhereYouCameFrom());
}

engine::Sequence BlockTrigger::goWhereYouCameFrom() {
  co_await engine::waitSeconds(kReturnDelay);
  // Must be stored before the load, since DeployBehaviour::start() reads "roomID" in the next room
  // to choose the hero's marker.
  world().store().setInt("roomID", currentLevelNum);
  world().loadScene(previousScene);
}

}  // namespace game
