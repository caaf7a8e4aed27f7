/*
 * Runs both kinds of cell from one template, with Kind fixing lives, speed and facing at compile
 * time. A weapon's trigger contact goes to strikeWithHitTint along with `lives`; update notices
 * the count at zero, starts the counted death and then lets the cell drift through
 * driftTowardHero.
 */
#include "enemies/drifting_cell_behavior.h"

#include "enemies/cell_chase.h"
#include "enemies/counted_death.h"
#include "enemies/hit_tint.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

template <const DriftingCellKind& Kind>
void DriftingCellBehavior<Kind>::describe(engine::Describe<DriftingCellBehavior>& d) {
  d.field("variables", &DriftingCellBehavior::variables);
  d.field("explosion", &DriftingCellBehavior::explosion);
  d.field("player", &DriftingCellBehavior::player);
  d.state("lives", &DriftingCellBehavior::lives);
  d.state("animator", &DriftingCellBehavior::animator);
  d.state("initSpeed", &DriftingCellBehavior::initSpeed);
  d.state("follow", &DriftingCellBehavior::follow);
}

template <const DriftingCellKind& Kind>
void DriftingCellBehavior<Kind>::start() {
  animator = getComponent<engine::Animator>();
}

template <const DriftingCellKind& Kind>
void DriftingCellBehavior<Kind>::onTriggerEnter(engine::Collider2D& other) {
  // A cell out of lives takes no more strikes: update tests for exactly 0, which a count below
  // zero would miss.
  if (other.gameObject().tag() != objects::kWeaponTag || lives <= 0) return;
  strikeWithHitTint(*this, animator, lives);
}

// The removal takes effect at the end of the frame, so a dying cell still drifts this frame.
template <const DriftingCellKind& Kind>
void DriftingCellBehavior<Kind>::update() {
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  objects::findIfEmpty(player, world(), objects::kPlayer);
  // Runs before the check on `player`, so a cell can die while no hero is found.
  if (lives == 0) dieCountingTheKill(*this, explosion, variables.get());
  if (!player) return;
  engine::GameObject& self = gameObject();
  // Scale 1 serves a hero to the left and -1 mirrors the cell for one to the right; at equal x it
  // keeps its last facing.
  if (Kind.facesHero) {
    const float x = self.position().x;
    const float heroX = player->position().x;
    if (x > heroX)
      self.setLocalScale({1, 1, 1});
    else if (x < heroX)
      self.setLocalScale({-1, 1, 1});
  }
  follow = driftTowardHero(self, *player, static_cast<float>(initSpeed), deltaTime());
}

// The member bodies are in this source, so each kind must be instantiated here; using a new kind
// without such a line would fail to link.
template class DriftingCellBehavior<kOctopod>;
template class DriftingCellBehavior<kBloodCell>;

}  // namespace game
