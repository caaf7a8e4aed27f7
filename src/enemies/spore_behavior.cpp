/*
 * A strike only schedules the loss of a life; update watches the count and starts the death once
 * it reaches zero.
 */
#include "enemies/spore_behavior.h"

#include "enemies/counted_death.h"
#include "enemies/hit_tint.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

void SporeBehavior::describe(engine::Describe<SporeBehavior>& d) {
  d.field("variables", &SporeBehavior::variables);
  d.field("explosion", &SporeBehavior::explosion);
  d.field("lives", &SporeBehavior::lives);
  d.state("animator", &SporeBehavior::animator);
}

void SporeBehavior::start() { animator = getComponent<engine::Animator>(); }

void SporeBehavior::onTriggerEnter(engine::Collider2D& other) {
  // `lives` drops when a tint ends, so further strikes during the last life's tint still pass this
  // test; endHitTint keeps the count from going below 0.
  if (other.gameObject().tag() != objects::kWeaponTag || lives <= 0) return;
  strikeWithHitTint(*this, animator, lives);
}

void SporeBehavior::update() {
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  if (lives == 0) dieCountingTheKill(*this, explosion, variables.get());
}

}  // namespace game
