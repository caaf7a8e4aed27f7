/*
 * Turns weapon hits into lost lives and, at zero, a counted death. A hit starts a delayed sequence
 * that works on lives, and update notices the zero on a later pass.
 */
#include "enemies/worm_variables.h"

#include "enemies/counted_death.h"
#include "enemies/hit_tint.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

void WormVariables::describe(engine::Describe<WormVariables>& d) {
  d.field("variables", &WormVariables::variables);
  d.field("explosion", &WormVariables::explosion);
  d.state("lives", &WormVariables::lives);
  d.state("currentFrame", &WormVariables::currentFrame);
  d.state("animator", &WormVariables::animator);
  d.op("animFrame", &WormVariables::animFrame);
}

void WormVariables::start() {
  animator = getComponent<engine::Animator>();
  // Replaces whatever content put in this field.
  variables = world().find(objects::kHeroVariables);
}

void WormVariables::update() {
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  if (lives == 0) dieCountingTheKill(*this, explosion, variables.get());
}

// The tint shows which walking picture was struck; any other frame keeps the present one.
void WormVariables::onTriggerEnter(engine::Collider2D& other) {
  // Hits after the last life are ignored, so no new sequence starts on a dying worm.
  if (other.gameObject().tag() != objects::kWeaponTag || lives <= 0) return;
  if (currentFrame == 1 || currentFrame == 2) showHitTint(animator.get(), currentFrame);
  // Runs for every accepted hit: on frame 3, say, no tint is chosen but the sequence still starts.
  startSequence(exitTint());
}

void WormVariables::animFrame(int frame) { currentFrame = frame; }

engine::Sequence WormVariables::exitTint() { return endHitTint(animator, lives); }

}  // namespace game
